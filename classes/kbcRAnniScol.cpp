#include "classes/kbcRAnniScol.h"

#include "classes/kbcUFrameKit.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDataSetActions.h"

namespace Qx::Kbc {

TfrkbcAnniScol::TfrkbcAnniScol(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frkbcAnniScolastici"));
    KbcColumns(grFrame(), {{"sAnsAnnoDesc", "Anno scolastico", 98}, {"dAnsInizio", "Data inizio", 84}, {"dAnsFine", "Data fine", 85}});
    KbcEdit(this, "xdesAnsAnnoDesc", "sAnsAnnoDesc", QStringLiteral("Anno scolastico"))->SetReadOnly(true);
    m_start = KbcDate(this, "xddStart", "dAnsInizio", QStringLiteral("Data inizio"));
    m_end = KbcDate(this, "xddEnd", "dAnsFine", QStringLiteral("Data fine"));
    for (TQxDBDateEdit* e : {m_start, m_end})
        e->OnValidate = [this](QObject* sender, bool& valid, QString& message) { xddDateValidate(sender, valid, message); };
    SetActionVisible(xacInsert(), false);
    xacInsert()->SetLocked(true);
    SetActionVisible(xacDelete(), false);
    xacDelete()->SetLocked(true);
    ShowGridPage();
}

void TfrkbcAnniScol::xddDateValidate(QObject* sender, bool& valid, QString& message)
{
    const bool isEnd = sender == m_end;
    const QDate date = (isEnd ? m_end : m_start)->Date();
    const TQxQueryCollection* ds = MainDataSet();
    const int expected = (ds ? ds->FieldValue(QStringLiteral("iAnsValore")).toInt() : 0) + (isEnd ? 1 : 0);
    valid = date.isNull() || date.year() == expected;
    if (!valid)
        message = QStringLiteral("La data di %1 anno scolastico dev'essere interna all'anno %2.")
                      .arg(isEnd ? QStringLiteral("fine") : QStringLiteral("inizio"))
                      .arg(expected);
}

} // namespace Qx::Kbc
