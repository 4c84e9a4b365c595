#include "personsupport/kbbUFold.h"

#include <QChar>
#include <QString>

#include <array>

namespace Qx::Internal {
namespace {

// Latin letters whose Unicode data has no decomposition into a base letter.
bool SpecialFold(char32_t ch, TFoldedChar& out)
{
    auto set = [&out](const char* s) {
        out.count = 0;
        for (; *s && out.count < 2; ++s)
            out.chars[out.count++] = *s;
        return true;
    };
    switch (ch) {
    case 0x00C6: case 0x00E6: return set("AE"); // Æ æ
    case 0x0152: case 0x0153: return set("OE"); // Œ œ
    case 0x00DF: case 0x1E9E: return set("SS"); // ß ẞ
    case 0x00D8: case 0x00F8: return set("O");  // Ø ø
    case 0x00D0: case 0x00F0: return set("D");  // Ð ð
    case 0x0110: case 0x0111: return set("D");  // Đ đ
    case 0x0141: case 0x0142: return set("L");  // Ł ł
    case 0x0131: return set("I");               // dotless i
    case 0x00DE: case 0x00FE: return set("TH"); // Þ þ
    default: return false;
    }
}

void Append(TFoldedChar& out, const TFoldedChar& part)
{
    for (int i = 0; i < part.count && out.count < 2; ++i)
        out.chars[out.count++] = part.chars[i];
}

TFoldedChar FoldSlow(char32_t ch, int depth = 0)
{
    TFoldedChar out;
    if (ch < 0x80) {
        const char c = static_cast<char>(ch);
        if (c >= 'a' && c <= 'z')
            out.chars[out.count++] = static_cast<char>(c - 'a' + 'A');
        else if (IsAsciiUpper(c) || IsAsciiDigit(c))
            out.chars[out.count++] = c;
        return out;
    }
    if (SpecialFold(ch, out) || depth > 3)
        return out;
    // Combining marks have no decomposition and fold to nothing, which is
    // what drops the accent of a decomposed letter.
    const QString decomposition = QChar::decomposition(ch);
    for (const QChar part : decomposition)
        Append(out, FoldSlow(part.unicode(), depth + 1));
    return out;
}

constexpr char16_t kTableSize = 0x0250; // ASCII, Latin-1, Latin Extended-A and -B

const std::array<TFoldedChar, kTableSize>& Table()
{
    static const std::array<TFoldedChar, kTableSize> table = [] {
        std::array<TFoldedChar, kTableSize> t{};
        for (char16_t c = 0; c < kTableSize; ++c)
            t[c] = FoldSlow(c);
        return t;
    }();
    return table;
}

} // namespace

TFoldedChar FoldChar(char16_t ch)
{
    if (ch < kTableSize)
        return Table()[ch];
    if (QChar::isSurrogate(ch))
        return {};
    return FoldSlow(ch);
}

} // namespace Qx::Internal
