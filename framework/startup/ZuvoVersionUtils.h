#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

// Dotted version texts: pieces separated by "." compared as 32-bit numbers; "_internal" is ignored.
class ZuvoVersionUtils {
public:
    // -1 when a is older than b, 1 when newer, 0 when equal or when either is empty.
    static int CompareVersions(const std::string& a, const std::string& b);
    // Every piece as a number; a piece that does not read as one (see ReadPiece) is 0.
    static std::vector<int> VersionStringToInts(const std::string& version);
    // The piece at the index, 0 past the end.
    static int VersionPiece(const std::vector<int>& pieces, int pieceIndex);
    // Exact text equality: 1.2 and 1.2.0 differ.
    static bool IsEqualVersion(const std::string& a, const std::string& b);

    // One piece read in the invariant culture: white space around it, a leading or a trailing sign,
    // parentheses for a negative value, an exponent ("1e2") and the currency sign ("¤") are accepted.
    // Thousands separators are not: "1,5" is a bad piece, so a configured "1,5.0" cannot read as 15.0
    // and force every player to update. A bad piece, or one outside 32 bits, reads as 0.
    static int ReadPiece(std::string_view piece);
};

} // namespace framework
