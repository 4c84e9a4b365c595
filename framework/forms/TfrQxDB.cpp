#include "framework/forms/TfrQxDB.h"

#include "framework/TQxDataSource.h"

namespace Qx {

TfrQxDB::TfrQxDB(QWidget* parent) : TfrQxVuoto(parent)
{
    setObjectName(QStringLiteral("frQxDB"));
    m_main = new TQxDataSource(this);
    m_main->setObjectName(QStringLiteral("xdsMain"));
}

TQxQueryCollection* TfrQxDB::MainDataSet() const
{
    return m_main->DataSet();
}

void TfrQxDB::SetDataSet(TQxQueryCollection* dataSet)
{
    m_main->SetDataSet(dataSet);
}

QList<TQxDataSource*> TfrQxDB::DataSources() const
{
    QList<TQxDataSource*> out{m_main};
    for (TQxDataSource* s : findChildren<TQxDataSource*>(Qt::FindDirectChildrenOnly))
        if (s != m_main)
            out.append(s);
    return out;
}

TQxDataSource* TfrQxDB::SourceInEdit() const
{
    for (TQxDataSource* s : DataSources())
        if (s->State() != dsBrowse)
            return s;
    return nullptr;
}

void TfrQxDB::OpenDatasets()
{
    if (TQxQueryCollection* ds = MainDataSet(); ds && !ds->Active())
        ds->Open();
}

void TfrQxDB::FrameEnter()
{
    TfrQxVuoto::FrameEnter();
    RefreshActionListList();
}

} // namespace Qx
