#pragma once

// Sample texts of Size bytes (1 MiB, the most a file may hold) that once
// took the reading quadratic time, or hold the most lines or fields: each is
// read in linear time (tst_samples compares two sizes; bench_read measures).

#include <string>
#include <utility>
#include <vector>

// Name and bytes of each.
inline std::vector<std::pair<std::string, std::string>> WorstTexts(std::size_t Size = 1 << 20)
{
    const auto repeated = [](const std::string& Piece, std::size_t Bytes) {
        std::string text;
        while (text.size() + Piece.size() <= Bytes)
            text += Piece;
        return text;
    };
    std::string utf16 = "\xFF\xFE";
    for (std::size_t i = 2; i + 2 <= Size; i += 2)
        utf16 += "\x28\x20"; // U+2028, a line separator
    return {
        {"no-break spaces", "1\n" + repeated("\xC2\xA0", Size - 2)},
        {"UTF-16 line separators", utf16},
        {"a line of commas", repeated(",", Size)},
        {"a line of words", repeated("a ", Size)},
        {"a line of tabs", repeated("\t", Size)},
        {"a quote never closed", "\"" + repeated("x", Size - 1)},
        {"doubled quotes", "\"" + repeated("\"\"", Size - 1)},
        {"full-width digits and spaces", repeated("\xEF\xBC\x91\xE3\x80\x80", Size)},
        {"a number a line", repeated("1\n", Size)},
        {"Shift_JIS kana", repeated("\x82\xA0", Size)},
        {"ill-formed UTF-8 after a mark", "\xEF\xBB\xBF" + repeated("\xFF", Size - 3)},
    };
}
