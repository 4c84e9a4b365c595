// components_clone: cloning the components of 300 classes (10 subjects, 3
// components each) into the next year's session through the module's clone
// (one transaction, class by class, with the outcome of each), against the
// same procedure called directly for each class in one transaction. Every
// round starts from a target session without components (untimed).
//
// components_tree: the class -> subject -> component tree of that session
// built by the module's frame and painted fully expanded, against the same
// query run directly into a QStandardItemModel shown in a QTreeView,
// expanded and painted the same way.

#include "base/QxEngineFolders.h"
#include "bench/QxBenchPersons.h"
#include "bench/QxBenchRatio.h"
#include "framework/QxDbUtils.h"
#include "sessions/kbfRClsMatCmp.h"
#include "sessions/kbfUClsMatCmp.h"

#include <QApplication>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>

using namespace Qx;
using namespace Qx::Bench;

namespace {

constexpr int kClasses = 300;
constexpr int kSubjects = 10;
constexpr int kComponents = 3;

void exec(QSqlQuery& q, const QString& sql, const QVariantList& values = {})
{
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Two years, 300 classes in each (their counterparts in the second), both
// in a session of their year, and the components of the first session.
void fillSchool(QSqlDatabase& db)
{
    db.transaction();
    QSqlQuery q(db);
    exec(q, QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE) VALUES"
                           " (900, 2026, DATE '2026-09-01', DATE '2027-08-31')"));
    exec(q, QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE) VALUES"
                           " (901, 2027, DATE '2027-09-01', DATE '2028-08-31')"));
    exec(q, QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC) VALUES (1, 'PIANO')"));
    for (int m = 1; m <= kSubjects; ++m) {
        exec(q, QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC) VALUES (?, ?)"), {m, QStringLiteral("MATERIA %1").arg(m)});
        exec(q, QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (?, ?, ?)"), {m, m, m});
        exec(q, QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE) VALUES (?, 1, ?, ?)"), {m, m, m});
    }
    for (int c = 1; c <= kComponents; ++c) {
        exec(q, QStringLiteral("INSERT INTO TCMP_COMPONENTI (ICMPID, SCMPLDESC) VALUES (?, ?)"), {c, QStringLiteral("COMPONENTE %1").arg(c)});
        exec(q, QStringLiteral("INSERT INTO TCMPSCA (ICMPSCAID, ICMPID, ISCAID, ICMPSCAORDINE) VALUES (?, ?, 1, ?)"), {c, c, c});
    }
    exec(q, QStringLiteral("INSERT INTO TSES_SESSIONE (ISESID, SSESDESC) VALUES (1, 'PRIMO QUADRIMESTRE')"));
    for (int s = 1; s <= 2; ++s)
        exec(q, QStringLiteral("INSERT INTO TANSSESDWG (IANSSESDWGID, IANSID, IDWGID, ISESID, ISFIID, IANSSESDWGORDINE)"
                               " VALUES (?, ?, 10, 1, 1, 1)"),
             {s, 899 + s});
    int key = 1;
    for (int i = 0; i < kClasses; ++i) {
        const int site = 1 + i / 78, course = 1 + (i / 26) % 3, section = 1 + i % 26;
        for (int year = 0; year < 2; ++year) {
            const int cls = year * 1000 + i + 1;
            exec(q, QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, IDWGID, ICLSORDINE, DSTART)"
                                   " VALUES (?, ?, ?, 1, ?, 10, ?, ?)"),
                 {cls, course + year, section, site, i + 1, QDate(2026 + year, 9, 1)});
            exec(q, QStringLiteral("INSERT INTO TCLSPST (ICLSPSTID, IPSTID, ICLSID) VALUES (?, 1, ?)"), {cls, cls});
            exec(q, QStringLiteral("INSERT INTO TCLSSES (ICLSSESID, IANSSESDWGID, ICLSID) VALUES (?, ?, ?)"), {cls, year + 1, cls});
        }
        for (int m = 1; m <= kSubjects; ++m) {
            const int clsSesMat = (i + 1) * 100 + m;
            exec(q, QStringLiteral("INSERT INTO TCLSSESMAT (ICLSSESMATID, IMATRMAID, ICLSSESID) VALUES (?, ?, ?)"), {clsSesMat, m, i + 1});
            for (int c = 1; c <= kComponents; ++c)
                exec(q, QStringLiteral("INSERT INTO TCLSMATCMP (ICLSMATCMPID, ICLSSESMATID, ICMPSCAID) VALUES (?, ?, ?)"),
                     {key++, clsSesMat, c});
        }
    }
    // the counters go past the keys written here
    exec(q, QStringLiteral("EXECUTE PROCEDURE PYSETID('TCLSMATCMP', ?)"), {key});
    exec(q, QStringLiteral("EXECUTE PROCEDURE PYSETID('TCLSSESMAT', ?)"), {(kClasses + 1) * 100 + kSubjects});
    db.commit();
}

TQxSQLConnection& school()
{
    return benchDatabase(QStringLiteral("sessions"), 2, fillSchool);
}

void emptyTarget()
{
    QSqlQuery q(school().Database());
    exec(q, QStringLiteral("DELETE FROM TCLSMATCMP WHERE ICLSSESMATID IN (SELECT M.ICLSSESMATID FROM TCLSSESMAT M"
                           " JOIN TCLSSES S ON S.ICLSSESID = M.ICLSSESID WHERE S.IANSSESDWGID = 2)"));
    exec(q, QStringLiteral("DELETE FROM TCLSSESMAT WHERE ICLSSESID IN (SELECT ICLSSESID FROM TCLSSES WHERE IANSSESDWGID = 2)"));
}

double cloneSubject()
{
    const Kbf::TKbfItems classes = Kbf::LoadClassiSessione(&school(), 1);
    return QxElapsedMs([&] {
        const Kbf::TKbfCloneResult r = Kbf::CloneClsMatCmp(&school(), 1, 2, classes);
        if (r.cloned != kClasses)
            qFatal("cloned %d classes", r.cloned);
    });
}

double cloneBaseline()
{
    QVector<int> classes;
    for (int i = 1; i <= kClasses; ++i)
        classes.append(i);
    return QxElapsedMs([&] {
        QSqlDatabase db = school().Database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT P.iNewClsId FROM PKbf_ClonClsMatCmp(?, 1, 2) P"));
        for (int cls : classes) {
            q.bindValue(0, cls);
            if (!q.exec() || !q.next())
                qFatal("%s", qPrintable(q.lastError().text()));
        }
        db.commit();
    });
}

constexpr int kWidth = 1000, kHeight = 700;

double treeSubject()
{
    Kbf::TfrkbfClsMatCmp frame;
    frame.resize(kWidth, kHeight);
    frame.show();
    frame.SetSelectediAnsSesDwgId(2);
    QApplication::processEvents();
    return QxElapsedMs([&] {
        frame.BuildTree();
        frame.tvMatCmp()->expandAll();
        frame.tvMatCmp()->viewport()->repaint();
    });
}

double treeBaseline()
{
    QTreeView view;
    view.resize(kWidth / 3, kHeight);
    view.setHeaderHidden(true);
    view.show();
    QApplication::processEvents();
    return QxElapsedMs([&] {
        QStandardItemModel model;
        QSqlQuery q(school().Database());
        q.setForwardOnly(true);
        if (!q.exec(Kbf::TreeSelect(2, false)))
            qFatal("%s", qPrintable(q.lastError().text()));
        QStandardItem* cls = nullptr;
        QStandardItem* mat = nullptr;
        QVariant lastCls, lastMat;
        while (q.next()) {
            if (!cls || q.value(0) != lastCls) {
                cls = new QStandardItem(q.value(1).toString());
                model.appendRow(cls);
                lastCls = q.value(0);
                mat = nullptr;
            }
            if (!mat || q.value(2) != lastMat) {
                mat = new QStandardItem(q.value(3).toString());
                cls->appendRow(mat);
                lastMat = q.value(2);
            }
            mat->appendRow(new QStandardItem(q.value(5).toString()));
        }
        view.setModel(&model);
        view.expandAll();
        view.viewport()->repaint();
        view.setModel(nullptr);
    });
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    school();
    QxRatioPlan clone;
    clone.minRounds = 5;
    clone.maxRounds = 11;
    QxPrintRatio("components_clone", QxMeasureRatio(cloneBaseline, cloneSubject, clone, emptyTarget));
    emptyTarget();
    Kbf::CloneClsMatCmp(&school(), 1, 2, Kbf::LoadClassiSessione(&school(), 1));
    QxPrintRatio("components_tree", QxMeasureRatio(treeBaseline, treeSubject));
    return 0;
}
