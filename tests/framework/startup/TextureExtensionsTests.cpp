#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/startup/TextureExtensions.h"

using engine::Color32;
using framework::PixelTexture;
using framework::TextureExtensions;

namespace {

PixelTexture Filled(int w, int h, uint8_t tag) {
    PixelTexture t(w, h);
    // Each pixel names its texture and its own position, so a misplaced block shows where it went.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, Color32(tag, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 255));
    return t;
}

// One letter per pixel, top row first: '.' untouched, 'a' first, 'b' second.
std::vector<std::string> Picture(const PixelTexture& t) {
    std::vector<std::string> rows;
    for (int y = t.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < t.Width(); ++x) {
            uint8_t tag = t.GetPixel(x, y).r;
            row += tag == 0 ? '.' : static_cast<char>('a' + tag - 1);
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CombineTexturesTest, StacksTheFirstOverTheSecondCentredOnTheWiderWithOneSharedRow) {
    struct Case {
        int firstW, firstH, secondW, secondH, combinedW, combinedH;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        // Narrower first: centred at (4 - 2) / 2 = 1; its bottom row is hidden under the second's top row.
        {2, 3, 4, 2, 4, 4, {".aa.", ".aa.", "bbbb", "bbbb"}},
        // Narrower second, odd difference truncates: x = (5 - 2) / 2 = 1.
        {5, 2, 2, 3, 5, 4, {"aaaaa", "abbaa", ".bb..", ".bb.."}},
        // Same width: both at x = 0.
        {3, 2, 3, 2, 3, 3, {"aaa", "bbb", "bbb"}},
        // A larger target keeps its other pixels.
        {1, 1, 1, 1, 3, 2, {"...", "b.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.firstW << "x" << c.firstH << " over " << c.secondW << "x" << c.secondH);
        PixelTexture combined(c.combinedW, c.combinedH);
        TextureExtensions::CombineTextures(combined, Filled(c.firstW, c.firstH, 1),
                                           Filled(c.secondW, c.secondH, 2));
        EXPECT_EQ(Picture(combined), c.picture);
    }
}

TEST(CombineTexturesTest, CopiesEachBlockPixelForPixelWithRowsFromTheBottom) {
    PixelTexture combined(4, 4);
    TextureExtensions::CombineTextures(combined, Filled(2, 3, 1), Filled(4, 2, 2));
    // First block at (1, 1): its pixel (1, 2) lands on (2, 3).
    EXPECT_EQ(combined.GetPixel(2, 3), Color32(1, 1, 2, 255));
    EXPECT_EQ(combined.GetPixel(1, 2), Color32(1, 0, 1, 255));
    // The second's top row (y = 1) overwrote the first's bottom row.
    EXPECT_EQ(combined.GetPixel(1, 1), Color32(2, 1, 1, 255));
    EXPECT_EQ(combined.GetPixel(3, 0), Color32(2, 3, 0, 255));
}

TEST(CombineTexturesTest, ATargetTooSmallIsRejectedByThePixelWriteWithoutClipping) {
    // Too low for the first block (needs 2 + 3 - 1 = 4 rows): nothing is written at all.
    PixelTexture shortTarget(4, 3);
    EXPECT_THROW(TextureExtensions::CombineTextures(shortTarget, Filled(2, 3, 1), Filled(4, 2, 2)),
                 std::out_of_range);
    EXPECT_EQ(Picture(shortTarget), (std::vector<std::string>{"....", "....", "...."}));

    // Too narrow for the wider second block: the first block went in, the second is refused.
    PixelTexture narrow(3, 4);
    EXPECT_THROW(TextureExtensions::CombineTextures(narrow, Filled(2, 3, 1), Filled(4, 2, 2)),
                 std::out_of_range);
    EXPECT_EQ(Picture(narrow), (std::vector<std::string>{".aa", ".aa", ".aa", "..."}));
}

} // namespace
