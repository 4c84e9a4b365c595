// The command line's export over a real embedded Firebird database.

#include "engine/report/QxReportCommand.h"
#include "engine/report/QxReportEngine.h"
#include "engine/report/tests/QxReportTestData.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qx;
using namespace Qx::Test;

namespace {

class QxReportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("scuola.fdb"));
        QString script = QStringLiteral("CREATE DATABASE '%1' DEFAULT CHARACTER SET UTF8;\n"
                                        "CREATE TABLE TALU (SCLASSE VARCHAR(4), SCOGNOME VARCHAR(40), SNOME VARCHAR(40), "
                                        "DNASCITA DATE, SNOTE VARCHAR(200), LRIPETENTE SMALLINT, NMEDIA DOUBLE PRECISION);\n")
                             .arg(m_path);
        for (int i = 0; i < 45; ++i)
            script += QStringLiteral("INSERT INTO TALU VALUES ('%1', 'Carità%2', 'Niccolò', '2010-03-%3', NULL, 0, 7);\n")
                          .arg(i < 25 ? QStringLiteral("1A") : QStringLiteral("2B"))
                          .arg(i)
                          .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        script += QStringLiteral("COMMIT;\n");
        QProcess isql;
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
        isql.write(script.toUtf8());
        isql.closeWriteChannel();
        ASSERT_TRUE(isql.waitForFinished(60000));
        ASSERT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("report_cli"));
        m_db.setDatabaseName(m_path);
        m_db.setUserName(QStringLiteral("SYSDBA"));
        m_db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        ASSERT_TRUE(m_db.open());
    }
    void TearDown() override
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("report_cli"));
    }
    int Run(const QStringList& args, QString& out, QString& err)
    {
        QTextStream o(&out), e(&err);
        return QxReportExportCommand(args, m_db, o, e);
    }

    QTemporaryDir m_dir;
    QString m_path;
    QSqlDatabase m_db;
};

} // namespace

// Picture exports are made at the resolution asked for; a resolution out of
// range is refused before anything is written.
TEST_F(QxReportCommand, PictureResolutionIsChosenOnTheCommandLine)
{
    const struct {
        const char* dpi;
        int width; // of an A4 page, in pixels; 0: refused
    } cases[] = {{"50", 413}, {"150", 1240}, {"10", 0}, {"5000", 0}, {"alto", 0}};
    for (const auto& c : cases) {
        const QString png = m_dir.filePath(QStringLiteral("lettera-%1.png").arg(QLatin1String(c.dpi)));
        QString out, err;
        const int rc = Run({QStringLiteral("--file"), SamplePath("letter.frf"), QStringLiteral("--format"), QStringLiteral("png"),
                            QStringLiteral("--out"), png, QStringLiteral("--dpi"), QString::fromLatin1(c.dpi),
                            QStringLiteral("--dataset"),
                            QStringLiteral("Destinatari=SELECT FIRST 1 1 AS \"iId\", SCLASSE AS \"sClasse\", SNOME AS \"sNome\""
                                           " FROM TALU")},
                           out, err);
        if (c.width == 0) {
            EXPECT_EQ(rc, 2) << c.dpi;
            EXPECT_TRUE(err.contains(QStringLiteral("--dpi"))) << err.toStdString();
            EXPECT_FALSE(QFile::exists(png));
            continue;
        }
        ASSERT_EQ(rc, 0) << c.dpi << err.toStdString();
        const QStringList written = QDir(m_dir.path()).entryList({QStringLiteral("lettera-%1*.png").arg(QLatin1String(c.dpi))});
        ASSERT_FALSE(written.isEmpty()) << c.dpi;
        EXPECT_EQ(QImage(m_dir.filePath(written.first())).width(), c.width) << c.dpi;
    }
}

// Without rows a report that prints nothing when empty writes no file, and
// says so, instead of a PDF of one blank page.
TEST_F(QxReportCommand, AReportWithoutPagesWritesNoFile)
{
    TQxReport list;
    list.LoadFromFile(SamplePath("classlist.frf"));
    for (TQxReportBand& band : list.Definition().Pages[0].Bands)
        if (band.Kind == TQxBandKind::MasterData)
            band.PrintIfEmpty = false;
    const QString definition = m_dir.filePath(QStringLiteral("vuoto.frf"));
    list.SaveToFile(definition);
    const QString pdf = m_dir.filePath(QStringLiteral("vuoto.pdf"));
    QString out, err;
    const int rc = Run({QStringLiteral("--file"), definition, QStringLiteral("--format"), QStringLiteral("pdf"),
                        QStringLiteral("--out"), pdf, QStringLiteral("--dataset"),
                        QStringLiteral("Alunni=SELECT SCLASSE AS \"sClasse\", SCOGNOME AS \"sCognome\", SNOME AS \"sNome\", "
                                       "DNASCITA AS \"dNascita\", SNOTE AS \"sNote\", LRIPETENTE AS \"lRipetente\", "
                                       "NMEDIA AS \"nMedia\" FROM TALU WHERE SCLASSE = 'ZZ'")},
                       out, err);
    EXPECT_EQ(rc, 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("nessun file scritto"))) << out.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(QxReportCommand, ExportsSampleOverSqlDataSets)
{
    const QString pdf = m_dir.filePath(QStringLiteral("classi.pdf"));
    QString out, err;
    const int rc = Run({QStringLiteral("report"), QStringLiteral("export"), QStringLiteral("--file"), SamplePath("classlist.frf"),
                        QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"), pdf,
                        QStringLiteral("--dataset"),
                        QStringLiteral("Alunni=SELECT SCLASSE AS \"sClasse\", SCOGNOME AS \"sCognome\", SNOME AS \"sNome\", "
                                       "DNASCITA AS \"dNascita\", SNOTE AS \"sNote\", LRIPETENTE AS \"lRipetente\", "
                                       "NMEDIA AS \"nMedia\" FROM TALU ORDER BY SCLASSE, SCOGNOME"),
                        QStringLiteral("--var"), QStringLiteral("Scuola=Istituto «Pascoli»")},
                       out, err);
    ASSERT_EQ(rc, 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("Report esportato: ")));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Elenco alunni – Istituto «Pascoli»")));
    EXPECT_TRUE(text.contains(QStringLiteral("Carità0 Niccolò")));
    EXPECT_TRUE(text.contains(QStringLiteral("Alunni nella classe 1A: 25")));
    EXPECT_TRUE(text.contains(QStringLiteral("Alunni nella classe 2B: 20")));
    EXPECT_TRUE(text.contains(QStringLiteral("Totale alunni: 45")));
}

TEST_F(QxReportCommand, RefusesBadCommandLinesAndReportsFailures)
{
    const QString sample = SamplePath("classlist.frf");
    const QString target = m_dir.filePath(QStringLiteral("x.pdf"));
    const std::vector<std::tuple<QStringList, int, const char*>> cases = {
        {{QStringLiteral("export"), QStringLiteral("--file"), sample}, 2, "obbligatorie"},
        {{QStringLiteral("--file"), sample, QStringLiteral("--format"), QStringLiteral("doc"), QStringLiteral("--out"), target},
         2, "Formato di esportazione sconosciuto"},
        {{QStringLiteral("--file"), sample, QStringLiteral("--bogus"), QStringLiteral("1")}, 2, "Opzione sconosciuta"},
        {{QStringLiteral("--file"), sample, QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"), target,
          QStringLiteral("--dataset"), QStringLiteral("senza uguale")},
         2, "atteso NOME=VALORE"},
        {{QStringLiteral("--file"), m_dir.filePath(QStringLiteral("manca.frf")), QStringLiteral("--format"), QStringLiteral("pdf"),
          QStringLiteral("--out"), target},
         1, "Impossibile aprire il file report"},
        {{QStringLiteral("--file"), sample, QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"), target},
         1, "Dati \"Alunni\" della banda \"Dati\" non trovati"},
        {{QStringLiteral("--file"), sample, QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"), target,
          QStringLiteral("--dataset"), QStringLiteral("Alunni=SELECT * FROM NON_ESISTE")},
         1, "Errore nell'apertura dei dati del report"},
    };
    for (const auto& [args, code, message] : cases) {
        QString out, err;
        EXPECT_EQ(Run(args, out, err), code) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(message))) << err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(QxReportCommand, DataSetsOnlyReadAndStopAtTheRowLimit)
{
    const QString target = m_dir.filePath(QStringLiteral("x.txt"));
    const auto run = [&](const QString& sql, const QStringList& more = {}) {
        QString out, err;
        const int rc = Run(QStringList{QStringLiteral("--file"), SamplePath("classlist.frf"), QStringLiteral("--format"),
                                       QStringLiteral("txt"), QStringLiteral("--out"), target, QStringLiteral("--dataset"),
                                       QStringLiteral("Alunni=") + sql} +
                               more,
                           out, err);
        return std::make_pair(rc, err);
    };
    // Anything the engine does not call a select is refused before it runs;
    // a select that would write fails in its read-only transaction.
    for (const char* sql : {"UPDATE TALU SET SCOGNOME = 'X'", "DELETE FROM TALU", "DROP TABLE TALU", "COMMIT",
                            "CREATE SEQUENCE S1", "EXECUTE BLOCK AS BEGIN DELETE FROM TALU; END",
                            "UPDATE TALU SET SCOGNOME = 'X' WHERE SCOGNOME = 'Carità0' RETURNING SCOGNOME",
                            "INSERT INTO TALU (SCOGNOME) VALUES ('Y') RETURNING SCOGNOME",
                            "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN DELETE FROM TALU; N = 1; SUSPEND; END",
                            "SELECT * FROM TALU WHERE SCOGNOME = ?"}) {
        const auto [rc, err] = run(QString::fromUtf8(sql));
        EXPECT_EQ(rc, 1) << sql;
        EXPECT_TRUE(err.contains(QStringLiteral("Errore nell'apertura dei dati del report"))) << err.toStdString();
    }
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN SCOGNOME = 'X' THEN 1 ELSE 0 END) FROM TALU")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 45);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_FALSE(QFile::exists(target));

    const QString all = QStringLiteral("SELECT SCLASSE AS \"sClasse\", SCOGNOME AS \"sCognome\", SNOME AS \"sNome\", "
                                       "DNASCITA AS \"dNascita\", SNOTE AS \"sNote\", LRIPETENTE AS \"lRipetente\", "
                                       "NMEDIA AS \"nMedia\" FROM TALU ORDER BY SCLASSE, SCOGNOME");
    const auto [limited, why] = run(all, {QStringLiteral("--max-rows"), QStringLiteral("44")});
    EXPECT_EQ(limited, 1);
    EXPECT_TRUE(why.contains(QStringLiteral("più di 44 righe"))) << why.toStdString();
    EXPECT_EQ(run(all, {QStringLiteral("--max-rows"), QStringLiteral("45")}).first, 0);
    EXPECT_EQ(run(all, {QStringLiteral("--max-rows"), QStringLiteral("0")}).first, 2);
}
