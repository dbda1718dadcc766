/*
 * Tests the floating picture: loading it from a file, resizing it with eight handles, and stamping
 * it onto page 0 of book 1. PictureStamping writes a 400 × 300 two-colour bitmap, queues its path
 * as the fake dialog's answer, and clicks Command3 to load it. Command4 then stamps the picture
 * into the work file ye0.jpg and hides it; pressed again, it shows the picture without stamping.
 * Positions and sizes are read in twips through Left, Top, Width and Height, 15 to a pixel, while
 * handles are dragged with mouse events in pixels. Handles 1 to 3 run along the top, 4 to 6 along
 * the bottom, and 7 and 8 sit at the left and right middles.
 */
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "editor/floatingpicture.h"
#include "editor/pageeditorwindow.h"
#include "editor/resizehandle.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/fakeservices.h"
#include "widgets/picturebox.h"

namespace {

// The two halves differ, so samples on either side of the middle show whether the picture was
// stretched or cropped.
const QColor kLeftHalf(30, 60, 220);
const QColor kRightHalf(240, 220, 20);

class PictureStamping : public EditorTest {
protected:
    // 400 × 300 pixels: blue on the left half, yellow on the right.
    QString pictureFile()
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(kLeftHalf);
        for (int y = 0; y < 300; ++y) {
            for (int x = 200; x < 400; ++x)
                picture.setPixelColor(x, y, kRightHalf);
        }
        // Each call writes the picture again to the same path.
        const QString path = temp.file(QStringLiteral("stamp.bmp"));
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    FloatingPicture& floatingPicture() { return *form->findChild<FloatingPicture*>(QStringLiteral("Picture9")); }
    ResizeHandle& handle(int number)
    {
        return *form->findChild<ResizeHandle*>(QStringLiteral("Picture%1").arg(number));
    }
    QPushButton& stampButton() { return *form->findChild<QPushButton*>(QStringLiteral("Command4")); }
    void load()
    {
        fakeDialogs().answers << pictureFile();
        // Command3 opens the dialog, and the fake answer gives it this picture's path.
        click("Command3");
    }
    // Drags a handle by a whole number of pixels, pressing 3 pixels into it.
    void dragHandle(int number, QPoint pixels)
    {
        ResizeHandle& h = handle(number);
        // Positions are in the handle's own pixels; the drag moves by exactly pixels from the
        // press point.
        QTest::mousePress(&h, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseMove(&h, QPoint(3, 3) + pixels);
        QTest::mouseRelease(&h, Qt::LeftButton, {}, QPoint(3, 3) + pixels);
    }
    void expectBox(double left, double top, double width, double height, const std::string& what)
    {
        EXPECT_EQ(floatingPicture().Left(), left) << what;
        EXPECT_EQ(floatingPicture().Top(), top) << what;
        EXPECT_EQ(floatingPicture().Width(), width) << what;
        EXPECT_EQ(floatingPicture().Height(), height) << what;
    }
    // The handles sit flush with the box's corners and edge middles.
    void expectHandlesAround(const std::string& what)
    {
        const double l = floatingPicture().Left(), t = floatingPicture().Top();
        // A handle is 90 twips, or 6 pixels, square and sits inside the box's far edges. For a box
        // at 0, 0 of 1215 × 855, the top-right handle is at (1125, 0) and the bottom middle at
        // (562.5, 765).
        const double r = l + floatingPicture().Width() - 90, b = t + floatingPicture().Height() - 90;
        const double cx = l + (floatingPicture().Width() - 90) / 2, cy = t + (floatingPicture().Height() - 90) / 2;
        const QPointF expected[] = {{l, t}, {cx, t}, {r, t}, {l, b}, {cx, b}, {r, b}, {l, cy}, {r, cy}};
        for (int n = 1; n <= 8; ++n) {
            EXPECT_NEAR(handle(n).Left(), expected[n - 1].x(), 0.01) << what << " Picture" << n;
            EXPECT_NEAR(handle(n).Top(), expected[n - 1].y(), 0.01) << what << " Picture" << n;
            EXPECT_FALSE(handle(n).isHidden()) << what << " Picture" << n;
        }
    }
    // The colour of the floating picture's own image at a fraction of its size.
    QColor boxColour(double fx, double fy)
    {
        const QImage& image = floatingPicture().surface().image();
        // Samples at fractions of the image, so the probes do not depend on its pixel size.
        return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
    }
};

TEST_F(PictureStamping, LoadingStretchesThePictureOverTheBoxAndShowsTheHandles)
{
    openBook(1);
    load();
    // The box is 1215 × 855 twips, which is 81 × 57 pixels, the size the 400 × 300 picture is
    // stretched to.
    expectBox(0, 0, 1215, 855, "design place");
    EXPECT_EQ(floatingPicture().surface().image().size(), QSize(81, 57));
    EXPECT_TRUE(sameColour(boxColour(0.1, 0.5), kLeftHalf));
    EXPECT_TRUE(sameColour(boxColour(0.9, 0.5), kRightHalf));
    EXPECT_FALSE(floatingPicture().isHidden());
    expectHandlesAround("after loading");
    EXPECT_TRUE(stampButton().isEnabled());
}

// A picture file dropped on the editor is loaded as the dialog's choice is; a drop of anything
// but one local file is not taken.
TEST_F(PictureStamping, ADroppedPictureFileIsLoadedAsTheDialogsChoice)
{
    openBook(1);
    QMimeData several;
    // Two files in one drag are refused.
    several.setUrls({QUrl::fromLocalFile(pictureFile()), QUrl::fromLocalFile(pictureFile())});
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &several, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(pictureFile())});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The drop uses the same data as the accepted enter.
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &drop);

    EXPECT_TRUE(sameColour(boxColour(0.1, 0.5), kLeftHalf));
    EXPECT_TRUE(sameColour(boxColour(0.9, 0.5), kRightHalf));
    EXPECT_FALSE(floatingPicture().isHidden());
    EXPECT_TRUE(stampButton().isEnabled());
    EXPECT_TRUE(fakeDialogs().answers.isEmpty()) << "no dialog was asked";
}

TEST_F(PictureStamping, BottomRightDragOf300By150Twips)
{
    openBook(1);
    load();
    // A drag of (20, 10) pixels is (300, 150) twips: 1215 + 300 = 1515 and 855 + 150 = 1005, which
    // is 101 × 67 pixels.
    dragHandle(6, QPoint(20, 10));
    expectBox(0, 0, 1515, 1005, "bottom-right drag");
    EXPECT_EQ(floatingPicture().surface().image().size(), QSize(101, 67));
    // Samples at 0.45 and 0.55 straddle the middle, because the picture is stretched again to the
    // new size rather than cropped.
    EXPECT_TRUE(sameColour(boxColour(0.45, 0.9), kLeftHalf)) << "restretched";
    EXPECT_TRUE(sameColour(boxColour(0.55, 0.9), kRightHalf)) << "restretched";
    expectHandlesAround("after the drag");
}

struct HandleDrag {
    int handle;
    double left, top, width, height; // from a box at 600, 600, 1215 × 855, dragged 90, 60 twips
    bool handleMovesX, handleMovesY;
};

class ResizeTable : public PictureStamping, public ::testing::WithParamInterface<HandleDrag> {};

TEST_P(ResizeTable, EachHandleMovesTheEdgesItCarries)
{
    const HandleDrag& c = GetParam();
    openBook(1);
    load();
    // 600 twips is 40 pixels from the page's corner.
    floatingPicture().Move(600, 600);
    // The double click shows the handles around the moved box before one of them is dragged.
    QTest::mouseDClick(&floatingPicture(), Qt::LeftButton, {}, QPoint(5, 5));
    expectHandlesAround("after the double click");
    const double handleLeft = handle(c.handle).Left();
    const double handleTop = handle(c.handle).Top();
    // A drag of (6, 4) pixels is (90, 60) twips. For handle 1 that gives left 600 + 90 = 690,
    // width 1215 − 90 = 1125, top 660 and height 855 − 60 = 795.
    dragHandle(c.handle, QPoint(6, 4));
    const std::string what = "Picture" + std::to_string(c.handle);
    expectBox(c.left, c.top, c.width, c.height, what);
    // The dragged handle follows the pointer only along the axes it carries; the other axis stays
    // put.
    EXPECT_EQ(handle(c.handle).Left(), handleLeft + (c.handleMovesX ? 90 : 0)) << what;
    EXPECT_EQ(handle(c.handle).Top(), handleTop + (c.handleMovesY ? 60 : 0)) << what;
    expectHandlesAround(what);
}

INSTANTIATE_TEST_SUITE_P(Handles, ResizeTable,
                         ::testing::Values(HandleDrag{1, 690, 660, 1125, 795, true, true},
                                           HandleDrag{2, 600, 660, 1215, 795, false, true},
                                           HandleDrag{3, 600, 660, 1305, 795, true, true},
                                           HandleDrag{4, 690, 600, 1125, 915, true, true},
                                           HandleDrag{5, 600, 600, 1215, 915, false, true},
                                           HandleDrag{6, 600, 600, 1305, 915, true, true},
                                           HandleDrag{7, 690, 600, 1125, 855, true, false},
                                           HandleDrag{8, 600, 600, 1305, 855, true, false}));

TEST_F(PictureStamping, TopMiddleDragUpRaisesTheTopOnly)
{
    openBook(1);
    load();
    floatingPicture().Move(600, 600);
    QTest::mouseDClick(&floatingPicture(), Qt::LeftButton, {}, QPoint(5, 5));
    // A pointer moves in whole pixels: 105 twips up is the nearest to 100.
    ResizeHandle& h = handle(2);
    // The pointer goes from y 4 to y −3, seven pixels or 105 twips up. The top becomes 600 − 105 =
    // 495 and the height 855 + 105 = 960.
    QTest::mousePress(&h, Qt::LeftButton, {}, QPoint(4, 4)); // 60 twips
    QTest::mouseMove(&h, QPoint(4, -3));                      // -45 twips
    expectBox(600, 495, 1215, 960, "105 twips up, the nearest whole pixels");
}

TEST_F(PictureStamping, DraggingPastTheOppositeEdgeStopsAtZero)
{
    openBook(1);
    load();
    floatingPicture().Move(600, 600);
    QTest::mouseDClick(&floatingPicture(), Qt::LeftButton, {}, QPoint(5, 5));
    // 100 pixels is 1500 twips, more than the 1215 width, so the width stops at 0 and the left
    // edge stays at 600.
    dragHandle(8, QPoint(-100, 0));
    EXPECT_EQ(floatingPicture().Width(), 0);
    EXPECT_EQ(floatingPicture().Left(), 600);
    // 80 pixels is 1200 twips, past the 855 height, so the top stops at the bottom edge, 600 + 855
    // = 1455.
    dragHandle(2, QPoint(0, 80));
    EXPECT_EQ(floatingPicture().Height(), 0);
    EXPECT_EQ(floatingPicture().Top(), 1455) << "the bottom edge stays";
}

TEST_F(PictureStamping, DraggingThePictureHidesTheHandlesAndADoubleClickBringsThemBack)
{
    openBook(1);
    load();
    QTest::mousePress(&floatingPicture(), Qt::LeftButton, {}, QPoint(10, 10));
    // The picture moves (20, 15) pixels from the press, which is (300, 225) twips from 0, 0.
    QTest::mouseMove(&floatingPicture(), QPoint(30, 25));
    QTest::mouseRelease(&floatingPicture(), Qt::LeftButton, {}, QPoint(10, 10));
    expectBox(300, 225, 1215, 855, "moved 20 × 15 pixels");
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(handle(n).isHidden()) << n;
    QTest::mouseDClick(&floatingPicture(), Qt::LeftButton, {}, QPoint(5, 5));
    expectHandlesAround("after the double click");
}

TEST_F(PictureStamping, StampsAtThePlaceAndSizeOnScreenThenTogglesShowAndStamp)
{
    openBook(1);
    load();
    // (1500, 1200) twips is (100, 80) pixels.
    floatingPicture().Move(1500, 1200); // pixels 100, 80
    dragHandle(6, QPoint(20, 10)); // 101 × 67 pixels
    const QColor page = pageColour(0);
    click("Command4");
    EXPECT_TRUE(floatingPicture().isHidden());
    const QImage stamped(workFile("ye0.jpg"));
    struct Probe {
        QPoint at;
        QColor colour;
    };
    // The 101 × 67 pixel box spans x 100 to 200 and y 80 to 146, with its colours split near x
    // 150. The probes sit inside each half, just outside each side, and above and below the box.
    const Probe probes[] = {{{102, 82}, kLeftHalf},  {{147, 113}, kLeftHalf}, {{154, 113}, kRightHalf},
                            {{195, 140}, kRightHalf}, {{96, 113}, page},     {{204, 113}, page},
                            {{150, 76}, page},        {{150, 156}, page}};
    for (const Probe& p : probes) {
        EXPECT_TRUE(sameColour(stamped.pixelColor(p.at), p.colour))
            << p.at.x() << "," << p.at.y() << " " << stamped.pixelColor(p.at).name().toStdString();
    }
    // The view's shown image carries the stamp too, not only the file.
    const QImage shown = pageView().surface().shownImage();
    EXPECT_TRUE(sameColour(shown.pixelColor(110, 100), kLeftHalf)) << "the view shows the stamped page";

    // A second click shows the picture again with the same box and writes no new stamp.
    click("Command4");
    EXPECT_FALSE(floatingPicture().isHidden());
    expectBox(1500, 1200, 1515, 1005, "shown again");
    expectHandlesAround("shown again");
    EXPECT_TRUE(sameColour(QImage(workFile("ye0.jpg")).pixelColor(110, 100), kLeftHalf)) << "no new stamp";

    // Command24 brings the page back, and the next Command4 stamps it again.
    click("Command24");
    EXPECT_TRUE(sameColour(QImage(workFile("ye0.jpg")).pixelColor(110, 100), page)) << "restored";
    click("Command4");
    EXPECT_TRUE(floatingPicture().isHidden());
    EXPECT_TRUE(sameColour(QImage(workFile("ye0.jpg")).pixelColor(110, 100), kLeftHalf)) << "stamped again";
}

// A picture's transparent parts show the page beneath, on screen and in the stamp, and nothing
// of a picture loaded before it.
TEST_F(PictureStamping, TransparentPartsShowThePageNotAnEarlierPicture)
{
    // 200 × 100 pixels: its left half transparent, its right half red.
    QImage see(200, 100, QImage::Format_ARGB32);
    // Starts fully transparent so that only the right half carries colour.
    see.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x)
            see.setPixelColor(x, y, Qt::red);
    }
    const QString seeThrough = temp.file(QStringLiteral("see.png"));
    ASSERT_TRUE(see.save(seeThrough));

    openBook(1);
    load();
    floatingPicture().Move(1500, 1200); // pixels 100, 80; 81 × 57 pixels
    // A second load replaces the first picture.
    fakeDialogs().answers << seeThrough;
    click("Command3");
    // Alpha 0 in the left quarter shows that nothing of the earlier blue remains.
    EXPECT_EQ(boxColour(0.25, 0.5).alpha(), 0) << "nothing of the earlier picture";
    EXPECT_TRUE(sameColour(boxColour(0.75, 0.5), Qt::red));

    // On screen the page shows through the floating picture's transparent half.
    const QColor page = pageColour(0);
    const QImage screen = form->grab().toImage();
    const QPoint boxOnForm = floatingPicture().mapTo(form, QPoint(0, 0));
    // (20, 28) and (60, 28) lie in the left and right halves of the 81 × 57 pixel box.
    EXPECT_TRUE(sameColour(screen.pixelColor(boxOnForm + QPoint(20, 28)), page))
        << screen.pixelColor(boxOnForm + QPoint(20, 28)).name().toStdString();
    EXPECT_TRUE(sameColour(screen.pixelColor(boxOnForm + QPoint(60, 28)), Qt::red));

    click("Command4");
    const QImage stamped(workFile("ye0.jpg"));
    // The box starts at (100, 80) pixels, so x 120 is in its transparent left half and x 160 in
    // its red right half.
    EXPECT_TRUE(sameColour(stamped.pixelColor(120, 108), page)) << stamped.pixelColor(120, 108).name().toStdString();
    EXPECT_TRUE(sameColour(stamped.pixelColor(160, 108), Qt::red));
}

// SVG pictures are drawn at the size of the box, and stamped like any other.
TEST_F(PictureStamping, AnSvgPictureIsStamped)
{
    const QString svg = temp.file(QStringLiteral("shape.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The rectangle covers the left half in kLeftHalf's colour; the right half has no fill and
    // stays transparent.
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
               "<rect x='0' y='0' width='5' height='10' fill='#1e3cdc'/></svg>");
    file.close();

    openBook(1);
    floatingPicture().Move(1500, 1200);
    fakeDialogs().answers << svg;
    click("Command3");
    ASSERT_FALSE(floatingPicture().isHidden()) << "the SVG was loaded";
    EXPECT_TRUE(fakeMessages().shown.isEmpty());
    EXPECT_TRUE(sameColour(boxColour(0.25, 0.5), kLeftHalf));
    // The unfilled half of the SVG stays transparent in the floating picture's image.
    EXPECT_EQ(boxColour(0.75, 0.5).alpha(), 0);
    click("Command4");
    const QImage stamped(workFile("ye0.jpg"));
    EXPECT_TRUE(sameColour(stamped.pixelColor(120, 108), kLeftHalf));
    EXPECT_TRUE(sameColour(stamped.pixelColor(160, 108), pageColour(0)));
}

// A file that is no picture is named in a message; the floating picture keeps what it showed.
TEST_F(PictureStamping, AnUnreadablePictureIsToldAndChangesNothing)
{
    openBook(1);
    load();
    const QString notPicture = temp.file(QStringLiteral("notes.png"));
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some text");
    file.close();
    fakeDialogs().answers << notPicture;
    click("Command3");
    ASSERT_EQ(fakeMessages().shown.size(), 1);
    EXPECT_TRUE(fakeMessages().shown.first().contains(QStringLiteral("不能读取图像"))) << fakeMessages().shown.first().toStdString();
    // The earlier picture is still shown.
    EXPECT_TRUE(sameColour(boxColour(0.1, 0.5), kLeftHalf));
    EXPECT_FALSE(floatingPicture().isHidden());
}

TEST_F(PictureStamping, CancellingTheDialogDisablesStamping)
{
    openBook(1);
    // An empty answer stands for a cancelled dialog.
    fakeDialogs().answers << QString();
    click("Command3");
    EXPECT_FALSE(stampButton().isEnabled());
    EXPECT_TRUE(floatingPicture().isHidden());
    // A later successful load enables stamping again.
    load();
    EXPECT_TRUE(stampButton().isEnabled());
}

} // namespace
