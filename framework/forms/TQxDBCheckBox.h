#pragma once
// Data-aware check box: writes ValueChecked / ValueUnchecked (1 and 0 by
// default) as soon as it is clicked; a value refused by OnValidate puts the
// box back.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBControl.h"

#include <QCheckBox>

namespace Qx {

class QX_FORMS_EXPORT TQxDBCheckBox : public QCheckBox, public IQxDBControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TQxDBCheckBox(QWidget* parent = nullptr);
    TQxDBCheckBox(const QString& text, QWidget* parent);

    QVariant ValueChecked = 1;
    QVariant ValueUnchecked = 0;

    QVariant Value() const override;
    void SetValue(const QVariant& value) override;
    bool Commit() override { return true; } // written on every click
    void Revert() override { ShowField(); }
    // The default for a new row, as a check state.
    void SetDefaultValue(bool checked) { IQxDBControl::SetDefaultValue(checked ? ValueChecked : ValueUnchecked); }

signals:
    void ValueChanged(const QVariant& value);

private:
    void Init();
    void ShowField();
    void OnClicked(bool checked);
    bool IsCheckedValue(const QVariant& v) const;

    bool m_showing = false;
    QVariant m_freeValue;
};

} // namespace Qx
