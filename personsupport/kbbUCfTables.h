#pragma once
// Tables of the fiscal code shared by its computation and its check.

#include <QStringView>

namespace Qx::Internal {

inline constexpr int kCfFirstYear = 1800;

inline constexpr char kCfMonthLetters[12] = {'A', 'B', 'C', 'D', 'E', 'H',
                                             'L', 'M', 'P', 'R', 'S', 'T'};

// Digits 0..9 as written in an omocode.
inline constexpr char kCfOmocodeLetters[10] = {'L', 'M', 'N', 'P', 'Q',
                                               'R', 'S', 'T', 'U', 'V'};

// Weights of the check character, indexed by CfCharValue: digits share the
// weights of the letters A..J.
inline constexpr int kCfOddValues[26] = {1,  0,  5,  7,  9,  13, 15, 17, 19,
                                         21, 2,  4,  18, 20, 11, 3,  6,  8,
                                         12, 14, 16, 10, 22, 25, 24, 23};
inline constexpr int kCfEvenValues[26] = {0,  1,  2,  3,  4,  5,  6,  7,  8,
                                          9,  10, 11, 12, 13, 14, 15, 16, 17,
                                          18, 19, 20, 21, 22, 23, 24, 25};

// '0'..'9' -> 0..9, 'A'..'Z' -> 0..25, anything else -> -1.
constexpr int CfCharValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

// The digit an omocodic letter stands for, -1 when it is none.
constexpr int CfOmocodeDigit(char c)
{
    for (int d = 0; d < 10; ++d)
        if (kCfOmocodeLetters[d] == c)
            return d;
    return -1;
}

// 0-based positions that omocodia may turn into letters.
inline constexpr int kCfNumericPositions[7] = {6, 7, 9, 10, 12, 13, 14};

// A typed code or cadastral code without surrounding blanks.
inline QStringView CfTrimmed(QStringView s) noexcept
{
    while (!s.isEmpty() && s.front().isSpace())
        s = s.mid(1);
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace Qx::Internal
