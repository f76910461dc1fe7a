/*
 * Pins down how version strings are read and compared. A version is cut at its dots, each piece is
 * read as an int, and the comparison goes through the pieces from the left, taking a missing one
 * as 0. A piece that cannot be read also becomes 0 and is not reported as an error. IsEqualVersion
 * stands apart from all this and compares plain text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/startup/ZuvoFrameworkVersion.h"
#include "framework/startup/ZuvoVersionUtils.h"

using framework::ZuvoVersionUtils;

namespace {

TEST(ZuvoVersionUtilsTest, CompareVersionsOrdersPiecesAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // An empty side gives 0 in both directions, although "" on its own reads as the single piece 0
    // and would be older than 9.9. "1.2_internal.3" equals "1.2.3", so only the marker itself is
    // dropped, not what follows it.
    const Case cases[] = {
        {"1.2.10", "1.2.9", 1},
        {"2.0", "10.0", -1},
        {"1.2", "1.2.0", 0},
        {"1.2.0", "1.2", 0},
        {"1.2.3_internal", "1.2.3", 0},
        {"1.2_internal.3", "1.2.3", 0},
        {" 1 . 4 ", "1.4", 0},
        {"", "9.9", 0},
        {"9.9", "", 0},
        {"0.0.0", "0.0.1", -1},
        {"0.0.0", "1.0", -1},
        {"1.3b", "1.2", -1}, // "3b" is a bad piece: 1.0
        {"1.3", "1.2", 1},
        {"1..2", "1.0.2", 0}, // an empty piece reads as 0
        {"1.2.1", "1.2", 1},
        {"1.0.0.1", "1", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZuvoVersionUtils::CompareVersions(c.a, c.b), c.expected)
            << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(ZuvoVersionUtilsTest, AThousandsSeparatorMakesABadPieceSoItCannotForceAnUpdate) {
    // Read as 15.0 this would be newer than every real version and lock everyone behind the update popup.
    EXPECT_EQ(ZuvoVersionUtils::VersionStringToInts("1,5.0"), (std::vector<int>{0, 0}));
    // The pieces are 0 and 0, so 0 against 1 already decides at the first piece.
    EXPECT_EQ(ZuvoVersionUtils::CompareVersions("1,5.0", "1.2"), -1);
    // "2.1,000" reads as 2.0, not as 2.1000.
    EXPECT_EQ(ZuvoVersionUtils::CompareVersions("2.1,000", "2.1"), -1);
}

TEST(ZuvoVersionUtilsTest, PiecesReadWithTheInvariantNumberStylesOtherThanGroups) {
    struct Case {
        const char* piece;
        int value;
    };
    // An exponent is fine while the result is a whole number that fits an int: "10e-1" is 1, but
    // "15e-1" would be 1.5 and "1e10" is too large, so both read as 0. The currency literals are
    // split before a digit because a hex escape takes in every hex digit that follows it. The
    // lowest int is written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"7", 7},
        {"007", 7},
        {" 7 ", 7},
        {"\t7\n", 7},
        {"+7", 7},
        {"-7", -7},
        {"7-", -7},
        {"7+", 7},
        {"(7)", -7},
        {" (7) ", -7},
        // White space may follow a sign or "(" only once the currency sign has come, but may lie
        // anywhere after the digits.
        {"(7 )", -7},
        {"7 -", -7},
        {"\xC2\xA4 7", 7},
        {"-\xC2\xA4 7", -7},
        {"(\xC2\xA4 7)", -7},
        {"1e2", 100},
        {"1E+2", 100},
        {"10e-1", 1},
        {"0e9", 0},
        {"\xC2\xA4"
         "5",
         5},
        {"5\xC2\xA4", 5},
        {"-\xC2\xA4"
         "5",
         -5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Bad pieces read as 0.
        {"", 0},
        {" ", 0},
        {"3b", 0},
        {"b3", 0},
        {"1,5", 0},
        {"1,000", 0},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"1e10", 0},
        {"15e-1", 0},
        {"1e-1", 0},
        {"e2", 0},
        {"1e", 0},
        {"(7", 0},
        {"7)", 0},
        {"(-7)", 0},
        {"+-7", 0},
        {"-7-", 0},
        {"0x10", 0},
        {"1 2", 0},
        {"- 7", 0},
        {"+ 7", 0},
        {"( 7)", 0},
        {" ( 7 ) ", 0},
        {"( \xC2\xA4"
         "7)",
         0},
        {"$5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZuvoVersionUtils::ReadPiece(c.piece), c.value) << '"' << c.piece << '"';
}

TEST(ZuvoVersionUtilsTest, MalformedVersionsBecomeZeroPiecesWithoutFailing) {
    struct Case {
        const char* version;
        std::vector<int> pieces;
    };
    // There is at least one piece even for an empty text, and the three dots of "..." separate
    // four empty pieces.
    const Case cases[] = {
        {"1,5.0", {0, 0}},   {"1.3b", {1, 0}},
        {"", {0}},           {"(2).0", {-2, 0}}, // parentheses read as a negative piece
        {" 1 . 4 ", {1, 4}}, {"...", {0, 0, 0, 0}},
        {"_internal", {0}},  {"1.2.3_internal", {1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZuvoVersionUtils::VersionStringToInts(c.version), c.pieces) << '"' << c.version << '"';
    EXPECT_EQ(ZuvoVersionUtils::CompareVersions("(2).0", "0.0"), -1);
    EXPECT_EQ(ZuvoVersionUtils::CompareVersions("", ""), 0);
}

TEST(ZuvoVersionUtilsTest, VersionPieceIsZeroPastEitherEnd) {
    const std::vector<int> pieces{4, 5};
    EXPECT_EQ(ZuvoVersionUtils::VersionPiece(pieces, 0), 4);
    EXPECT_EQ(ZuvoVersionUtils::VersionPiece(pieces, 1), 5);
    EXPECT_EQ(ZuvoVersionUtils::VersionPiece(pieces, 2), 0);
    // A negative index must give 0 as well, without touching the vector.
    EXPECT_EQ(ZuvoVersionUtils::VersionPiece(pieces, -1), 0);
    EXPECT_EQ(ZuvoVersionUtils::VersionPiece({}, 0), 0);
}

TEST(ZuvoVersionUtilsTest, IsEqualVersionComparesTheTextExactly) {
    // Nothing is trimmed or padded here: "1.2" and "1.2.0" differ, although CompareVersions calls
    // them equal.
    EXPECT_TRUE(ZuvoVersionUtils::IsEqualVersion("1.2", "1.2"));
    EXPECT_FALSE(ZuvoVersionUtils::IsEqualVersion("1.2", "1.2.0"));
    EXPECT_FALSE(ZuvoVersionUtils::IsEqualVersion("1.2", " 1.2"));
}

TEST(ZuvoVersionUtilsTest, TheDefaultLatestVersionLetsEveryRealVersionThroughTheGate) {
    // The latest version is the first argument, so a result of 1 would mean that the running one
    // is out of date. Even an app at 0.0.0 gets 0.
    for (const char* running : {"0.0.1", "1.0", "2.4.16", "0.0.0"})
        EXPECT_LE(ZuvoVersionUtils::CompareVersions("0.0.0", running), 0) << running;
    // The framework's own version is pinned, so raising it means changing this line too.
    EXPECT_STREQ(framework::ZuvoFrameworkVersion::VERSION, "2.4.16");
}

} // namespace
