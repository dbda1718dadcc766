#pragma once

#include <QImage>
#include <QList>
#include <memory>
#include <optional>

#include "editor/pageeditormodel.h"
#include "editor/panelvalues.h"
#include "platform/status.h"
#include "widgets/borderlesswindow.h"

class AlignmentGuide;
struct ExtractReport;
class AppWindows;
class BookSession;
class ClickableLabel;
class ColourChoice;
class MultiLinePanel;
class PageCanvases;
class PictureBox;
class PictureStamp;
class QComboBox;
class QLineEdit;
class QPushButton;
class ShapeDrawing;
class SingleLinePanel;

// The page editor window.
class PageEditorWindow : public BorderlessWindow {
    Q_OBJECT

public:
    // Builds the editor over the book and runs its load once.
    static PageEditorWindow* create(BookSession& book, ColourChoice& colours, PageCanvases& canvases,
                                    AppWindows& windows);
    ~PageEditorWindow() override;

    PageEditorModel& model() { return model_; }
    // Shows the current page: its number, the page view and the page list's text.
    void showCurrentPage();
    // Hides all six alignment guides when Label5 shows, else shows all six.
    void toggleGuides();
    // Shows page as the current page, after printing onto it elsewhere.
    void showPrintedPage(int page);
    // Whatever the last command changed, here or in another window, becomes one undo step.
    void recordEdit();
    // Writes what was drawn and says whether the work folder holds changes the book lacks: at
    // the end of the desktop session they stay there, to be recovered at the next opening.
    bool keepUnsavedWork();
    void undo();
    void redo();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Page Up and Page Down turn pages as 上一页 and 下一页 do.
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the window asks as 退出 does when there are unsaved changes.
    void closeEvent(QCloseEvent* event) override;
    // A picture file dropped on the window is loaded as 调入图片 loads the one chosen.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    PageEditorWindow(BookSession& book, ColourChoice& colours, PageCanvases& canvases, AppWindows& windows);
    void load();
    // The editor became the active window: the swatches show the text colour, which a colour
    // picker may have changed meanwhile.
    void showColours();
    void showPaletteColour();

    void pageChosen(int index);
    void showPreviousPage();
    void showNextPage();
    void setPageCount();
    void restoreCurrentPage();
    // What was drawn on the shown page goes into its file, as printing does at once, before
    // anything shows another page or reads the page files: else a page turn would lose it.
    Status keepDrawing();
    // The same, telling the user when the page cannot be written; false then.
    bool drawingKept();
    void saveBook();
    void saveCurrentPageAs();
    void quit();
    // With unsaved changes, asks whether to save them first; false when the user cancels or the
    // save fails, and the editor stays.
    bool mayLeave();
    // After undo or redo: the page count, the page list and the page that changed.
    void showUndoneStep(const Status& status, int page);
    void updateUndoControls();
    void toggleEditLock();
    void publishBook();
    void publishWebEdition();
    void exportPdf();
    void exportEpub();
    // Saves, asks for the file (filter, caption; suffix added when missing) and writes the
    // edition there, saying done or what failed.
    using EditionExport = Status (PageEditorModel::*)(const QString& target, const QString& name, ExtractReport& report);
    void exportEditionFile(const QString& filter, const QString& caption, const QString& suffix, const QString& done,
                           EditionExport write);
    // The name typed for publishing, once what was drawn is stored and the book saved; nothing,
    // after telling the user why, when there is no usable name or the save fails.
    std::optional<QString> publishedNameAfterSaving();
    // What an edition's writing came to: its failure, or done and the pages it found damaged.
    void tellWritten(const Status& written, const ExtractReport& report, const QString& done);
    void toggleLinesPanel();
    void toggleSingleLinePanel();
    void openLineEditor();
    void openFreeTextPrinter();
    void fillCurrentPage();
    void fillEveryPage();
    void currentPageFromPicture();
    void everyPageFromPicture();
    void insertPage();
    void bindingStrip(BindingSide side);

    // The open picture dialog's choice, kept as the model's chosen path; empty when cancelled.
    QString choosePicture();
    // The chosen picture, or a null image after telling the user that it cannot be read.
    QImage chosenPicture(const QString& path);
    // The picture chosen in the dialog; a null image when cancelled or no picture.
    QImage pictureFromDialog();
    void pagesFromChosenPicture(int firstPage, int lastPage, bool cover);
    void picturePages(const QImage& picture, int firstPage, int lastPage, bool cover);
    // Pages of the book, the cover included.
    int pageCount() const;
    // Asks before a command replaces every page, cover included; true to go on.
    bool everyPageReplaced(const QString& question);

    // The picture of a page file, or a null image when it cannot be loaded.
    QImage pagePicture(int page) const;
    // A null picture leaves the page view as it was.
    void showPicture(const QImage& picture);
    // A file of the page changed: the current page is shown as its file now holds it.
    void showChangedPage(int page);
    void showPage(int page, const QImage& picture);
    void fillPageList();
    void tell(const QString& text);

    PageEditorModel model_;
    ColourChoice& colours_;
    PageCanvases& canvases_;
    AppWindows& windows_;
    PictureBox* pageView_;
    QComboBox* pageList_;
    QComboBox* pageCountList_;
    QComboBox* storedCountList_;
    ClickableLabel* paletteSwatch_;
    QLineEdit* publishedName_;
    QPushButton* editLockButton_;
    QPushButton* undoButton_;
    QPushButton* redoButton_;
    bool keepingDrawing_ = false;
    bool mouseHeld_ = false; // shared by the drawing tools and the picture handles
    std::unique_ptr<ShapeDrawing> drawing_;
    std::unique_ptr<PictureStamp> stamp_;
    QList<AlignmentGuide*> guides_; // Label3 … Label8
    AlignmentGuide* visibilityGuide_; // the one whose visibility the toggle reads
    PanelValues panelValues_;
    MultiLinePanel* linesPanel_;
    SingleLinePanel* singleLinePanel_;
};
