#pragma once

#include <QByteArray>

#include "platform/borderlesswindow.h"
#include "platform/status.h"

class PageFlipView;

// The page-flip reader window.
class Form3 : public BorderlessWindow {
    Q_OBJECT

public:
    // Builds the reader and runs its load: the window owner's factory for "Form3".
    static Form3* create();
    ~Form3() override;

    // Opens a book file in the reader by itself, as "打开书本文件" does with the chosen file:
    // through a connection and a work folder of its own, so whatever else is open keeps its
    // book; from then on the reader owns the program. A file that is no book changes nothing.
    Status OpenReaderBook(const QString& bookPath);

    // Replaces the file FileUrl with str in the character set CharSet; "UTF-8" starts with
    // its byte-order mark.
    static Status WriteToTextFile(const QString& FileUrl, const QString& str, const QString& CharSet);

    // The view in the Flash player's place, made by the first build.
    PageFlipView* FlashPlayer() const { return FlashPlayer_; }
    // The movie last given to the view; "重载" shows it again.
    const QString& MoviePath() const { return MoviePath_; }
    // ys1 of the book the reader loaded last.
    qint16 ReaderLastPage() const { return ReaderLastPage_; }

protected:
    // Closed by the window system, it leaves as "退出" does.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Form3();
    void Form_Load();
    void Command1_Click(); // 打开书本文件
    void Command2_Click(); // 打开swf文件
    void Command3_Click(); // 重载
    void Command4_Click(); // 退出
    void Image2_Click();

    // Makes the view in the player's place the first time; later calls only place it again.
    void BuildPlayer();
    // Shows the book beside the movie file: the view reads the movie's folder.
    void LoadMovie(const QString& moviePath);
    // Writes the movie and the page count of the book file into bookDir's work folder, and the
    // pages too when withPages. The book is read first: a file that is no book writes nothing.
    Status writeMovieFolder(const QString& bookPath, const QString& bookDir, bool withPages);
    // The folder holding the reader's own work folder, made on first use.
    Status makeOwnBookDir();
    void removeOwnBookDir();
    void tell(const QString& text);

    PageFlipView* FlashPlayer_ = nullptr;
    QString MoviePath_;
    qint16 ReaderLastPage_ = 0;
    QByteArray movie_;    // the movie of the book loaded last
    QString ownBookDir_;  // empty until the reader opens a book by itself
};
