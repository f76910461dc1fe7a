/*
 * Splits the keys sheet into a matrix as wide as its header, then maps each row after the header
 * to a GameKeysData by cell position. CreateCsvMatrix does the filtering, so Parse can index cells
 * after checking the header's width alone.
 */
#include "framework/settings/ZuvoCsvParser.h"

#include "engine/core/Log.h"

namespace framework {

namespace {

constexpr std::size_t RowCells = 4; // Type, Data, Platform, Value

// Gives at least one part and keeps empty ones: "a,,b" yields "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Carriage returns count as blank, so an empty line in a CRLF file is dropped; spaces do not.
bool IsBlank(const std::string& line) {
    return line.find_first_not_of("\r") == std::string::npos;
}

std::string TrimCarriageReturns(std::string value) {
    if (value.find('\r') == std::string::npos) return value;
    std::size_t first = value.find_first_not_of('\r');
    if (first == std::string::npos) return {};
    std::size_t last = value.find_last_not_of('\r');
    return value.substr(first, last - first + 1);
}

} // namespace

std::vector<std::vector<std::string>> ZuvoCsvParser::CreateCsvMatrix(const TextAsset* textAsset) {
    if (!textAsset) {
        engine::Log::Error("CSV File is null.");
        return {};
    }
    std::vector<std::string> lines = Split(textAsset->Text(), '\n');
    const std::size_t columns = Split(lines.front(), ',').size();
    std::vector<std::vector<std::string>> matrix;
    matrix.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The header is kept even when blank, so row 0 of a non-empty matrix is the header.
        if (i > 0 && IsBlank(lines[i])) continue;
        std::vector<std::string> cells = Split(lines[i], ',');
        if (cells.size() < columns) {
            engine::Log::Warning("Keys sheet line " + std::to_string(i + 1) + " has " +
                                 std::to_string(cells.size()) + " cells where the header has " +
                                 std::to_string(columns) + "; the line is skipped.");
            continue;
        }
        // Cells beyond the header's width are dropped: under four columns, "a,b,c,d,e" loses "e".
        cells.resize(columns);
        matrix.push_back(std::move(cells));
    }
    return matrix;
}

std::vector<GameKeysData> ZuvoCsvParser::Parse(const TextAsset* textAsset) {
    const auto matrix = CreateCsvMatrix(textAsset);
    std::vector<GameKeysData> rows;
    // Also covers an absent sheet, whose matrix is empty.
    if (matrix.size() < 2) return rows;
    if (matrix.front().size() < RowCells) {
        engine::Log::Error("Keys sheet header has " + std::to_string(matrix.front().size()) +
                           " cells; rows need Type, Data, Platform and Value, so nothing is read.");
        return rows;
    }
    rows.reserve(matrix.size() - 1);
    for (std::size_t i = 1; i < matrix.size(); ++i) {
        const auto& cells = matrix[i];
        GameKeysData row;
        row.Type = cells[0];
        row.Data = cells[1];
        // Any text without "Android", in that exact case, counts as iPhone, an empty cell
        // included.
        row.Platform = cells[2].find("Android") != std::string::npos ? engine::RuntimePlatform::Android
                                                                     : engine::RuntimePlatform::IPhonePlayer;
        // In a CRLF file the last cell of a line still ends in a carriage return.
        row.Value = TrimCarriageReturns(cells[3]);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace framework
