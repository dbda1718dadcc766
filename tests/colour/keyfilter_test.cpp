/*
 * Checks FilterColourKey for each field across every Unicode code point. Codes below 32 pass
 * unchanged, printable characters pass only if the field's form uses them, and every other key
 * becomes 0.
 */
#include <gtest/gtest.h>

#include "colour/keyfilter.h"

namespace {

struct FieldKeys {
    ColourField field;
    std::u32string allowed;
};

class KeyFilterTest : public ::testing::TestWithParam<FieldKeys> {};

// Every character code: control keys pass, printable ones only from the field's set.
TEST_P(KeyFilterTest, PassesControlKeysAndTheFieldsCharacters)
{
    // All 0x110000 code points are tried for each field, surrogates included.
    for (char32_t key = 0; key <= 0x10FFFF; ++key) {
        const bool passes = key < 32 || GetParam().allowed.find(key) != std::u32string::npos;
        ASSERT_EQ(quint32(FilterColourKey(GetParam().field, key)), passes ? quint32(key) : 0u)
            << std::hex << quint32(key);
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, KeyFilterTest,
                         ::testing::Values(FieldKeys{ColourField::Long, U"0123456789"},
                                           FieldKeys{ColourField::Hex, U"#0123456789abcdefABCDEF"},
                                           FieldKeys{ColourField::Rgb, U"0123456789,"}));

} // namespace
