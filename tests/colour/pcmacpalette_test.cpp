/*
 * Checks the 224-entry PcMacPalette against its colours written as #RRGGBB in rows of sixteen. It
 * also checks that the palette holds each of the 216 web-safe colours exactly once, with extra
 * whites only at a fixed set of entries.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <set>

#include "colour/pcmacpalette.h"
#include "platform/colourvalue.h"

namespace {

// The palette as its rows of sixteen are written down: entries 1–16, 17–32, …
const char* const rows[] = {
    "#FFFFFF #CC6600 #FF9999 #663333 #FF33FF #9933CC #330066 #0000CC #33CCFF #00CCCC #33CC66 #00FF33 #336600 #999933 #FFFFCC #996633",
    "#FF6666 #FF99CC #FF00FF #9933FF #9999CC #0033CC #00CCFF #99FFCC #00CC66 #00FF00 #99FF00 #999900 #FFFF99 #663300 #FF3333 #FF3399",
    "#CC3399 #9900FF #6666FF #000033 #3399CC #66FFCC #009933 #00CC00 #99FF33 #666600 #FFFF66 #FFCC99 #FF0033 #FF0099 #CC99CC #660099",
    "#6666CC #0066FF #0099CC #33FFCC #99FF99 #33CC33 #99CC66 #CCCCCC #FFFF33 #FF9966 #CC0033 #CC0066 #CC66CC #663366 #666699 #0066CC",
    "#003333 #00FFCC #66FF66 #00CC33 #99CC00 #999999 #FFFF00 #FF6600 #CC9999 #993366 #CC00CC #9966CC #333399 #3366CC #99CCCC #33CCCC",
    "#33FF66 #66FF00 #99CC33 #666666 #CCCC00 #CC6633 #CC6666 #660033 #CC33CC #9966FF #333366 #0033FF #66CCCC #009999 #00FF66 #66FF33",
    "#669900 #333333 #FFCC66 #993300 #CC3333 #FF66CC #990099 #6600CC #3333FF #003399 #339999 #66CC99 #339933 #33FF00 #CCFF66 #000000",
    "#FFCC00 #660000 #993333 #FF00CC #993399 #6633CC #3300FF #003366 #669999 #33CC99 #006600 #33CC00 #CCFF00 #FFFFFF #FFCC33 #FF6633",
    "#990033 #FF33CC #CC66FF #663399 #3300CC #99CCFF #006666 #00CC99 #CCFFCC #339900 #CCFF33 #FFFFFF #CC9900 #CC3300 #330000 #CC6699",
    "#CC33FF #330033 #3333CC #3399FF #336666 #339966 #99CC99 #009900 #CCCC99 #FFFFFF #CC9933 #FF3300 #FF6699 #CC0099 #CC00FF #CCCCFF",
    "#000099 #0099FF #CCFFFF #009966 #66CC66 #CCFF99 #666633 #FFFFFF #996600 #FF0000 #FF3366 #990066 #9900CC #9999FF #000066 #6699CC",
    "#99FFFF #006633 #669966 #99FF66 #333300 #FFFFFF #FF9900 #CC0000 #FF0066 #FFCCFF #996699 #6633FF #6699FF #336699 #66FFFF #66FF99",
    "#336633 #66CC00 #CCCC66 #FFFFFF #FF9933 #990000 #CC3366 #FF99FF #660066 #6600FF #3366FF #006699 #33FFFF #33FF99 #003300 #66CC33",
    "#CCCC33 #FFFFFF #CC9966 #FFCCCC #996666 #FF66FF #CC99FF #330099 #0000FF #66CCFF #00FFFF #00FF99 #33FF33 #669933 #999966 #FFFFFF",
};

TEST(PcMacPalette, HoldsTheRowsInOrder)
{
    // Counts from 0 across all rows, so the failure message adds 1 to match the 1-based numbering
    // of the rows.
    std::size_t entry = 0;
    for (const char* row : rows)
        for (const QString& html : QString::fromLatin1(row).split(u' ')) {
            ASSERT_LT(entry, PcMacPalette.size());
            // QColor parses the #RRGGBB text and QColorToColourValue packs it, so the expected
            // value has the palette's byte order whatever order the text uses.
            EXPECT_EQ(PcMacPalette[entry], QColorToColourValue(QColor::fromString(html)))
                << "entry " << entry + 1;
            ++entry;
        }
    // Also fails if the palette holds more entries than the rows list.
    EXPECT_EQ(entry, PcMacPalette.size());
}

TEST(PcMacPalette, HoldsEachWebSafeColourOnceAndWhiteAtTheFootOfTheLastColumns)
{
    // 1-based entries that must be white: entry 1 is the one web-safe white, and the other eight
    // are repeats.
    const std::set<int> whiteEntries = {1, 126, 140, 154, 168, 182, 196, 210, 224};
    std::set<qint32> webSafe;
    // Channels in steps of 51 from 0 to 255 give six values each, 6³ = 216 colours, packed with R
    // low and B high.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                webSafe.insert(r + 256 * g + 65536 * b);
    ASSERT_EQ(webSafe.size(), 216u);

    for (int entry = 1; entry <= 224; ++entry) {
        const qint32 colour = PcMacPalette[entry - 1];
        EXPECT_EQ(colour == 16777215, whiteEntries.count(entry) == 1) << "entry " << entry;
        // Only entry 1 counts white's web-safe occurrence, so the white repeats are skipped, and
        // any other colour seen twice fails to erase.
        if (colour != 16777215 || entry == 1) {
            EXPECT_EQ(webSafe.erase(colour), 1u) << "entry " << entry << " repeats or is not web-safe";
        }
    }
    // An empty set means every web-safe colour appeared.
    EXPECT_TRUE(webSafe.empty());
}

} // namespace
