/*
 * Drives a search strip made of a line edit, a status label and a list view over SearchHitModel,
 * whose hit list the panel also reads when stepping. The book's words are read on the global
 * thread pool through a QPromise whose future loading_ watches. Its finished signal brings them
 * back to takeWords on this thread, which stores them in words_ and runs any search that was
 * waiting. showBook resets all state for a new book, and start and search ask for the words. step
 * compares the box with searched_, so text typed since the last search is searched rather than
 * stepped through.
 */
#include "reader/searchpanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPromise>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>
#include <memory>

#include "reader/searchhitmodel.h"
#include "reader/shownwords.h"

SearchPanel::SearchPanel(QWidget* parent)
    : QWidget(parent), box_(new QLineEdit(this)), status_(new QLabel(this)), list_(new QListView(this)),
      hits_(new SearchHitModel(this))
{
    setObjectName(QStringLiteral("searchPanel"));
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, QColor(0xFB, 0xF8, 0xF1));
    setPalette(paper);

    box_->setObjectName(QStringLiteral("searchBox"));
    box_->setPlaceholderText(tr("搜索"));
    box_->setToolTip(tr("输入要找的字词，按回车搜索；F3 下一处，Shift+F3 上一处，Esc 关闭"));
    box_->setClearButtonEnabled(true);
    box_->setFixedWidth(170);
    status_->setObjectName(QStringLiteral("searchStatus"));
    // It repeats what was typed.
    status_->setTextFormat(Qt::PlainText);
    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("searchCloseButton"));
    close->setToolTip(tr("关闭搜索 (Esc)"));
    // Without focus, the button leaves the keys in the box, as the list does below.
    close->setFocusPolicy(Qt::NoFocus);
    list_->setObjectName(QStringLiteral("searchHits"));
    list_->setModel(hits_);
    // Rows of one size: a word found on every page of a long book lists at once.
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys stay in the box, so Enter goes on to the next line found after a click.
    list_->setFocusPolicy(Qt::NoFocus);

    auto* row = new QHBoxLayout;
    row->addWidget(box_);
    row->addWidget(status_, 1);
    row->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    column->addLayout(row);
    column->addWidget(list_, 1);

    connect(box_, &QLineEdit::returnPressed, this, &SearchPanel::goToNextHit);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { goToHit(index.row()); });
    connect(close, &QPushButton::clicked, this, &SearchPanel::closeAsked);
    connect(&loading_, &QFutureWatcher<LoadedWords>::finished, this, &SearchPanel::takeWords);
}

void SearchPanel::showBook(const QString& folder, const QString& bookPath, int lastPage)
{
    // Words still on their way are another book's.
    loading_.setFuture(QFuture<LoadedWords>());
    hits_->clear();
    words_.reset();
    loadFailure_.clear();
    folder_ = folder;
    bookPath_ = bookPath;
    lastPage_ = lastPage;
    searched_.clear();
    searchWhenLoaded_ = false;
    current_ = -1;
    if (isVisible())
        loadWords();
    showStatus();
}

void SearchPanel::start()
{
    box_->setFocus();
    box_->selectAll();
    loadWords();
    showStatus();
}

void SearchPanel::search(const QString& typed)
{
    emit outlineDropped();
    const QStringList words = SearchWords(typed);
    // Input with no words, such as only spaces, leaves searched_ empty, so the status shows no
    // count.
    searched_ = words.isEmpty() ? QString() : typed.trimmed();
    current_ = -1;
    hits_->clear();
    if (!words_) {
        // Only a real search is remembered; takeWords reruns it with searched_ once the words
        // arrive.
        searchWhenLoaded_ = !searched_.isEmpty();
        loadWords();
    } else if (!words.isEmpty()) {
        hits_->show(*words_, words_->find(words));
    }
    showStatus();
    if (hits_->rowCount() > 0)
        goToHit(0);
}

void SearchPanel::goToNextHit()
{
    step(1);
}

void SearchPanel::goToPreviousHit()
{
    step(-1);
}

void SearchPanel::step(int by)
{
    // Changed text is searched rather than stepped through, so the first Enter searches and goes
    // to its first hit.
    if (box_->text().trimmed() != searched_) {
        search(box_->text());
        return;
    }
    const int count = hits_->rowCount();
    if (count > 0)
        goToHit(current_ < 0 ? 0 : (current_ + by + count) % count);
}

void SearchPanel::goToHit(int row)
{
    current_ = row;
    const QModelIndex index = hits_->index(row);
    list_->setCurrentIndex(index);
    list_->scrollTo(index);
    const TextHit& hit = hits_->hits()[row];
    emit hitChosen(hit.page, words_->line(hit).box);
}

void SearchPanel::loadWords()
{
    // After a failed read, words_ stays empty and nothing is running, so the next call reads
    // again.
    if (words_ || loading_.isRunning())
        return;
    // The promise is shared so the task keeps it alive after this returns. The lambda copies
    // folder, path and last page, so a later showBook cannot change what it reads.
    auto promise = std::make_shared<QPromise<LoadedWords>>();
    loading_.setFuture(promise->future());
    // The promise is started before the task is queued, so loading_ reports running at once and a
    // second call or showStatus sees a read under way.
    promise->start();
    QThreadPool::globalInstance()->start([promise, folder = folder_, bookPath = bookPath_, lastPage = lastPage_] {
        LoadedWords loaded;
        loaded.status = ReadShownWords(folder, bookPath, lastPage, loaded.text);
        promise->addResult(std::move(loaded));
        promise->finish();
    });
}

void SearchPanel::takeWords()
{
    // A finish that carried no result is ignored.
    if (loading_.future().resultCount() == 0)
        return;
    LoadedWords loaded = loading_.future().takeResult();
    if (!loaded.status) {
        // Tried again with the next search.
        loadFailure_ = loaded.status.message();
        searchWhenLoaded_ = false;
        showStatus();
        return;
    }
    loadFailure_.clear();
    words_ = std::move(loaded.text);
    // The flag is cleared before search runs; with words_ now set, search lists the hits at once.
    if (std::exchange(searchWhenLoaded_, false))
        search(searched_);
    else
        showStatus();
}

void SearchPanel::showStatus()
{
    QString text;
    QString why;
    if (!loadFailure_.isEmpty()) {
        text = loadFailure_;
    } else if (!words_) {
        if (loading_.isRunning())
            text = tr("正在读取页面上的文字…");
    } else if (const int without = words_->pagesWithoutWords(); without == lastPage_ + 1) {
        text = tr("这本书的页面上没有可搜索的文字");
        why = tr("以前的版本印上的字和图片里的字都不能搜索");
    } else if (!searched_.isEmpty()) {
        const int found = hits_->rowCount();
        text = found > 0 ? tr("共 %1 处").arg(found) : tr("没有找到“%1”").arg(searched_);
        if (without > 0) {
            text += tr("，有 %1 页没有文字可搜索").arg(without);
            why = tr("以前的版本印上的字和图片里的字都不能搜索");
        }
    }
    status_->setText(text);
    status_->setToolTip(why);
}

void SearchPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        emit closeAsked();
    else
        QWidget::keyPressEvent(event);
}
