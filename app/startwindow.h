#pragma once

#include "app/startcommands.h"
#include "widgets/borderlesswindow.h"

class AppWindows;
class BookSession;
class QLineEdit;

// The start window: new book, open, template, read, exit.
class StartWindow : public BorderlessWindow {
    Q_OBJECT

public:
    // Opens books in session and hands over to windows; readBook opens the reader.
    StartWindow(BookSession& session, AppWindows& windows, ReadBookCommand readBook);

    void openBook();     // 打开
    void newBook();      // 新建
    void quit();         // 退出
    void editTemplate(); // 模版
    void readBook();     // 看书
    // A book named from outside (the command line, a file manager): opened as "打开" opens the
    // chosen one, with the same refusals, so the start window stays only when it is refused.
    // Returns the message shown, if any, for standard error as well.
    QString openGivenBook(const QString& bookPath);

protected:
    // Closed any other way than by handing over to the editor, the program ends as on "退出".
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(const StartOutcome& outcome);

    BookSession& session_;
    AppWindows& windows_;
    ReadBookCommand readBook_;
    QLineEdit* chosenPath_; // holds the chosen path, out of sight
    bool handingOver_ = false;
};
