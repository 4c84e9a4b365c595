#include "classes/kbcRPianiStudio.h"

#include "classes/kbcMDataSets.h"
#include "classes/kbcUClone.h"
#include "classes/kbcUFrameKit.h"
#include "classes/kbcUHelpConst.h"
#include "classes/kbcUQueryText.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxToolBar.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace Qx::Kbc {

TfrkbcPianiStudio::TfrkbcPianiStudio(QWidget* parent)
    : TfrQxDBRWGrid(parent), m_clone(new QAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("D&uplica"), this))
{
    setObjectName(QStringLiteral("frkbcPianiStudio"));
    KbcColumns(grFrame(), {{"sPstLDesc", "Descrizione", 259}, {"sPstSDesc", "Sigla", 106}, {"iPstTotOreSett", "Totale ore settimanali", 140}});
    KbcEdit(this, "xdesPstLDesc", "sPstLDesc", QStringLiteral("&Descrizione"));
    KbcEdit(this, "xdesPstSDesc", "sPstSDesc", QStringLiteral("&Sigla"));
    KbcLookup(this, "xdliIndId", "iIndId", QStringLiteral("&Indirizzo"), QStringLiteral("iIndId"), QStringLiteral("sIndLDesc"), kLkpIndirizzi);
    m_clone->setObjectName(QStringLiteral("acClonePst"));
    m_clone->setToolTip(QStringLiteral("Duplica piano di studio"));
    m_clone->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_clone->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_clone);
    xoaMain()->AddSeparator();
    xoaMain()->AddButton(m_clone);
    RecordMenu()->addSeparator();
    RecordMenu()->addAction(m_clone);
    alFrame()->Add(m_clone);
    alFrame()->SetOnUpdate(m_clone, [this] { m_clone->setEnabled(acClonePstUpdate()); });
    connect(m_clone, &QAction::triggered, this, [this] { QxGuard([this] { acClonePstExecute(); }); });
    connect(xdsMain(), &TQxDataSource::DataChanged, this, [this] { QxGuard([this] { xdsMainDataChange(); }); });
    ShowGridPage();
}

bool TfrkbcPianiStudio::acClonePstUpdate() const
{
    const TQxQueryCollection* ds = MainDataSet();
    return ds && ds->Active() && ds->State() == dsBrowse && !ds->IsEmpty() && ds->Connection()
        && ds->Connection()->AccessProfile(QxRight::ReportChange);
}

void TfrkbcPianiStudio::acClonePstExecute()
{
    TQxQueryCollection* ds = MainDataSet();
    if (!acClonePstUpdate())
        return;
    if (QxMessageDlg(QStringLiteral("Confermi la duplicazione ?"), mtConfirmation, mbYesNo, kbcHelpConfirm) != mrYes)
        return;
    const int id = KbcClonePst(*ds->Connection(), ds->FieldValue(QStringLiteral("iPstId")).toInt());
    ds->Refresh();
    if (id > 0)
        ds->Locate(QStringLiteral("iPstId"), id);
}

void TfrkbcPianiStudio::xdsMainDataChange()
{
    TdmkbcDataSets* dm = dmkbcDataSets();
    const TQxQueryCollection* ds = MainDataSet();
    if (!dm || !ds || !ds->Active() || ds->State() == dsInsert)
        return;
    KbcFollow(dm->xqcPianiMaterie, QStringLiteral("iPstId"), ds->IsEmpty() ? QVariant() : ds->FieldValue(QStringLiteral("iPstId")));
}

} // namespace Qx::Kbc
