// class_clone: 300 classes, each with its plan and twelve teachers, cloned
// into the next school year through the cloning wizard (filling its class
// list, then OK: confirmation and run; the preview shown between the two is
// a run of its own, untimed), against the same procedure called
// for each class directly in one transaction, after the same untimed trial
// run. Each run starts with the target year empty again (its clones
// removed, untimed).
//
// classes_open: the classes form opened on a year with 300 classes, with
// its plan and subject frames, until painted, against the same three
// queries run directly into three QTableViews of the same size, painted.

#include "bench/QxBenchPersons.h"
#include "bench/QxBenchRatio.h"
#include "base/QxEngineFolders.h"
#include "classes/kbcFClassi.h"
#include "classes/kbcFClassiClone.h"
#include "classes/kbcMDataSets.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxNames.h"
#include "framework/QxScriptedMessages.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "institute/QxDemoData.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QRegularExpression>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

using namespace Qx;
using namespace Qx::Bench;

namespace {

constexpr int kClasses = 300;
constexpr int kSubjects = 12;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;

QxDemoSchool g_school;
int g_nextYearId = 0;

void exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// The demo school's institute and years, with 300 classes in the current
// year on its first site, one plan of twelve subjects and a teacher each.
TQxSQLConnection& classesDatabase()
{
    TQxSQLConnection& c = benchDatabase(QStringLiteral("classes300"), 2, [](QSqlDatabase&) {});
    static bool filled = false;
    if (filled)
        return c;
    filled = true;
    g_school = QxFillDemoSchool(c);
    QSqlDatabase& db = c.Database();
    db.transaction();
    for (const char* counter : {"GCNT_TCLS_CLASSI", "GCNT_TCLSPST", "GCNT_TCLSMATANA", "GCNT_TPST_PIANISTUDIO", "GCNT_TMATRMAPST"})
        exec(db, QStringLiteral("EXECUTE PROCEDURE PYSETGENID('%1', 1000000)").arg(QLatin1String(counter)));
    exec(db, QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC) VALUES (1, 'ORDINARIO')"));
    // 5 course years x 26 sections x 3 courses: every class its own
    exec(db, QStringLiteral("INSERT INTO TIND_INDIRIZZO (IINDID, SINDLDESC) VALUES (1000001, 'MUSICALE')"));
    exec(db, QStringLiteral("INSERT INTO TIND_INDIRIZZO (IINDID, SINDLDESC) VALUES (1000002, 'SPORTIVO')"));
    for (int m = 1; m <= kSubjects; ++m) {
        exec(db, QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC) VALUES (?, ?)"), {m, QStringLiteral("MATERIA %1").arg(m)});
        exec(db, QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (?, ?, ?)"), {m, m, m});
        exec(db, QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE, IOANID) VALUES (?, 1, ?, ?, 2)"),
             {m, m, m});
    }
    QSqlQuery siteQuery(db);
    siteQuery.exec(QStringLiteral("SELECT MIN(IDWGSEDID) FROM TDWGSED WHERE IDWGID = %1").arg(g_school.instituteDwgId));
    siteQuery.next();
    const QVariant dwgSed = siteQuery.value(0);
    const QDate start(g_school.schoolYear, 9, 1), end(g_school.schoolYear + 1, 8, 31);
    int key = 0;
    for (int k = 1; k <= kClasses; ++k) {
        exec(db, QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, ICLSORDINE, IDWGID, DSTART, DEND)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {k, 1 + (k - 1) % 5, 1 + ((k - 1) / 5) % 26, (k - 1) / 130 == 0 ? 1 : 1000000 + (k - 1) / 130, dwgSed, k,
                  g_school.instituteDwgId, start, end});
        exec(db, QStringLiteral("INSERT INTO TCLSPST (ICLSPSTID, IPSTID, ICLSID, DSTART, DEND) VALUES (?, 1, ?, ?, ?)"), {k, k, start, end});
        for (int m = 1; m <= kSubjects; ++m)
            exec(db, QStringLiteral("INSERT INTO TCLSMATANA (ICLSMATANAID, IMATID, ICLSID, IANAID, DSTART, DEND, ICLSMATANAORE)"
                                    " VALUES (?, ?, ?, ?, ?, ?, 2)"),
                 {++key, m, k, 100 + m, start, end});
    }
    db.commit();
    QSqlQuery next(db);
    next.exec(QStringLiteral("SELECT IANSID FROM TANS_ANNISCOLAST WHERE IANSVALORE = %1").arg(g_school.schoolYear + 1));
    next.next();
    g_nextYearId = next.value(0).toInt();
    xgvmGlobalVar().SetValues(QString(QxGlobalName::DwgId), g_school.instituteDwgId);
    xgvmGlobalVar().SetValues(QString(QxGlobalName::AnsId), g_school.schoolYearId);
    return c;
}

// The target year emptied again, its old versions collected.
void removeClones()
{
    QSqlDatabase& db = classesDatabase().Database();
    db.transaction();
    const QString later = QStringLiteral(" WHERE DSTART > DATE '%1-12-31'").arg(g_school.schoolYear);
    exec(db, QStringLiteral("DELETE FROM TCLSMATANA") + later);
    exec(db, QStringLiteral("DELETE FROM TCLSPST") + later);
    exec(db, QStringLiteral("DELETE FROM TCLS_CLASSI") + later);
    db.commit();
    db.transaction();
    for (const char* t : {"TCLSMATANA", "TCLSPST", "TCLS_CLASSI"})
        exec(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
    db.commit();
}

Kbc::TdmkbcDataSets& dataSets()
{
    static Kbc::TdmkbcDataSets* dm = [] {
        auto* d = new Kbc::TdmkbcDataSets;
        d->SetSQLConnection(&classesDatabase());
        Kbc::SetDmkbcDataSets(d);
        return d;
    }();
    return *dm;
}

void openClassesOfYear()
{
    TQxQueryCollection* classes = dataSets().xqcClassi;
    classes->Close();
    classes->Params().ParamByName(QStringLiteral("iDwgId")).SetValue(g_school.instituteDwgId);
    classes->Params().ParamByName(QStringLiteral("iAnsId")).SetValue(g_school.schoolYearId);
    classes->Open();
}

double cloneThroughWizard()
{
    openClassesOfYear();
    QxScriptedMessagesScope messages;
    Kbc::TfmkbcClassiClone dialog(&classesDatabase());
    dialog.SetDataSetClassi(dataSets().xqcClassi);
    dialog.SetYears({{QStringLiteral("next"), g_nextYearId}}, 0);
    dialog.cbBackup()->setChecked(false);
    // the preview the user reads before OK is not timed: it is a run of its own
    const double fill = QxElapsedMs([&] { dialog.FillclSelectClassi(); });
    dialog.GoToStep(Kbc::TfmkbcClassiClone::tsPreview);
    messages->expect(QStringLiteral("Confermi la duplicazione ?"), mrYes);
    const double run = QxElapsedMs([&] { dialog.done(QDialog::Accepted); });
    if (dialog.Report().Count(Kbc::TKbcCloneOutcome::Cloned) != kClasses)
        qFatal("the wizard cloned %d classes", dialog.Report().Count(Kbc::TKbcCloneOutcome::Cloned));
    return fill + run;
}

double cloneDirectly()
{
    openClassesOfYear();
    QSqlDatabase& db = classesDatabase().Database();
    const auto cloneAll = [&](bool keep) {
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("EXECUTE PROCEDURE PKBC_CLONECLASSE(?, ?)"));
        for (int k = 1; k <= kClasses; ++k) {
            q.bindValue(0, g_nextYearId);
            q.bindValue(1, k);
            if (!q.exec() || !q.next() || q.value(0).toInt() <= 0)
                qFatal("direct clone of %d: %s (%s)", k, qPrintable(q.lastError().text()), qPrintable(q.value(0).toString()));
        }
        if (keep)
            db.commit();
        else
            db.rollback();
    };
    // the same untimed trial run as the wizard's preview, so both start as warm
    cloneAll(false);
    return QxElapsedMs([&] { cloneAll(true); });
}

// The form, new, shown and painted with its detail frames.
double openForm()
{
    dataSets().xqcClassi->Close();
    return QxElapsedMs([&] {
        Kbc::TfmkbcClassi form;
        form.resize(kWidth, kHeight);
        form.show();
        QApplication::processEvents();
        form.repaint();
        if (dataSets().xqcClassi->RecordCount() != kClasses || !dataSets().xqcClassiPianiMaterieRO->Active())
            qFatal("the classes form shows %d classes", dataSets().xqcClassi->RecordCount());
        form.close();
        dataSets().xqcClassiPianiMaterieRO->Close();
        dataSets().xqcClassiPiani->Close();
        dataSets().xqcClassi->Close();
    });
}

QStandardItemModel* read(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    auto* model = new QStandardItemModel;
    model->setColumnCount(q.record().count());
    while (q.next()) {
        QList<QStandardItem*> row;
        for (int i = 0; i < q.record().count(); ++i)
            row.append(new QStandardItem(q.value(i).toString()));
        model->appendRow(row);
    }
    return model;
}

// The same three selects the form's data sets run, with their parameters
// positional, into plain views of the same layout.
double openViews()
{
    QSqlDatabase& db = classesDatabase().Database();
    const auto positional = [](QString sql) {
        static const QRegularExpression param(QStringLiteral(":[A-Za-z_]+"));
        return sql.replace(param, QStringLiteral("?"));
    };
    const QString classes = positional(dataSets().xqcClassi->CommandText());
    const QString plans = positional(dataSets().xqcClassiPiani->CommandText());
    const QString subjects = positional(dataSets().xqcClassiPianiMaterieRO->CommandText());
    return QxElapsedMs([&] {
        QWidget w;
        w.resize(kWidth, kHeight);
        auto* layout = new QVBoxLayout(&w);
        auto* split = new QSplitter(Qt::Vertical);
        auto* bottom = new QSplitter(Qt::Horizontal);
        std::unique_ptr<QStandardItemModel> m1(read(db, classes, {g_school.instituteDwgId, g_school.schoolYearId}));
        const int firstClass = m1->item(0, 0)->text().toInt();
        std::unique_ptr<QStandardItemModel> m2(read(db, plans, {firstClass}));
        const int firstPlan = m2->item(0, 1)->text().toInt();
        std::unique_ptr<QStandardItemModel> m3(read(db, subjects, {firstPlan}));
        for (const auto& [model, parent] : std::initializer_list<std::pair<QStandardItemModel*, QSplitter*>>{{m1.get(), split}, {m2.get(), bottom},
                                                                                                          {m3.get(), bottom}}) {
            auto* view = new QTableView;
            view->setModel(model);
            parent->addWidget(view);
        }
        split->addWidget(bottom);
        layout->addWidget(split);
        w.show();
        QApplication::processEvents();
        w.repaint();
        if (m1->rowCount() != kClasses)
            qFatal("the views show %d classes", m1->rowCount());
    });
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    classesDatabase();
    dataSets();
    QxRatioPlan clone;
    clone.minRounds = 7;
    clone.maxRounds = 15;
    QxPrintRatio("class_clone", QxMeasureRatio(cloneDirectly, cloneThroughWizard, clone, removeClones));
    QxRatioPlan open;
    open.minRounds = 9;
    open.maxRounds = 25;
    QxPrintRatio("classes_open", QxMeasureRatio(openViews, openForm, open));
    return 0;
}
