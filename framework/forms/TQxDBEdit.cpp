#include "framework/forms/TQxDBEdit.h"

namespace Qx {

TQxDBEdit::TQxDBEdit(QWidget* parent) : TQxDBLineEditBase(parent)
{
    // Casing while typing, so what the user sees is what is stored.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString c = Cased(t);
        if (c != t) {
            const int pos = cursorPosition();
            setText(c);
            setCursorPosition(pos);
        }
    });
}

void TQxDBEdit::SetCharCase(TQxCharCase charCase)
{
    m_charCase = charCase;
}

QString TQxDBEdit::Cased(const QString& text) const
{
    switch (m_charCase) {
    case ecUpperCase: return text.toUpper();
    case ecLowerCase: return text.toLower();
    default: return text;
    }
}

bool TQxDBEdit::Parse(const QString& text, QVariant& value, QString&) const
{
    const QString t = Cased(KeepBlanks ? text : text.trimmed());
    value = t.isEmpty() ? QVariant() : QVariant(t);
    return true;
}

QString TQxDBEdit::Format(const QVariant& value) const
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace Qx
