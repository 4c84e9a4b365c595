#pragma once
// Data-aware number edit: an integer (Decimals = 0) or a decimal number in
// the Italian writing (comma for the decimals; a point is taken as well),
// optionally within bounds.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBLineEditBase.h"

#include <optional>

namespace Qx {

class QX_FORMS_EXPORT TQxDBNumericEdit : public TQxDBLineEditBase {
    Q_OBJECT
public:
    explicit TQxDBNumericEdit(QWidget* parent = nullptr);

    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals) { m_decimals = decimals < 0 ? 0 : decimals; }
    std::optional<double> MinValue;
    std::optional<double> MaxValue;

protected:
    bool Parse(const QString& text, QVariant& value, QString& error) const override;
    QString Format(const QVariant& value) const override;

private:
    int m_decimals = 0;
};

} // namespace Qx
