#include "framework/forms/TQxFieldLink.h"

#include "framework/QxExceptions.h"

#include <QSqlField>

namespace Qx {

TQxFieldLink::TQxFieldLink(QObject* parent) : QObject(parent) {}

void TQxFieldLink::SetDataSource(TQxDataSource* source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &TQxDataSource::StateChanged, this, &TQxFieldLink::OnStateChanged);
        connect(m_source, &QObject::destroyed, this, &TQxFieldLink::OnStateChanged);
    }
    OnStateChanged();
}

void TQxFieldLink::SetDataField(const QString& field)
{
    m_field = field;
    OnStateChanged();
}

void TQxFieldLink::AttachDataSet()
{
    TQxQueryCollection* ds = DataSet();
    if (ds == m_dataSet)
        return;
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = ds;
    if (!ds)
        return;
    connect(ds, &TQxQueryCollection::AfterScroll, this, &TQxFieldLink::DataChanged);
    connect(ds, &TQxQueryCollection::RowsReset, this, &TQxFieldLink::DataChanged);
    connect(ds, &TQxQueryCollection::AfterOpen, this, &TQxFieldLink::OnStateChanged);
    connect(ds, &TQxQueryCollection::AfterClose, this, &TQxFieldLink::OnStateChanged);
    connect(ds, &TQxQueryCollection::FieldChanged, this, &TQxFieldLink::OnFieldChanged);
}

void TQxFieldLink::OnStateChanged()
{
    AttachDataSet();
    emit EditingChanged(Editing(), State() == dsInsert);
    emit DataChanged();
}

void TQxFieldLink::OnFieldChanged(const QString& name)
{
    if (!m_writing && name.compare(m_field, Qt::CaseInsensitive) == 0)
        emit DataChanged();
}

bool TQxFieldLink::Active() const
{
    TQxQueryCollection* ds = DataSet();
    return ds && ds->Active();
}

bool TQxFieldLink::HasField() const
{
    return Active() && !m_field.isEmpty() && DataSet()->HasField(m_field);
}

bool TQxFieldLink::Editing() const
{
    return HasField() && State() != dsBrowse && m_source->CanModify();
}

QVariant TQxFieldLink::FieldValue() const
{
    return HasField() ? DataSet()->FieldValue(m_field) : QVariant();
}

void TQxFieldLink::SetFieldValue(const QVariant& value)
{
    if (!Editing())
        throw EQxInternalError(QStringLiteral("Il campo \"%1\" non è in modifica").arg(m_field));
    // The control already shows what it writes: no echo back to it.
    m_writing = true;
    try {
        DataSet()->SetFieldValue(m_field, value);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

int TQxFieldLink::FieldLength() const
{
    if (!HasField())
        return 0;
    const QSqlField f = DataSet()->Record().field(DataSet()->FieldIndex(m_field));
    if (f.metaType().id() != QMetaType::QString || f.length() <= 0)
        return 0;
    // The driver gives bytes; the suite's databases are UTF8 (4 bytes a character).
    return f.length() % 4 == 0 ? f.length() / 4 : f.length();
}

} // namespace Qx
