#include "framework/forms/TQxDBCheckBox.h"

#include "framework/forms/QxGuard.h"

namespace Qx {

TQxDBCheckBox::TQxDBCheckBox(QWidget* parent) : QCheckBox(parent)
{
    Init();
}

TQxDBCheckBox::TQxDBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    Init();
}

void TQxDBCheckBox::Init()
{
    connect(&Link(), &TQxFieldLink::DataChanged, this, &TQxDBCheckBox::ShowField);
    connect(&Link(), &TQxFieldLink::EditingChanged, this, [this](bool, bool inserting) {
        QxGuard([&] { HandleEditingChanged(this, inserting); });
        ShowField();
    });
    connect(this, &QCheckBox::clicked, this, [this](bool checked) { QxGuard([&] { OnClicked(checked); }); });
    setEnabled(ShouldEnable());
}

bool TQxDBCheckBox::IsCheckedValue(const QVariant& v) const
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v == ValueChecked || v.toString() == ValueChecked.toString();
}

void TQxDBCheckBox::ShowField()
{
    m_showing = true;
    setChecked(IsCheckedValue(DataSource() ? Link().FieldValue() : m_freeValue));
    m_showing = false;
}

QVariant TQxDBCheckBox::Value() const
{
    return isChecked() ? ValueChecked : ValueUnchecked;
}

void TQxDBCheckBox::SetValue(const QVariant& value)
{
    const bool on = IsCheckedValue(value);
    m_showing = true;
    setChecked(on);
    m_showing = false;
    if (!DataSource())
        m_freeValue = Value();
    else if (Link().Editing())
        Link().SetFieldValue(Value());
    emit ValueChanged(Value());
}

void TQxDBCheckBox::OnClicked(bool)
{
    if (m_showing)
        return;
    if (!RunValidate(this)) {
        ShowField(); // refused: the box shows the field again
        return;
    }
    if (DataSource())
        Link().SetFieldValue(Value());
    else
        m_freeValue = Value();
    emit ValueChanged(Value());
}

} // namespace Qx
