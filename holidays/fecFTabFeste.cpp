#include "holidays/fecFTabFeste.h"

#include "activations/QxMainForms.h"
#include "framework/QxUtils.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxActionList.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxToolBar.h"
#include "holidays/fecFPeriodo.h"
#include "holidays/fecMPkgAtt.h"
#include "holidays/fecRFeste.h"
#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "holidays/fecUconst.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Qx::Fec {

namespace {

QWidget* page(const QString& title, const QString& note, QWidget* frame)
{
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    auto* header = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(title, note.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"))));
    header->setWordWrap(true);
    header->setObjectName(QStringLiteral("paHeader"));
    layout->addWidget(header);
    layout->addWidget(frame, 1);
    return w;
}

} // namespace

void TfmTabFeste::OnCalendarGetData(const TQxQueryCollection& dataSet, QVector<QVariant>& row)
{
    const int date = dataSet.FieldIndex(QStringLiteral("dDate"));
    if (date < 0 || date >= row.size())
        return;
    const QDate d = row.at(date).toDate();
    if (!d.isValid())
        return;
    const auto put = [&](const char* name, const QString& text) {
        const int i = dataSet.FieldIndex(QLatin1String(name));
        if (i >= 0 && i < row.size())
            row[i] = text;
    };
    const QString weekday = QxNomeGiorno(d.dayOfWeek());
    put("sDayOfWeek", weekday);
    put("sNumDayOfWeek", QString::number(d.day()) + QLatin1Char(' ') + weekday);
    put("sMonth", QxNomeMese(d.month()));
}

void TfmTabFeste::OnCalendarGetData(TQxQueryCollection& dataSet)
{
    QVector<QVariant> row;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        row.append(dataSet.FieldValue(i));
    OnCalendarGetData(std::as_const(dataSet), row);
    for (int i = 0; i < row.size(); ++i)
        if (row.at(i) != dataSet.FieldValue(i))
            dataSet.SetFieldValue(i, row.at(i));
}

TfmTabFeste::TfmTabFeste(QWidget* parent)
    : TfmQxChildDB(parent), m_pages(new QTabWidget), m_ric(new TfrFestRic), m_noric(new TfrFestNoric),
      m_xqcRic(new TQxQueryCollection(this)), m_xqcNoRic(new TQxQueryCollection(this)),
      m_periodo(new QAction(QStringLiteral("&Periodo..."), m_noric))
{
    setObjectName(QStringLiteral("fmTabFeste"));
    setWindowTitle(QStringLiteral("Tabella delle festività"));
    setWindowState(Qt::WindowMaximized);
    QxSetFormStyle(this, fsMDIChild);
    m_pages->setObjectName(QStringLiteral("pcTypes"));
    m_ric->setObjectName(QStringLiteral("frFestRicX"));
    m_noric->setObjectName(QStringLiteral("frFestNoricX"));
    m_pages->addTab(page(QStringLiteral("FESTIVITA' RICORRENTI"),
                         QStringLiteral("Si tratta delle festività che si ripetono ogni anno nello stesso giorno e mese.\n"
                                        "(ad esempio il Santo Patrono)"),
                         m_ric),
                    QStringLiteral("Ricorrenti"));
    m_pages->addTab(page(QStringLiteral("FESTIVITA' NON RICORRENTI"),
                         QStringLiteral("Si tratta delle festività che NON si ripetono ogni anno nello stesso giorno e mese "
                                        "oppure di festività \"una-tantum\".\n"
                                        "N.B. Non inserire qui la festività del \"lunedì dell'angelo\" in quanto viene sempre "
                                        "calcolata automaticamente."),
                         m_noric),
                    QStringLiteral("Non ricorrenti"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    m_xqcRic->setObjectName(QStringLiteral("xqcRic"));
    m_xqcNoRic->setObjectName(QStringLiteral("xqcNoRic"));
    m_periodo->setObjectName(QStringLiteral("acPeriodo"));
    m_periodo->setToolTip(QStringLiteral("Inserisce un periodo di festività (ad esempio le vacanze di Natale)"));
    m_periodo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_periodo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_noric->addAction(m_periodo);
    m_noric->xoaMain()->AddSeparator();
    m_noric->xoaMain()->AddButton(m_periodo);
    m_noric->RecordMenu()->addSeparator();
    m_noric->RecordMenu()->addAction(m_periodo);
    m_noric->alFrame()->Add(m_periodo);
    m_noric->alFrame()->SetOnUpdate(m_periodo, [this] {
        m_periodo->setEnabled(m_xqcNoRic->Active() && m_xqcNoRic->State() == dsBrowse);
    });
    connect(m_periodo, &QAction::triggered, this, [this] { QxGuard([this] { acPeriodoExecute(); }); });
    EnsureCreated();
}

namespace {

bool locked(const TQxQueryCollection& c)
{
    return c.FieldValue(QStringLiteral("ILOCKED")).toInt() == 1;
}

// The checks of a holiday before it is saved: a description is required; a
// day that is a holiday already is saved only when the user confirms it.
void checkBeforeSave(TQxQueryCollection& c, int ricorrente)
{
    if (c.State() == dsEdit && locked(c))
        throw EQxError(KFecFestaBloccata());
    if (c.FieldValue(QStringLiteral("SFECDESC")).toString().trimmed().isEmpty())
        throw EQxError(QStringLiteral("Manca la descrizione della festività."));
    const QDate date = c.FieldValue(QStringLiteral("DFECDATA")).toDate();
    if (c.State() == dsEdit && date == c.OldValue(QStringLiteral("DFECDATA")).toDate())
        return;
    const QVariant other = TdmPkgAtt::FestaStessaData(c.Connection(), date, ricorrente, c.FieldValue(QStringLiteral("IFECID")));
    if (other.isNull())
        return;
    const QString day = ricorrente == 1 ? QString::number(date.day()) + QLatin1Char(' ') + QxNomeMese(date.month())
                                        : date.toString(QStringLiteral("dd/MM/yyyy"));
    if (QxMessageDlg(QStringLiteral("Il %1 è già la festività \"%2\".\nSalvare comunque la nuova festività?").arg(day, other.toString()),
                     mtWarning, mbYesNo)
        != mrYes)
        throw EQxAbort();
}

} // namespace

void TfmTabFeste::Configure(TQxQueryCollection* c, int ricorrente)
{
    c->PacketRecords = 25;
    c->AutoBuildSQL = false;
    TdmPkgAtt::PreparaFeste(*c, ricorrente);
    c->OnFetchRow = [](const TQxQueryCollection& dataSet, QVector<QVariant>& row) { OnCalendarGetData(dataSet, row); };
    // dDate and iDay are the select's copies of the date: the saved row
    // shows those of the new one.
    const auto beforeSave = [ricorrente](TQxQueryCollection& dataSet) {
        checkBeforeSave(dataSet, ricorrente);
        const QVariant date = dataSet.FieldValue(QStringLiteral("DFECDATA"));
        dataSet.SetFieldValue(QStringLiteral("dDate"), date);
        if (dataSet.HasField(QStringLiteral("iDay")))
            dataSet.SetFieldValue(QStringLiteral("iDay"), date.isNull() ? QVariant() : QVariant(date.toDate().day()));
        OnCalendarGetData(dataSet);
    };
    c->QxBeforeInsert = beforeSave;
    c->QxBeforeUpdate = beforeSave;
    c->QxBeforeDelete = [](TQxQueryCollection& dataSet) {
        if (locked(dataSet))
            throw EQxError(KFecFestaBloccata());
    };
    // The list stays in date order: a saved row goes to its place.
    const auto afterSave = [](TQxQueryCollection& dataSet) { dataSet.Refresh(); };
    c->QxAfterInsert = afterSave;
    c->QxAfterUpdate = afterSave;
    // Counts remembered before the change would be stale.
    const auto forget = [] {
        if (TdmPkgAtt* dm = dmPkgAtt())
            dm->InvalidaConteggio();
    };
    connect(c, &TQxQueryCollection::AfterPost, this, forget);
    connect(c, &TQxQueryCollection::AfterDelete, this, forget);
}

void TfmTabFeste::acPeriodoExecute()
{
    TfmFestPeriodo dialog(m_xqcNoRic->Connection(), this);
    if (dialog.ShowModal() != mrOk)
        return;
    m_xqcNoRic->Refresh();
    // The list shows where the period begins.
    m_xqcNoRic->FetchAll();
    const int date = m_xqcNoRic->FieldIndex(QStringLiteral("DFECDATA"));
    for (int i = 0; i < m_xqcNoRic->RecordCount(); ++i)
        if (m_xqcNoRic->ValueAt(i, date).toDate() >= dialog.xddDal()->Date()) {
            m_xqcNoRic->SetRecNo(i);
            break;
        }
    if (TdmPkgAtt* dm = dmPkgAtt())
        dm->InvalidaConteggio();
    QxMessageDlg(dialog.Created() == 0 ? QStringLiteral("Tutti i giorni del periodo sono già festivi: nessuna festività inserita.")
                                       : QStringLiteral("Festività inserite: %1.").arg(dialog.Created()),
                 mtInformation, mbOk);
}

void TfmTabFeste::FormCreate()
{
    m_pages->setCurrentIndex(0);
    Configure(m_xqcRic, 1);
    Configure(m_xqcNoRic, 0);
    m_ric->SetDataSet(m_xqcRic);
    m_noric->SetDataSet(m_xqcNoRic);
    TQxDBGrid* g = m_ric->grFrame();
    g->ClearColumns();
    g->AddColumn(QStringLiteral("iDay"), QStringLiteral("Giorno"), 60);
    g->AddColumn(QStringLiteral("sMonth"), QStringLiteral("Mese"), 100);
    g->AddColumn(QStringLiteral("SFECDESC"), QStringLiteral("Descrizione"), 300);
    g->AddColumn(QStringLiteral("sAnni"), QStringLiteral("Anni"), 90);
    // The description takes the width the window gives it.
    g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    g = m_noric->grFrame();
    g->ClearColumns();
    g->AddColumn(QStringLiteral("DFECDATA"), QStringLiteral("Data"), 80);
    g->AddColumn(QStringLiteral("sDayOfWeek"), QStringLiteral("Giorno"), 100);
    g->AddColumn(QStringLiteral("SFECDESC"), QStringLiteral("Descrizione"), 300);
    g->horizontalHeader()->setStretchLastSection(true);
    m_xqcRic->Open();
    m_xqcNoRic->Open();
}

} // namespace Qx::Fec
