// First start on an empty database and the current context.

#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "institute/QxInstitute.h"
#include "testsupport/QxDbTest.h"

#include <functional>

namespace Qx {
namespace {

class QxFirstStartTest : public Test::QxDbTest {};

// What the checks require, for the year 2024/2025.
QxFirstStartData Minimal(const QString& istituto, const QString& sede)
{
    QxFirstStartData d;
    d.istitutoBreve = d.istitutoEsteso = istituto;
    d.codiceMecc = QStringLiteral("RMIC81200A");
    d.sedeNome = sede;
    d.annoScolastico = 2024;
    return d;
}

TEST_F(QxFirstStartTest, CreatesInstituteSiteAndYear)
{
    ASSERT_TRUE(QxNeedsFirstStart(Conn()));
    QxFirstStartData data = Minimal(QStringLiteral("IC ROSSINI"), QStringLiteral("SEDE CENTRALE"));
    data.istitutoEsteso = QStringLiteral("ISTITUTO COMPRENSIVO G. ROSSINI");
    data.codiceMecc = QStringLiteral("rmic81200a");
    data.sedeIndirizzo = QStringLiteral("VIA ROMA 1");
    QxCreateFirstStart(Conn(), data);
    EXPECT_FALSE(QxNeedsFirstStart(Conn()));
    EXPECT_EQ(Count(QStringLiteral("TDWG_DATAOWNERGRP")), 2) << "the institute and its aggregate row";
    EXPECT_EQ(Count(QStringLiteral("TDWG_DATAOWNERGRP"), QStringLiteral("IDOWID IS NULL")), 1);
    EXPECT_EQ(Count(QStringLiteral("TDWGSED"), QStringLiteral("LDWGSEDMAIN = 1")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SSEDMECCOD FROM TSED_SEDI")).toString(), QStringLiteral("RMIC81200A"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DANSTARVOFINE FROM TANS_ANNISCOLAST")).toDate(), QDate(2025, 8, 31));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DANSINIZIO FROM TANS_ANNISCOLAST")).toDate(), QDate(2024, 9, 1)) << "default";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DANSFINE FROM TANS_ANNISCOLAST")).toDate(), QDate(2025, 6, 30)) << "default";
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT ICOMCAPID FROM TSED_SEDI")).isNull());

    const QxCurrentContext ctx = QxLoadCurrentContext(Conn(), QDate(2025, 3, 1));
    EXPECT_EQ(ctx.istituto, QStringLiteral("IC ROSSINI"));
    EXPECT_EQ(ctx.annoScolastico, QStringLiteral("2024/2025"));
    EXPECT_EQ(xgvmGlobalVar().GetValues(QStringLiteral("QXUP_DwgId")).toInt(), ctx.dwgId);
    EXPECT_EQ(xgvmGlobalVar().GetValues(QStringLiteral("QXUP_AnsId")).toInt(), ctx.ansId);
    EXPECT_GT(ctx.anfId, 0);
    EXPECT_EQ(xgvmGlobalVar().GetValues(QStringLiteral("QXUP_DwgAnfId")).toInt(), ctx.dwgAnfId);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IANFID FROM TDWGANF WHERE IDWGANFID = ? AND IDWGID = ?"), {ctx.dwgAnfId, ctx.dwgId}).toInt(),
              ctx.anfId);
}

TEST_F(QxFirstStartTest, RefusesMissingNamesAndWritesNothing)
{
    const QxFirstStartData good = Minimal(QStringLiteral("X"), QStringLiteral("S"));
    const std::function<void(QxFirstStartData&)> faults[] = {
        [](QxFirstStartData& d) { d.istitutoBreve.clear(); },
        [](QxFirstStartData& d) { d.sedeNome = QStringLiteral("  "); },
        [](QxFirstStartData& d) { d.codiceMecc.clear(); },
        [](QxFirstStartData& d) { d.ultimoGiorno = QDate(2025, 9, 1); },
    };
    for (const auto& fault : faults) {
        QxFirstStartData bad = good;
        fault(bad);
        EXPECT_THROW(QxCreateFirstStart(Conn(), bad), EQxError);
    }
    EXPECT_TRUE(QxNeedsFirstStart(Conn()));
    EXPECT_EQ(Count(QStringLiteral("TDOW_DATAOWNER")), 0);
}

// The routines the first start and the demo share: a second institute
// joins the financial year already there, and blank texts of a site are Null.
TEST_F(QxFirstStartTest, RoutinesShareTheYearsAndWriteBlanksAsNull)
{
    ASSERT_TRUE(Conn().StartTransaction());
    const QDate since(2024, 9, 1);
    const QxInstituteKeys first = QxAddInstitute(Conn(), {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("A1")}, since);
    const QxInstituteKeys second = QxAddInstitute(Conn(), {QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B1"), QStringLiteral("B1")}, since);
    const int anf = QxAddFinancialYear(Conn(), 2025, {first.memberDwgId, first.aggregateDwgId});
    EXPECT_EQ(QxAddFinancialYear(Conn(), 2025, {second.memberDwgId}), anf);
    QxSiteData site;
    site.code = QStringLiteral("RMIC81200A");
    site.shortName = site.longName = QStringLiteral("SEDE");
    site.phone = QStringLiteral("  ");
    const int sed = QxAddSite(Conn(), site, {second.memberDwgId}, false, since);
    Conn().Commit();

    EXPECT_EQ(Count(QStringLiteral("TANF_ANNIFINANZ")), 1);
    EXPECT_EQ(Count(QStringLiteral("TDWGANF"), QStringLiteral("IANFID = %1").arg(anf)), 3);
    EXPECT_EQ(Count(QStringLiteral("TDWG_DATAOWNERGRP"), QStringLiteral("IDOWID IS NULL")), 2);
    EXPECT_EQ(Count(QStringLiteral("TSED_SEDI"),
                    QStringLiteral("ISEDID = %1 AND SSEDINDINDIRIZZO IS NULL AND SSEDTELTELEFONO IS NULL AND SSEDFAXNO IS NULL"
                                   " AND SSEDEMLEMAIL IS NULL AND ICOMCAPID IS NULL").arg(sed)),
              1);
    EXPECT_EQ(Count(QStringLiteral("TDWGSED"), QStringLiteral("ISEDID = %1 AND LDWGSEDMAIN = 0").arg(sed)), 1);
}

TEST(QxFirstStartCheckTest, EachStepNamesTheFieldToCorrect)
{
    QxFirstStartData good = Minimal(QStringLiteral("IC VERDI"), QStringLiteral("SEDE CENTRALE"));
    good.codiceFiscale = QStringLiteral("80012345676");
    good.sedeTelefono = QStringLiteral("+39 06/123.45-67");
    good.sedeEmail = QStringLiteral("rmic81200a@istruzione.it");
    good.primoGiorno = QDate(2024, 9, 12);
    good.ultimoGiorno = QDate(2025, 6, 10);
    EXPECT_TRUE(QxCheckIstituto(good).IsEmpty());
    EXPECT_TRUE(QxCheckSede(good).IsEmpty());
    EXPECT_TRUE(QxCheckAnnoScolastico(good).IsEmpty());

    using Change = std::function<void(QxFirstStartData&)>;
    using Check = QxFirstStartProblem (*)(const QxFirstStartData&);
    struct Case {
        const char* what;
        Check check;
        Change change;
        const char* field; // empty: accepted
    };
    const Case cases[] = {
        {"no name", QxCheckIstituto, [](auto& d) { d.istitutoEsteso = QStringLiteral(" "); }, "edIstitutoEsteso"},
        {"no short name", QxCheckIstituto, [](auto& d) { d.istitutoBreve.clear(); }, "edIstitutoBreve"},
        {"short name too long", QxCheckIstituto, [](auto& d) { d.istitutoBreve = QString(61, QLatin1Char('A')); }, "edIstitutoBreve"},
        {"short ministry code", QxCheckIstituto, [](auto& d) { d.codiceMecc = QStringLiteral("RMIC812"); }, "edCodiceMecc"},
        {"ministry code of digits", QxCheckIstituto, [](auto& d) { d.codiceMecc = QStringLiteral("1234567890"); }, "edCodiceMecc"},
        {"private school code", QxCheckIstituto, [](auto& d) { d.codiceMecc = QStringLiteral("RM1A12300Q"); }, ""},
        {"fiscal code check digit", QxCheckIstituto, [](auto& d) { d.codiceFiscale = QStringLiteral("80012345677"); }, "edCodiceFiscale"},
        {"fiscal code of a person", QxCheckIstituto, [](auto& d) { d.codiceFiscale = QStringLiteral("RSSMRA80A01H501U"); }, "edCodiceFiscale"},
        {"no fiscal code", QxCheckIstituto, [](auto& d) { d.codiceFiscale.clear(); }, ""},
        {"no site name", QxCheckSede, [](auto& d) { d.sedeNome.clear(); }, "edSede"},
        {"phone with letters", QxCheckSede, [](auto& d) { d.sedeTelefono = QStringLiteral("06 ABC"); }, "edTelefono"},
        {"phone too short", QxCheckSede, [](auto& d) { d.sedeTelefono = QStringLiteral("06 12"); }, "edTelefono"},
        {"mail without domain", QxCheckSede, [](auto& d) { d.sedeEmail = QStringLiteral("segreteria@"); }, "edEmail"},
        {"mail with blank", QxCheckSede, [](auto& d) { d.sedeEmail = QStringLiteral("a b@c.it"); }, "edEmail"},
        {"address and municipality too long", QxCheckSede,
         [](auto& d) {
             d.sedeIndirizzo = QString(150, QLatin1Char('A'));
             d.comuneTesto = QString(50, QLatin1Char('B'));
         },
         "edIndirizzo"},
        {"first day in August", QxCheckAnnoScolastico, [](auto& d) { d.primoGiorno = QDate(2024, 8, 31); }, "edPrimoGiorno"},
        {"first day on 1 September", QxCheckAnnoScolastico, [](auto& d) { d.primoGiorno = QDate(2024, 9, 1); }, ""},
        {"first day next year", QxCheckAnnoScolastico, [](auto& d) { d.primoGiorno = QDate(2025, 1, 7); }, "edPrimoGiorno"},
        {"last day on 31 August", QxCheckAnnoScolastico, [](auto& d) { d.ultimoGiorno = QDate(2025, 8, 31); }, ""},
        {"last day in September", QxCheckAnnoScolastico, [](auto& d) { d.ultimoGiorno = QDate(2025, 9, 1); }, "edUltimoGiorno"},
        {"last day in the first year", QxCheckAnnoScolastico, [](auto& d) { d.ultimoGiorno = QDate(2024, 12, 31); }, "edUltimoGiorno"},
        {"defaults of another year", QxCheckAnnoScolastico,
         [](auto& d) {
             d.annoScolastico = 2030;
             d.primoGiorno = d.ultimoGiorno = QDate();
         },
         ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QxFirstStartData d = good;
        k.change(d);
        const QxFirstStartProblem p = k.check(d);
        EXPECT_EQ(p.field, QString::fromLatin1(k.field));
        EXPECT_EQ(p.IsEmpty(), *k.field == '\0') << p.message.toStdString();
    }
}

TEST(QxSchoolYearTest, BeginsOnTheFirstOfSeptember)
{
    EXPECT_EQ(QxSchoolYearOf(QDate(2024, 8, 31)), 2023);
    EXPECT_EQ(QxSchoolYearOf(QDate(2024, 9, 1)), 2024);
    EXPECT_EQ(QxSchoolYearOf(QDate(2025, 1, 15)), 2024);
}

} // namespace
} // namespace Qx
