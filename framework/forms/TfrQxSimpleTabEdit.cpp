#include "framework/forms/TfrQxSimpleTabEdit.h"

#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBNumericEdit.h"

#include <QFormLayout>

namespace Qx {

TQxSimpleTabProp& TQxSimpleTabProps::Add()
{
    m_items.append(TQxSimpleTabProp());
    return m_items.last();
}

TQxSimpleTabProp& TQxSimpleTabProps::Add(const QString& field, const QString& caption, int dataType, qint64 size)
{
    TQxSimpleTabProp& p = Add();
    p.FieldName = field;
    p.Caption = caption;
    p.DataType = dataType;
    p.Size = size;
    return p;
}

TfrQxSimpleTabEdit::TfrQxSimpleTabEdit(QWidget* parent)
    : TfrQxDBRWGrid(parent), m_data(std::make_unique<TQxQueryCollection>())
{
    setObjectName(QStringLiteral("frQxSimpleTabEdit"));
    m_data->setObjectName(QStringLiteral("xqcSimpleTab"));
    m_data->AutoBuildSQL = true;
    m_data->PacketRecords = 50;
    SetDataSet(m_data.get());
}

TfrQxSimpleTabEdit::~TfrQxSimpleTabEdit()
{
    ClearControls();
    SetDataSet(nullptr);
}

void TfrQxSimpleTabEdit::SetCommandText(const QString& sql)
{
    m_data->SetCommandText(sql);
}

void TfrQxSimpleTabEdit::ClearControls()
{
    while (DetailLayout()->rowCount() > 0)
        DetailLayout()->removeRow(0);
    m_controls.clear();
}

QWidget* TfrQxSimpleTabEdit::ControlOf(const QString& field) const
{
    for (QWidget* w : m_controls)
        if (auto* c = dynamic_cast<IQxDBControl*>(w); c && c->DataField().compare(field, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void TfrQxSimpleTabEdit::Execute()
{
    m_data->Close();
    ClearControls();
    grFrame()->ClearColumns();
    for (int i = 0; i < m_props.Count(); ++i) {
        TQxSimpleTabProp& p = m_props[i];
        const qint64 size = p.Size > 0 ? p.Size : 50;
        const int width = int(std::clamp<qint64>(size * (p.DataType == sttInteger ? 1 : 3), 40, 300));
        grFrame()->AddColumn(p.FieldName, p.Caption, width);
        QWidget* control = nullptr;
        if (p.DataType == sttInteger) {
            auto* e = new TQxDBNumericEdit;
            e->SetDataSource(xdsMain());
            e->SetDataField(p.FieldName);
            e->setMaximumWidth(120);
            control = e;
        } else {
            auto* e = new TQxDBEdit;
            e->SetCharCase(ecUpperCase);
            e->SetDataSource(xdsMain());
            e->SetDataField(p.FieldName);
            if (size < 32767)
                e->setMaxLength(int(size));
            e->setMaximumWidth(int(std::clamp<qint64>(size * 8 + 16, 80, 480)));
            control = e;
        }
        control->setObjectName(QStringLiteral("xde") + p.FieldName);
        AddDetailField(p.Caption, control);
        m_controls.append(control);
        if (p.OnCreateCtrl)
            p.OnCreateCtrl(control);
    }
    m_data->Open();
}

} // namespace Qx
