// The person registry's save rules and the batch fiscal-code computation
// against the same statements run directly through prepared QSqlQuery on
// the same embedded database.

#include "bench/QxBenchPersons.h"
#include "bench/QxBenchRatio.h"
#include "base/QxEngineFolders.h"
#include "db/QxMigrator.h"
#include "framework/QxGlobalValues.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "persons/data/kbaDDB.h"
#include "personsupport/kbbUCodiceFiscale.h"
#include "personsupport/kbbUNomi.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qx;

namespace {

constexpr int kBatch = 100000;
constexpr int kBatchBase = 7000000;
constexpr int kSaves = 300;
constexpr int kRoma = 18347;
const QDate kBirth(2012, 3, 15);

void fillBatchPersons(QSqlDatabase& db);

TQxSQLConnection& connection()
{
    return Qx::Bench::benchDatabase(QStringLiteral("registry"), 1, fillBatchPersons);
}

QSqlQuery prepared(const QString& sql)
{
    QSqlQuery q(connection().Database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q;
}

void run(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
}

QString registrySelect()
{
    return QStringLiteral(
        "SELECT DISTINCT ANA.iAnaId, ANA.sAnaCognome, ANA.sAnaNome, ANA.dAnaNascita, ANA.sAnaCodFiscale, ANA.iIOCtrlCode, "
        "ANA.sAnaCognomeNomeIdx, ANA.iSrpcID, ANA.iSrpcID AS iSrpcIDCom, ANA.iSrpcID AS iSrpcIDSta, ANACAG.iAnaCagId, "
        "ANACAG.sAnaCagCode, CAG.iCagId, SEX.sSexSDesc, ANASTC.iAnaStcId, ANASTC.iStcSexId, ANA.iVomID, ANA.ISEXID, "
        "ANA.LANACONSPRIVACY, ANA.SANAPWPERT FROM TANA_ANAGRAFICHE ANA INNER JOIN TANACAG ANACAG ON ANACAG.iAnaId = "
        "ANA.iAnaId INNER JOIN TCAG_ANACATEG CAG ON CAG.iCagId = ANACAG.iCagId LEFT JOIN TANASTC ANASTC ON ANASTC.iAnaId = "
        "ANA.iAnaId LEFT JOIN TSTCSEX STCSEX ON STCSEX.iStcSexId = ANASTC.iStcSexId LEFT JOIN TSEX_SESSO SEX ON SEX.iSexId "
        "= ANA.iSexId WHERE (ANA.dDelete IS NULL)");
}

int g_serial = 0;

QString nameOf(int n)
{
    QString s;
    for (int i = 0; i < 6; ++i, n /= 26)
        s.prepend(QChar(u'A' + n % 26));
    return s;
}

// ---------------------------------------------------------------- person_save

double personSaveSubject()
{
    TdmModAnaDB dm;
    dm.SetConnessione(&connection());
    TAnaFilter f;
    f.Categoria = afi_CAG_Alunni;
    f.QuerySelect = registrySelect();
    f.QueryWhere = QStringLiteral(" AND (ANACAG.iCagId = 1) AND (ANA.iAnaId < 0)");
    dm.AnaFilterPush(f);
    TQxQueryCollection& list = *dm.xqcAnaBase();
    list.Open();
    return Qx::Bench::QxElapsedMs([&] {
        for (int i = 0; i < kSaves; ++i) {
            list.Append();
            list.SetFieldValue(QStringLiteral("SANACOGNOME"), QStringLiteral("SOGGETTO"));
            list.SetFieldValue(QStringLiteral("SANANOME"), nameOf(++g_serial));
            list.SetFieldValue(QStringLiteral("DANANASCITA"), kBirth);
            list.SetFieldValue(QStringLiteral("ISEXID"), 1);
            list.SetFieldValue(QStringLiteral("ISRPCIDCOM"), kRoma);
            list.Post();
        }
    });
}

// The statements and look-ups of one save, written out by hand.
double personSaveBaseline()
{
    QSqlDatabase& db = connection().Database();
    return Qx::Bench::QxElapsedMs([&] {
        for (int i = 0; i < kSaves; ++i) {
            const QString name = nameOf(++g_serial);
            // Statements prepared inside the transaction run in it.
            db.transaction();
            // The duplicate check binds its values and compares them exactly, as the rule does.
            QSqlQuery dup = prepared(QStringLiteral(
                "SELECT ana.ianaid, ana.sanacognome, ana.sananome, ana.dananascita, ana.isrpcid, srpc.ssrpccodcata, com.scomdesc FROM "
                "tana_anagrafiche ana LEFT JOIN tsrpc srpc ON srpc.isrpcid = ana.isrpcid LEFT JOIN tcom_comuni com ON com.icomid = "
                "srpc.icomid WHERE (ana.sanacognome = ?) AND (ana.sananome = ?) AND (ana.dananascita = ?)"));
            dup.bindValue(0, QStringLiteral("SOGGETTO"));
            dup.bindValue(1, name);
            dup.bindValue(2, kBirth);
            QSqlQuery place = prepared(QStringLiteral(
                "SELECT TSRPC.isrpcid, TSRPC.istaid, TSRPC.dstart, TSRPC.dend, TCOM_COMUNI.scomdesc, TPRO_PROVINCE.sprosigla, "
                "stacom.scomstadesc sComProv, nullcom.scomstadesc sComune FROM TSRPC LEFT JOIN TPRO_PROVINCE ON TPRO_PROVINCE.iproid = "
                "TSRPC.iproid LEFT JOIN TSTA_STATI ON TSTA_STATI.istaid = TSRPC.istaid LEFT JOIN TCOM_COMUNI ON TCOM_COMUNI.icomid = "
                "TSRPC.icomid, pqxl_comsta(TSTA_STATI.sstaldesc, TPRO_PROVINCE.sprosigla, TCOM_COMUNI.scomdesc) stacom, "
                "pqxl_comsta(TSTA_STATI.sstaldesc, null, TCOM_COMUNI.scomdesc) nullcom WHERE (tsrpc.ddelete IS NULL) AND "
                "(tsrpc.isrpcid = ?)"));
            QSqlQuery clock = prepared(QStringLiteral("SELECT current_timestamp AS ServerDate FROM TSex_Sesso WHERE iSexID = 1"));
            QSqlQuery key = prepared(QStringLiteral("SELECT L_ICNTID FROM PYSETGETID(?, NULL)"));
            QSqlQuery old = prepared(QStringLiteral("SELECT ISTCOLDID FROM TSTCSEX WHERE ISTCSEXID = ?"));
            QSqlQuery counterpart = prepared(
                QStringLiteral("SELECT FIRST 1 ISTCSEXID FROM TSTCSEX WHERE ISEXID = ? AND ISTCOLDID IN (?, ?) ORDER BY ISTCSEXID"));
            QSqlQuery insAna = prepared(QStringLiteral(
                "INSERT INTO TANA_ANAGRAFICHE (iAnaId, sAnaCognome, sAnaNome, dAnaNascita, iSrpcId, sAnaCodFiscale, iVomID, "
                "iIOCtrlCode, sAnaCognomeNomeIdx, iSexID, lAnaConsPrivacy, SANAPWPERT, dModified) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?)"));
            QSqlQuery insCag = prepared(QStringLiteral("INSERT INTO TANACAG (iAnaCagId, sAnaCagCode, iAnaId, iCagId) VALUES (?, ?, ?, ?)"));
            QSqlQuery insStc = prepared(QStringLiteral("INSERT INTO TANASTC (iAnaStcId, iAnaId, iStcSexId) VALUES (?, ?, ?)"));
            run(dup);
            dup.next();
            place.bindValue(0, kRoma);
            run(place);
            place.next();
            const QVariant shown = place.value(2); // read as the rule reads it
            (void)shown;
            run(clock);
            clock.next();
            const auto nextKey = [&](const QString& table) {
                key.bindValue(0, table);
                run(key);
                key.next();
                return key.value(0).toInt();
            };
            const int id = nextKey(QStringLiteral("TANA_ANAGRAFICHE"));
            const QVariant values[] = {id, QStringLiteral("SOGGETTO"), name, kBirth, kRoma, QVariant(QMetaType::fromType<QString>()),
                                       1, int(ccioAna(u"SOGGETTO", name, kBirth)), AnaCognomeNomeIdx(u"SOGGETTO", name), 1, 0,
                                       QVariant(QMetaType::fromType<QString>()), clock.value(0)};
            for (int v = 0; v < 13; ++v)
                insAna.bindValue(v, values[v]);
            run(insAna);
            insCag.bindValue(0, nextKey(QStringLiteral("TANACAG")));
            insCag.bindValue(1, QVariant(QMetaType::fromType<QString>()));
            insCag.bindValue(2, id);
            insCag.bindValue(3, 1);
            run(insCag);
            old.bindValue(0, 14);
            run(old);
            old.next();
            counterpart.bindValue(0, 1);
            counterpart.bindValue(1, old.value(0));
            counterpart.bindValue(2, old.value(0).toInt() + 1);
            run(counterpart);
            counterpart.next();
            insStc.bindValue(0, nextKey(QStringLiteral("TANASTC")));
            insStc.bindValue(1, id);
            insStc.bindValue(2, counterpart.value(0));
            run(insStc);
            db.commit();
        }
    });
}

// -------------------------------------------------------------- cf_fill_batch

void fillBatchPersons(QSqlDatabase& db)
{
    db.transaction();
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, DANANASCITA, ISRPCID, "
                                            "ISEXID, IVOMID) VALUES (?, ?, ?, ?, ?, ?, 1)"));
    for (int i = 1; i <= kBatch; ++i) {
        ins.bindValue(0, kBatchBase + i);
        ins.bindValue(1, QStringLiteral("COGNOME") + nameOf(i % 997));
        ins.bindValue(2, nameOf(i));
        ins.bindValue(3, QDate(1960, 1, 1).addDays(i % 15000));
        ins.bindValue(4, i % 3 == 0 ? 19718 : kRoma);
        ins.bindValue(5, 1 + i % 2);
        if (!ins.exec())
            qFatal("%s", qPrintable(ins.lastError().text()));
    }
    db.commit();
}

void clearCodes()
{
    QSqlQuery q = prepared(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = NULL WHERE IANAID > %1").arg(kBatchBase));
    run(q);
    // Read every row once so that the old versions are collected here, not
    // by whichever run comes next.
    QSqlQuery sweep = prepared(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE"));
    run(sweep);
    sweep.next();
}

const QString kBatchSelect = QStringLiteral(
    "SELECT ANA.iAnaId, ANA.sAnaCognome, ANA.sAnaNome, ANA.dAnaNascita, ANA.sAnaCodFiscale, ANA.iSrpcID, SEX.sSexSDesc FROM "
    "TANA_ANAGRAFICHE ANA LEFT JOIN TSEX_SESSO SEX ON SEX.iSexId = ANA.iSexId WHERE (ANA.dDelete IS NULL)");
const QString kBatchWhere = QStringLiteral(" AND (ANA.iAnaId > 7000000) AND (COALESCE(TRIM(ANA.sAnaCodFiscale), '') = '') "
                                           "ORDER BY ANA.iAnaId");

double cfFillSubject()
{
    return Qx::Bench::QxElapsedMs([] {
        TdmModAnaDB dm;
        dm.SetConnessione(&connection());
        TAnaFilter f;
        f.QuerySelect = kBatchSelect;
        f.QueryWhere = kBatchWhere;
        dm.AnaFilterPush(f);
        dm.xqcAnaBase()->PacketRecords = -1;
        dm.xqcAnaBase()->Open();
        if (dm.CalcolaCodiceFiscaleGruppo(nullptr) < 0)
            qFatal("cf_fill_batch: failed");
    });
}

double cfFillBaseline()
{
    QSqlDatabase& db = connection().Database();
    return Qx::Bench::QxElapsedMs([&] {
        QSqlQuery rows = prepared(kBatchSelect + kBatchWhere);
        run(rows);
        db.transaction();
        QSqlQuery cata = prepared(QStringLiteral("SELECT ssrpccodcata FROM tsrpc WHERE isrpcid = ?"));
        QSqlQuery update = prepared(QStringLiteral("UPDATE TAna_Anagrafiche SET sAnaCodFiscale = ? WHERE iAnaID = ?"));
        QHash<int, QString> codes;
        while (rows.next()) {
            const int place = rows.value(5).toInt();
            auto found = codes.find(place);
            if (found == codes.end()) {
                cata.bindValue(0, place);
                run(cata);
                found = codes.insert(place, cata.next() ? cata.value(0).toString() : QString());
            }
            const QString sex = rows.value(6).toString();
            const TCfComputation cf = ComputeCodiceFiscale(rows.value(1).toString(), rows.value(2).toString(),
                                                           sex.isEmpty() ? QChar() : sex.at(0), rows.value(3).toDate(), *found);
            if (!cf.ok())
                continue;
            update.bindValue(0, cf.code);
            update.bindValue(1, rows.value(0));
            run(update);
        }
        db.commit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    Qx::QxPrepareEngine();
    QCoreApplication app(argc, argv);
    connection();
    KbaPackageLoad();
    // Names never seen in this database, so no save meets a duplicate.
    QSqlQuery seen = prepared(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE"));
    run(seen);
    g_serial = seen.next() ? seen.value(0).toInt() + 1000 : 0;
    namespace B = Qx::Bench;
    // Every save starts from the database as it was copied.
    const auto removeSaved = [] { B::removeSavedPersons(connection().Database(), QStringLiteral("SANACOGNOME = 'SOGGETTO'")); };
    B::QxPrintRatio("person_save", B::QxMeasureRatio(personSaveBaseline, personSaveSubject, {}, removeSaved));
    B::QxRatioPlan batch;
    batch.minRounds = 5;
    batch.maxRounds = 11;
    B::QxPrintRatio("cf_fill_batch", B::QxMeasureRatio(cfFillBaseline, cfFillSubject, batch, clearCodes));
    return 0;
}
