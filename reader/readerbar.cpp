/*
 * Builds the row of controls under the pages directly on the window and keeps that row in step
 * with the PageFlipView. The view's spreadChanged and the loader's pageDamaged refresh the page
 * label and the damage note. The page box, the buttons and the check box turn clicks into view
 * calls or into the bar's own signals. The continue offer and the damage note share the middle of
 * the row, and visible_ holds the last setVisible so later refreshes keep hidden controls hidden.
 * The show* setters block signals, so the window's own state can be echoed back without being
 * re-emitted.
 */
#include "reader/readerbar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bookstore/pagefiles.h"
#include "bookstore/pagenumbers.h"
#include "reader/pageflipview.h"
#include "widgets/elidedlabel.h"

namespace {

// "第 3–4 页 / 共 19 页", one number for a spread of one page, "封面" for the cover; the count
// is of the pages after the cover.
QString pageNumbers(const Spread& open, int pageCount)
{
    // An empty book gets an empty label, with no count at all.
    if (pageCount == 0)
        return QString();
    const int numbered = NumberedPageCount(pageCount);
    // A spread whose left side is missing and whose right side is page 0 holds only the cover,
    // which is shown by name instead of by number.
    if (open.left < 0 && open.right == 0)
        return QCoreApplication::translate("ReaderBar", "%1 / 共 %2 页").arg(ShownPageName(0)).arg(numbered);
    // With both sides open the label shows a range, so left 3 and right 4 give "3–4". A negative
    // side has no page, so max picks the other side's number.
    const QString pages = open.left >= 0 && open.right >= 0
                              ? QStringLiteral("%1–%2").arg(open.left).arg(open.right)
                              : QString::number(std::max(open.left, open.right));
    return QCoreApplication::translate("ReaderBar", "第 %1 页 / 共 %2 页").arg(pages).arg(numbered);
}

// A pattern matching every beginning of word: "Cover" gives "C(o(v(e(r)?)?)?)?".
QString typedPrefixes(const QString& word)
{
    // An empty word gives an empty pattern, so an empty shown name adds only an empty alternative
    // to the validator.
    QString pattern;
    // The pattern is built from the last character back, so each optional group nests the rest of
    // the word. For "Cover", 'r' gives "r", then 'e' gives "e(r)?", and so on. Each character is
    // escaped so that regex metacharacters in the name match literally.
    for (qsizetype i = word.size() - 1; i >= 0; --i)
        pattern = QRegularExpression::escape(word.at(i)) + (pattern.isEmpty() ? QString() : QStringLiteral("(%1)?").arg(pattern));
    return pattern;
}

// Returns the same pointer it was given, so each control can be created and named within one
// initializer-list expression.
template <typename Control>
Control* made(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

// Every control is parented to window rather than to the bar, so Qt deletes them with the window.
// The bar is also a QObject child of window.
ReaderBar::ReaderBar(PageFlipView& view, QWidget* window)
    : QObject(window), view_(view), pageLabel_(made(new QLabel(window), "pageLabel")),
      pageBox_(made(new QLineEdit(window), "pageBox")),
      continueButton_(made(new QPushButton(window), "continueButton")),
      noteLabel_(made(new ElidedLabel(window), "noteLabel")),
      searchButton_(made(new QPushButton(tr("搜索"), window), "searchButton")),
      thumbnailButton_(made(new QPushButton(tr("缩略图"), window), "thumbnailButton")),
      rightToLeftBox_(made(new QCheckBox(tr("从右往左"), window), "rightToLeftBox")),
      fullScreenButton_(made(new QPushButton(tr("全屏"), window), "fullScreenButton"))
{
    pageBox_->setPlaceholderText(tr("页码"));
    pageBox_->setToolTip(tr("输入页码或“封面”，按回车转到这一页"));
    // A number, or the cover's name (Chinese or shown) as it is typed.
    pageBox_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,5}|封面?|") + typedPrefixes(ShownPageName(0)),
                           QRegularExpression::CaseInsensitiveOption),
        pageBox_));
    // ClickFocus keeps Tab from moving into the box, so the box receives keys only after it has
    // been clicked.
    pageBox_->setFocusPolicy(Qt::ClickFocus);
    // The offer and the note start hidden. offerToContinue and showDamage are what reveal them.
    continueButton_->hide();
    noteLabel_->setStyleSheet(QStringLiteral("color: #B00000"));
    noteLabel_->hide();
    searchButton_->setCheckable(true);
    searchButton_->setToolTip(tr("搜索书页上的文字 (Ctrl+F)"));
    thumbnailButton_->setCheckable(true);
    thumbnailButton_->setToolTip(tr("显示或隐藏缩略图 (T)"));
    fullScreenButton_->setToolTip(tr("全屏 (F11)，按 Esc 退出"));
    rightToLeftBox_->setToolTip(tr("从右往左翻页"));
    // The keys belong to the pages.
    for (QWidget* control : std::initializer_list<QWidget*>{continueButton_, searchButton_, thumbnailButton_,
                                                             rightToLeftBox_, fullScreenButton_})
        control->setFocusPolicy(Qt::NoFocus);

    // Enter with an empty box or half the cover's name does nothing: the box keeps what was typed.
    connect(pageBox_, &QLineEdit::returnPressed, this, [this] {
        // The validator lets partial cover names through, so this path must handle text that names
        // no page yet.
        const int page = PageNamed(pageBox_->text());
        if (page < 0)
            return;
        view_.goToPage(page);
        // After a jump the box is cleared and focus returns to the view, so the next keys turn
        // pages instead of editing the box.
        pageBox_->clear();
        view_.setFocus();
    });
    // Text the view reports through typedPageChanged replaces whatever the box holds.
    connect(&view_, &PageFlipView::typedPageChanged, pageBox_, &QLineEdit::setText);
    // offeredPage_ is read at click time. The resulting spread change then runs showOpenSpread,
    // which withdraws the offer.
    connect(continueButton_, &QPushButton::clicked, this, [this] { view_.goToPage(offeredPage_); });
    connect(searchButton_, &QPushButton::toggled, this, &ReaderBar::searchToggled);
    connect(thumbnailButton_, &QPushButton::toggled, this, &ReaderBar::thumbnailsToggled);
    // A user toggle turns the view and also re-emits the direction. showRightToLeft sets the view
    // itself while this signal is blocked.
    connect(rightToLeftBox_, &QCheckBox::toggled, this, [this](bool on) {
        view_.setRightToLeft(on);
        emit rightToLeftToggled(on);
    });
    connect(fullScreenButton_, &QPushButton::clicked, this, &ReaderBar::fullScreenClicked);
    // Each turn refreshes the label and the note and withdraws the offer. A page damaged while
    // loading refreshes only the note.
    connect(&view_, &PageFlipView::spreadChanged, this, &ReaderBar::showOpenSpread);
    connect(&view_.pages(), &PageLoader::pageDamaged, this, &ReaderBar::showDamage);
}

// Widths are fixed pixels. The label and box run from the left edge, and full screen,
// right-to-left, thumbnails and search chain leftward from the right with 4-pixel gaps. For a row
// from x 0 to 599, full screen starts at 556, right-to-left at 474, thumbnails at 412 and search
// at 364. The box's right edge is 185, so the middle spans from 193 with width 364 - 185 - 16 =
// 163.
void ReaderBar::place(const QRect& row)
{
    const int top = row.top();
    const int height = row.height();
    pageLabel_->setGeometry(row.left(), top, 130, height);
    pageBox_->setGeometry(row.left() + 134, top + 2, 52, height - 4);
    // QRect::right() is one less than left plus width, so the +1 gives the exclusive edge.
    fullScreenButton_->setGeometry(row.right() + 1 - 44, top, 44, height);
    rightToLeftBox_->setGeometry(fullScreenButton_->x() - 82, top, 78, height);
    thumbnailButton_->setGeometry(rightToLeftBox_->x() - 62, top, 58, height);
    searchButton_->setGeometry(thumbnailButton_->x() - 48, top, 44, height);
    // The offer and the note share what lies between.
    const QRect middle(pageBox_->geometry().right() + 8, top, searchButton_->x() - pageBox_->geometry().right() - 16,
                       height);
    // The offer takes at most 120 pixels at the left of the middle, while the note spans all of
    // it.
    continueButton_->setGeometry(middle.left(), top, std::min(middle.width(), 120), height);
    noteLabel_->setGeometry(middle);
}

// The offer and the note are set apart from the other controls. The offer also needs an offered
// page, and showDamage reads visible_, so visible_ must be assigned before it runs.
void ReaderBar::setVisible(bool visible)
{
    visible_ = visible;
    for (QWidget* control : std::initializer_list<QWidget*>{pageLabel_, pageBox_, searchButton_, thumbnailButton_,
                                                             rightToLeftBox_, fullScreenButton_})
        control->setVisible(visible);
    // 0 means no offer, because showOpenSpread zeroes offeredPage_ on every spread change.
    continueButton_->setVisible(visible && offeredPage_ > 0);
    showDamage();
}

void ReaderBar::offerToContinue(int page)
{
    offeredPage_ = page;
    continueButton_->setText(tr("接着读第 %1 页").arg(page));
    // The button is shown only while the bar is visible. It stays until the next spread change or
    // until showDamage finds damage.
    continueButton_->setVisible(visible_);
}

void ReaderBar::showRightToLeft(bool rightToLeft)
{
    // The blocker silences toggled for this scope, so the constructor's lambda neither runs nor
    // emits rightToLeftToggled. That is why the view is set directly on the next line.
    const QSignalBlocker quiet(rightToLeftBox_);
    rightToLeftBox_->setChecked(rightToLeft);
    view_.setRightToLeft(rightToLeft);
}

void ReaderBar::showThumbnailsShown(bool shown)
{
    // Blocked so that the window's own change is not sent back to it as thumbnailsToggled.
    const QSignalBlocker quiet(thumbnailButton_);
    thumbnailButton_->setChecked(shown);
}

void ReaderBar::showSearchShown(bool shown)
{
    const QSignalBlocker quiet(searchButton_);
    searchButton_->setChecked(shown);
}

void ReaderBar::showOpenSpread()
{
    // Any spread change withdraws the offer, including the change caused by taking it.
    offeredPage_ = 0;
    continueButton_->hide();
    pageLabel_->setText(pageNumbers(view_.spread(), view_.pageCount()));
    showDamage();
}

// Collects the open pages that the loader reports damaged into an ExtractReport and lets the
// report word the note; a negative side has no page and is skipped. For spread 3–4 with only page
// 4 damaged, notPictures holds {4}.
void ReaderBar::showDamage()
{
    ExtractReport report;
    for (int page : {view_.spread().left, view_.spread().right}) {
        if (page >= 0 && view_.pages().isDamaged(page))
            report.notPictures.append(page);
    }
    noteLabel_->setText(report.damageMessage());
    noteLabel_->setToolTip(report.damageMessage());
    // The note shows only when something is damaged and the bar itself is visible.
    noteLabel_->setVisible(visible_ && report.damaged());
    // The offer gives way to the note.
    if (report.damaged())
        continueButton_->hide();
}
