#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class BookPageFiles;

// The pictures of the pages shown, decoded on a thread of its own as they come near the open
// spread: only pages near it are kept whole, and small copies for thumbnails apart. A page
// missing from the folder is first written there from the book file, through the thread's own
// connection, so a long book shows without being extracted whole.
class PageLoader : public QObject {
    Q_OBJECT

public:
    explicit PageLoader(QObject* parent = nullptr);
    ~PageLoader() override;

    // Reads the pages "ye<n>.jpg" of folder (given with its trailing "/"); pages the folder
    // lacks are written there from bookPath first, when one is given.
    void showFolder(const QString& folder, const QString& bookPath);
    void clear();
    // From now on pages the folder lacks are written from bookPath, or none when it is empty;
    // a page being written from another book is there once this returns.
    void writeFrom(const QString& bookPath);

    // Keeps pages first … last decoded and lets the others go; the ones nearest to centre are
    // decoded first.
    void keepNear(int first, int last, int centre);
    // The page's own picture. Null while it is not decoded yet, unless now asks for it to be
    // decoded at once when its file is there; null too for a damaged page.
    QImage page(int page, bool now);
    // The file of the page holds no picture.
    bool isDamaged(int page) const { return damaged_.contains(page); }
    // The pages held decoded.
    QList<int> decodedPages() const { return near_.keys(); }

    // A small copy of the page within box; asking for one not made yet queues it and gives a
    // null picture. Only the last few asked for are made: those a strip shows.
    QImage thumbnail(int page, QSize box);

signals:
    void pageReady(int page);
    // The book pages are written from lacks rows for some: the message opening a book gives.
    void bookDamaged(const QString& message);
    // Found once for each page whose file holds no picture.
    void pageDamaged(int page);
    void thumbnailReady(int page);

private:
    struct Job {
        int page;
        QSize box;  // empty for the whole picture
        bool operator==(const Job&) const = default;
    };

    void run();
    void deliver(int generation, const Job& job, const QImage& picture);
    // Connects to the book for the thread and tells what its rows lack.
    std::unique_ptr<BookPageFiles> openBook(const QString& bookPath, const QString& folder, int generation);
    void holdPage(int page, const QImage& picture);
    // Replaces the queued jobs with the whole pages asked, keeping thumbnails.
    void queuePages(const QList<int>& pages);

    // Shared with the thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    QString folder_;
    QString bookPath_;
    int generation_ = 0;  // of the folder: results for another are dropped
    int writer_ = 0;      // of the book written from: no page is written for another
    std::mutex writing_;  // held while a page is written
    bool stopping_ = false;

    // The UI thread's own.
    int first_ = 0;
    int last_ = -1;
    QHash<int, QImage> near_;
    QSet<int> damaged_;
    QCache<int, QImage> thumbnails_;
    QSize thumbnailBox_;

    std::thread thread_;
};
