#include "personsupport/kbbUNomi.h"

#include "personsupport/kbbUFold.h"

namespace Qx {
namespace {

bool IsSi(const QVariant& value)
{
    return value.toString().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

bool IsApostropheLike(char16_t u)
{
    return u == '\'' || u == 0x2019 || u == 0x2018 || u == '`' || u == 0x00B4;
}

bool HasCombiningMark(QStringView text)
{
    for (const QChar c : text)
        if (c.isMark())
            return true;
    return false;
}

} // namespace

TNameFlags NameFlagsFromValues(const QVariant& onlyAlphaNames, const QVariant& lowCaseNames)
{
    TNameFlags flags;
    if (IsSi(onlyAlphaNames))
        flags |= TNameFlag::OnlyAlpha;
    if (IsSi(lowCaseNames))
        flags |= TNameFlag::LowCase;
    return flags;
}

QString normStr(QStringView text, bool keepCase)
{
    // "E" followed by a combining grave is the same name as "È".
    QString composed;
    if (HasCombiningMark(text)) {
        composed = text.toString().normalized(QString::NormalizationForm_C);
        text = composed;
    }
    QString out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool apostrophe = IsApostropheLike(u);
        if (!apostrophe && !c.isLetter() && !c.isMark()) {
            pendingBlank = !out.isEmpty();
            continue;
        }
        if (pendingBlank) {
            out.append(QLatin1Char(' '));
            pendingBlank = false;
        }
        out.append(apostrophe ? QChar(QLatin1Char('\'')) : c);
    }
    return keepCase ? out : out.toUpper();
}

QString filtStr(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const Internal::TFoldedChar folded = Internal::FoldChar(c.unicode());
        if (folded.count > 0) {
            for (int i = 0; i < folded.count; ++i)
                out.append(QLatin1Char(folded.chars[i]));
        } else if (c.isLetter()) {
            out.append(c.toUpper());
        }
    }
    return out;
}

QString AnaCognomeNomeIdx(QStringView surname, QStringView name)
{
    return filtStr(normStr(surname)) + QLatin1Char(' ') + filtStr(normStr(name));
}

qint32 ccioAna(QStringView surname, QStringView name, const QDate& birthDate)
{
    QString text = AnaCognomeNomeIdx(surname, name) + QLatin1Char('|');
    if (birthDate.isValid())
        text += birthDate.toString(QStringLiteral("yyyyMMdd"));
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return static_cast<qint32>(hash & 0x7FFFFFFFu);
}

bool NomeValido(QStringView trimmedText, TNameFlags flags)
{
    if (!flags.testFlag(TNameFlag::OnlyAlpha))
        return true;
    return normStr(trimmedText, flags.testFlag(TNameFlag::LowCase)) == trimmedText;
}

QString NomeCase(const QString& text, TNameFlags flags)
{
    return flags.testFlag(TNameFlag::LowCase) ? text : text.toUpper();
}

} // namespace Qx
