#include "holidays/fecFTabFeste.h"

#include "activations/QxMainForms.h"
#include "framework/QxUtils.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDBGrid.h"
#include "holidays/fecMPkgAtt.h"
#include "holidays/fecRFeste.h"
#include "holidays/fecUSelect.h"

#include <QLabel>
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
      m_xqcRic(new TQxQueryCollection(this)), m_xqcNoRic(new TQxQueryCollection(this))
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
    EnsureCreated();
}

void TfmTabFeste::Configure(TQxQueryCollection* c, const QString& select, int ricorrente)
{
    c->PacketRecords = 25;
    c->AutoBuildSQL = false;
    c->SetCommandText(select);
    c->OnFetchRow = [](const TQxQueryCollection& dataSet, QVector<QVariant>& row) { OnCalendarGetData(dataSet, row); };
    // dDate and iDay are the select's copies of the date: the saved row
    // shows those of the new one.
    const auto beforeSave = [](TQxQueryCollection& dataSet) {
        const QVariant date = dataSet.FieldValue(QStringLiteral("DFECDATA"));
        dataSet.SetFieldValue(QStringLiteral("dDate"), date);
        if (dataSet.HasField(QStringLiteral("iDay")))
            dataSet.SetFieldValue(QStringLiteral("iDay"), date.isNull() ? QVariant() : QVariant(date.toDate().day()));
        OnCalendarGetData(dataSet);
    };
    c->QxBeforeInsert = beforeSave;
    c->QxBeforeUpdate = beforeSave;
    c->SQLInsert.Clear();
    c->SQLUpdate.Clear();
    c->SQLDelete.Clear();
    c->SQLInsert.Add().SetSQL(QStringLiteral("INSERT INTO TFEC_FESTECAL (IFECID, DFECDATA, IFECRICORRENTE, SFECDESC)"
                                             " VALUES (:QXGENID, :DFECDATA, :IFECRICORRENTE, :SFECDESC)"));
    c->SQLUpdate.Add().SetSQL(QStringLiteral("UPDATE TFEC_FESTECAL SET DFECDATA = :DFECDATA, IFECRICORRENTE = :IFECRICORRENTE,"
                                             " SFECDESC = :SFECDESC WHERE IFECID = :QXCURRID"));
    // A holiday always stays in the list it was entered in.
    c->QxBeforeExec = [ricorrente](TQxQueryProp& prop, bool, bool&) {
        if (prop.TableName == QLatin1String("TFEC_FESTECAL") && (prop.Kind == skInsert || prop.Kind == skUpdate))
            prop.FieldValue->SetValByNames(QStringLiteral("IFECRICORRENTE"), ricorrente);
    };
    // Counts remembered before the change would be stale.
    connect(c, &TQxQueryCollection::AfterPost, this, [] {
        if (TdmPkgAtt* dm = dmPkgAtt())
            dm->InvalidaConteggio();
    });
}

void TfmTabFeste::FormCreate()
{
    m_pages->setCurrentIndex(0);
    Configure(m_xqcRic, FecSelectRicorrenti(), 1);
    Configure(m_xqcNoRic, FecSelectNonRicorrenti(), 0);
    m_ric->SetDataSet(m_xqcRic);
    m_noric->SetDataSet(m_xqcNoRic);
    TQxDBGrid* g = m_ric->grFrame();
    g->ClearColumns();
    g->AddColumn(QStringLiteral("iDay"), QStringLiteral("Giorno"), 60);
    g->AddColumn(QStringLiteral("sMonth"), QStringLiteral("Mese"), 100);
    g->AddColumn(QStringLiteral("SFECDESC"), QStringLiteral("Descrizione"), 300);
    g = m_noric->grFrame();
    g->ClearColumns();
    g->AddColumn(QStringLiteral("DFECDATA"), QStringLiteral("Data"), 80);
    g->AddColumn(QStringLiteral("sDayOfWeek"), QStringLiteral("Giorno"), 100);
    g->AddColumn(QStringLiteral("SFECDESC"), QStringLiteral("Descrizione"), 300);
    m_xqcRic->Open();
    m_xqcNoRic->Open();
}

} // namespace Qx::Fec
