#pragma once
// Data-aware text edit. The text is written as typed, or upper- or
// lower-cased; an empty text writes Null.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBLineEditBase.h"

namespace Qx {

enum TQxCharCase { ecNormal, ecUpperCase, ecLowerCase };

class QX_FORMS_EXPORT TQxDBEdit : public TQxDBLineEditBase {
    Q_OBJECT
public:
    explicit TQxDBEdit(QWidget* parent = nullptr);

    TQxCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TQxCharCase charCase);
    // Keeps blanks at both ends (trimmed by default).
    bool KeepBlanks = false;

protected:
    bool Parse(const QString& text, QVariant& value, QString& error) const override;
    QString Format(const QVariant& value) const override;

private:
    QString Cased(const QString& text) const;
    TQxCharCase m_charCase = ecNormal;
};

} // namespace Qx
