#pragma once

#include <QObject>
#include <QRect>

class QCheckBox;
class QWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class PageFlipView;

// The row under the pages: which pages lie open and a box to go to another, the offer to go
// on where the book was left, a note on damaged pages lying open, and the switches for
// searching, thumbnails, right to left and full screen. Its controls lie on the window itself, so the
// window is dragged by the gaps between them as by the rest of its body.
class ReaderBar : public QObject {
    Q_OBJECT

public:
    ReaderBar(PageFlipView& view, QWidget* window);

    // Lays the controls out along row of the window.
    void place(const QRect& row);
    void setVisible(bool visible);

    // Offers "接着读第 N 页" until it is taken or a page is turned.
    void offerToContinue(int page);
    // Shows the direction without telling anyone it changed.
    void showRightToLeft(bool rightToLeft);
    void showThumbnailsShown(bool shown);
    void showSearchShown(bool shown);

signals:
    void searchToggled(bool shown);
    void thumbnailsToggled(bool shown);
    void rightToLeftToggled(bool rightToLeft);
    void fullScreenClicked();

private:
    void showOpenSpread();
    // Names the damaged pages lying open, if any.
    void showDamage();

    PageFlipView& view_;
    QLabel* pageLabel_;
    QLineEdit* pageBox_;
    QPushButton* continueButton_;
    QLabel* noteLabel_;
    QPushButton* searchButton_;
    QPushButton* thumbnailButton_;
    QCheckBox* rightToLeftBox_;
    QPushButton* fullScreenButton_;
    bool visible_ = true;
    int offeredPage_ = 0;
};
