/*
 * Checks that ElidedLabel keeps its text whole but shows it on one line within its content width,
 * cutting it with an ellipsis only when it does not fit. Each case gives a text, a width, and
 * either the exact shown text or nullptr for a cut.
 */
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "widgets/elidedlabel.h"

namespace {

struct LabelCase {
    const char* text;
    int width;
    const char* shown; // nullptr: cut short with "…"
};

class ElidedLabelShows : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ElidedLabelShows, TheTextOnOneLineCutShortOnlyWhenItMustBe)
{
    ElidedLabel label;
    label.setText(QString::fromUtf8(GetParam().text));
    label.resize(GetParam().width, 24);
    const QString shown = label.shownText();
    EXPECT_EQ(label.text(), QString::fromUtf8(GetParam().text)) << "the text itself stays whole";
    EXPECT_FALSE(shown.contains(u'\n'));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width());
    // Without an expected text, the shown text must end in the ellipsis and keep at least one
    // character before it.
    if (GetParam().shown)
        EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
    else
        EXPECT_TRUE(shown.endsWith(u'…') && shown.size() > 1) << shown.toStdString();
}

// The last case expects its line end to be shown as a space.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElidedLabelShows,
    ::testing::Values(LabelCase{"第 3 页", 400, "第 3 页"},
                      LabelCase{"The book file is damaged: pages 3 are not pictures and are now blank.", 120, nullptr},
                      LabelCase{"书本文件已损坏：第 3 页不是图片，已换成空白页。", 90, nullptr},
                      LabelCase{"缺少第 6 页\n第 3 页不是图片", 600, "缺少第 6 页 第 3 页不是图片"}));

} // namespace
