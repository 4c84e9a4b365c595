#include "holidays/fecRFeste.h"

#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "holidays/fecUconst.h"

namespace Qx::Fec {

TfrFestNoric::TfrFestNoric(QWidget* parent) : TfrQxDBRWGrid(parent), m_data(new TQxDBDateEdit), m_desc(new TQxDBEdit)
{
    setObjectName(QStringLiteral("frFestNoric"));
    m_data->setObjectName(QStringLiteral("xddData"));
    m_data->SetDataSource(xdsMain());
    m_data->SetDataField(QStringLiteral("DFECDATA"));
    m_desc->setObjectName(QStringLiteral("xdeDesc"));
    m_desc->SetDataSource(xdsMain());
    m_desc->SetDataField(QStringLiteral("SFECDESC"));
    AddDetailField(QStringLiteral("Data"), m_data);
    AddDetailField(QStringLiteral("Descrizione"), m_desc);
    // The supplied national holidays (locked rows) are read-only: only the
    // office's own can be changed or deleted.
    const auto ownRow = [this] {
        const TQxQueryCollection* ds = MainDataSet();
        return ds && ds->FieldValue(QStringLiteral("ILOCKED")).toInt() != 1;
    };
    xacEdit()->OnUpdate = ownRow;
    xacDelete()->OnUpdate = ownRow;
    ShowGridPage();
}

TfrFestRic::TfrFestRic(QWidget* parent) : TfrFestNoric(parent)
{
    setObjectName(QStringLiteral("frFestRic"));
    xddData()->SetDefaultValue(K_DATE_1GEN2001);
    xddData()->OnValidate = [this](QObject* sender, bool& valid, QString& message) { xddDataValidate(sender, valid, message); };
}

void TfrFestRic::xddDataValidate(QObject*, bool& valid, QString& message)
{
    const QDate date = xddData()->Date();
    valid = date.isNull() || (date >= K_DATE_1GEN2001 && date <= K_DATE_31DIC2001);
    if (!valid)
        message = KFecDataRicorrente();
}

} // namespace Qx::Fec
