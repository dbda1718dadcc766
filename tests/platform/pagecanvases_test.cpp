/*
 * Checks the two canvases PageCanvases provides, each identified by its object name. One is
 * page-sized and persistent; the other is 265 by 347 and not persistent.
 */
#include <gtest/gtest.h>

#include "platform/pagecanvases.h"
#include "platform/pagesize.h"

namespace {

TEST(PageCanvases, AreACanvasThatKeepsItsDrawingAndAPageSizedFittingCanvas)
{
    PageCanvases canvases;
    const auto* pageCanvas = &canvases.page();
    EXPECT_EQ(pageCanvas->objectName(), QStringLiteral("PageCanvas"));
    EXPECT_EQ(pageCanvas->size(), QSize(kPageWidth, kPageHeight));
    EXPECT_TRUE(pageCanvas->isPersistent());

    const auto* picture6 = &canvases.fitting();
    EXPECT_EQ(picture6->objectName(), QStringLiteral("Picture6"));
    EXPECT_EQ(picture6->size(), QSize(265, 347));
    EXPECT_FALSE(picture6->isPersistent());
}

} // namespace
