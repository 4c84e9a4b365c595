// The registry list's select on the demo school: the same rows, in the same
// order, as the select it replaced (which sorted every row of the category
// before handing out the first), and a plan that walks the index of the
// list's order instead of sorting.

#include "framework/QxGlobalValues.h"
#include "institute/QxDemoClasses.h"
#include "institute/QxDemoData.h"
#include "persons/data/kbaKQuery.h"
#include "persons/data/kbaMAtt.h"
#include "persons/data/kbaUAnaFilterSql.h"
#include "persons/data/kbaUDemo.h"
#include "testsupport/QxDbTest.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <ibase.h>

#include <algorithm>
#include <vector>

using namespace Qx;

namespace {

// The list as it was read before: every row of the category sorted, then
// made distinct.
const char* const kFormerSelect =
    "SELECT DISTINCT ANA.iAnaId, ANA.sAnaCognome, ANA.sAnaNome, ANA.dAnaNascita, ANA.sAnaCodFiscale, ANA.iIOCtrlCode, "
    "ANA.sAnaCognomeNomeIdx, ANA.iSrpcID, ANA.iSrpcID AS iSrpcIDCom, ANA.iSrpcID AS iSrpcIDSta, SRPC.icomid, "
    "SRPC.istaid, ANACAG.iAnaCagId, ANACAG.sAnaCagCode, CAG.iCagId, CAG.sCagLDescTarvo, SEX.sSexSDesc, "
    "ANASTC.iAnaStcId, ANASTC.iStcSexId, ANA.iVomID, VOM.sVomDesc, ANA.ISEXID, ANA.LANACONSPRIVACY, ANA.SANAPWPERT, "
    "'kqb_ANA_Select' AS qid FROM TANA_ANAGRAFICHE ANA INNER JOIN TANACAG ANACAG ON ANACAG.iAnaId = ANA.iAnaId "
    "INNER JOIN TCAG_ANACATEG CAG ON CAG.iCagId = ANACAG.iCagId LEFT JOIN TVOM_VIVOMORTO VOM ON VOM.iVomID = "
    "ANA.iVomID LEFT JOIN TSRPC SRPC ON SRPC.isrpcid = ANA.isrpcid LEFT JOIN TANASTC ANASTC ON ANASTC.iAnaId = "
    "ANA.iAnaId LEFT JOIN TSTCSEX STCSEX ON STCSEX.iStcSexId = ANASTC.iStcSexId LEFT JOIN TSTCNEW STCNEW ON "
    "STCNEW.iStcNewId = STCSEX.iStcNewId LEFT JOIN TSEX_SESSO SEX ON SEX.iSexId = ANA.iSexId WHERE (ANA.dDelete IS "
    "NULL)";

// The orders of the registry grid, as its sort orders write them, and the
// index the engine walks for each (empty: it sorts).
struct TOrder {
    const char* orderBy;
    QStringList keys;
    const char* index;
};

const TOrder kOrders[] = {
    {"ANA.sAnaCognomeNomeIdx", {"SANACOGNOMENOMEIDX"}, "IX_TANA_IDX"},
    {"sAnaCognomeNomeIdx", {"SANACOGNOMENOMEIDX"}, "IX_TANA_IDX"},
    {"sAnaCognomeNomeIdx DESC", {"SANACOGNOMENOMEIDX"}, "IX_TANA_IDX_DESC"},
    {"sAnaCodFiscale", {"SANACODFISCALE"}, "IX_TANA_CODFISC"},
    {"sAnaCodFiscale DESC", {"SANACODFISCALE"}, "IX_TANA_CODFISC_DESC"},
    // Birth date follows the category, and the others are columns of joined
    // tables: the engine sorts the rows of the category.
    {"dAnaNascita, sAnaCognomeNomeIdx", {"DANANASCITA", "SANACOGNOMENOMEIDX"}, ""},
    {"dAnaNascita DESC, sAnaCognomeNomeIdx DESC", {"DANANASCITA", "SANACOGNOMENOMEIDX"}, ""},
    {"sAnaCagCode", {"SANACAGCODE"}, ""},
    {"sAnaCagCode DESC", {"SANACAGCODE"}, ""},
    {"sSexSDesc, sAnaCognomeNomeIdx", {"SSEXSDESC", "SANACOGNOMENOMEIDX"}, ""},
    {"sSexSDesc DESC, sAnaCognomeNomeIdx DESC", {"SSEXSDESC", "SANACOGNOMENOMEIDX"}, ""},
};

// Conditions of the kinds the filter wizard appends to the category's.
const char* const kConditions[] = {
    "",
    " AND (EXTRACT( YEAR FROM ANA.dAnaNascita) >= 2014 ) ",
    " AND (EXTRACT( YEAR FROM ANA.dAnaNascita) = 2015 ) ",
    " AND (ANA.sAnaCognome COLLATE UNICODE_CI_AI STARTING WITH 'ro' )  ",
    " AND (ANA.sAnaCognomeNomeIdx STARTING WITH 'MA' ) ",
    " AND (ANACAG.SANACAGCODE >= '0000000100') ",
};

const TAnaFilterCAG kCategories[] = {afi_CAG_Alunni, afi_CAG_Tutori, afi_CAG_Personale, afi_CAG_ben, afi_CAG_Altro};

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// The select of the category's filter with its order replaced.
QString newSelect(TAnaFilterCAG cag, const QString& condition, const QString& orderBy)
{
    const TAnaFilter f = KbaCategoryFilter(cag);
    const QString where = f.QueryWhere.left(f.QueryWhere.indexOf(QStringLiteral("ORDER BY")));
    return f.QuerySelect + QLatin1Char(' ') + where + condition + QStringLiteral(" ORDER BY ") + orderBy;
}

QString formerSelect(TAnaFilterCAG cag, const QString& condition, const QString& orderBy)
{
    return text(kFormerSelect) + QStringLiteral(" AND (ANACAG.iCagId = %1) ").arg(int(cag)) + condition +
           QStringLiteral(" ORDER BY ") + orderBy;
}

struct TRows {
    QStringList columns;
    std::vector<QStringList> rows;
};

// Every row, each as the texts of its values; rows whose order keys are
// equal may come in any order, so each run of them is put in one order.
TRows readAll(const QSqlDatabase& db, const QString& sql, const QStringList& keys)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    TRows out;
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
        out.columns << record.fieldName(c).toUpper();
    std::vector<int> keyColumns;
    for (const QString& k : keys)
        keyColumns.push_back(int(out.columns.indexOf(k)));
    std::vector<QStringList> keyOf;
    while (q.next()) {
        QStringList row, key;
        for (int c = 0; c < record.count(); ++c)
            row << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        for (int c : keyColumns)
            key << row.value(c);
        out.rows.push_back(row);
        keyOf.push_back(key);
    }
    for (size_t begin = 0; begin < out.rows.size();) {
        size_t end = begin + 1;
        while (end < out.rows.size() && keyOf[end] == keyOf[begin])
            ++end;
        std::sort(out.rows.begin() + long(begin), out.rows.begin() + long(end));
        begin = end;
    }
    return out;
}

// The engine's plan of a select, as isql shows it.
QString planOf(const QSqlDatabase& db, const QString& sql)
{
    const QVariant handle = db.driver()->handle();
    isc_db_handle attachment = *static_cast<const isc_db_handle*>(handle.constData());
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    QString plan;
    if (isc_start_transaction(status, &tr, 1, &attachment, 0, nullptr) == 0 &&
        isc_dsql_allocate_statement(status, &attachment, &stmt) == 0) {
        const QByteArray utf8 = sql.toUtf8();
        if (isc_dsql_prepare(status, &tr, &stmt, 0, utf8.constData(), SQL_DIALECT_V6, nullptr) == 0) {
            const char items[] = {isc_info_sql_get_plan};
            std::vector<char> info(32768, 0);
            if (isc_dsql_sql_info(status, &stmt, sizeof items, items, short(info.size()), info.data()) == 0 &&
                info[0] == isc_info_sql_get_plan) {
                const int length = int(isc_vax_integer(info.data() + 1, 2));
                plan = QString::fromUtf8(info.data() + 3, length).trimmed();
            }
        }
    }
    ISC_STATUS_ARRAY ignored{};
    if (stmt)
        isc_dsql_free_statement(ignored, &stmt, DSQL_drop);
    if (tr)
        isc_rollback_transaction(ignored, &tr);
    return plan;
}

// The persons' table read in the order of the index (which may also narrow
// what it reads).
bool walks(const QString& plan, const QString& index)
{
    return QRegularExpression(QStringLiteral("ANA ORDER %1[ ,)]").arg(index)).match(plan).hasMatch();
}

class RegistrySelectTest : public Qx::Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        xgvmGlobalVar().Clear();
    }
    void TearDown() override
    {
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }

    // The demo school as `qx-cli db init --demo --pupils N` makes it.
    void FillDemo(int pupils)
    {
        const QxDemoSchool school = QxFillDemoSchool(Conn());
        QxFillDemoPersons(&Conn(), {}, pupils);
        QxFillDemoClasses(Conn(), school);
        ASSERT_GT(Count(QStringLiteral("TANACAG"), QStringLiteral("ICAGID = 1")), 0);
    }

    // Old and new select give the same rows for every category and order,
    // and, on the pupils, for each kind of condition the wizard adds.
    void ExpectSameRowsAsBefore()
    {
        int compared = 0;
        for (TAnaFilterCAG cag : kCategories)
            for (const TOrder& order : kOrders) {
                const QStringList conditions = cag == afi_CAG_Alunni || cag == afi_CAG_Personale
                                                   ? QStringList(std::begin(kConditions), std::end(kConditions))
                                                   : QStringList{QString()};
                for (const QString& condition : conditions) {
                    SCOPED_TRACE(QStringLiteral("categoria %1, ordine %2, condizione [%3]")
                                     .arg(int(cag))
                                     .arg(text(order.orderBy), condition)
                                     .toStdString());
                    const TRows before = readAll(Conn().Database(), formerSelect(cag, condition, text(order.orderBy)), order.keys);
                    const TRows after = readAll(Conn().Database(), newSelect(cag, condition, text(order.orderBy)), order.keys);
                    EXPECT_EQ(after.columns, before.columns);
                    ASSERT_EQ(after.rows.size(), before.rows.size());
                    for (size_t r = 0; r < before.rows.size(); ++r)
                        ASSERT_EQ(after.rows[r], before.rows[r]) << "riga " << r;
                    compared += int(before.rows.size());
                }
            }
        EXPECT_GT(compared, 0);
    }
};


TEST_F(RegistrySelectTest, SameRowsAsTheSortedSelectOnALargerSchool)
{
    FillDemo(2000);
    ExpectSameRowsAsBefore();
}

// Then two categories of one person, a person without civil status and one
// with two civil-status rows: each of his rows once, in both selects.
TEST_F(RegistrySelectTest, SameRowsAsTheSortedSelectOnTheDemoSchool)
{
    FillDemo(kKbaDemoPupils);
    ExpectSameRowsAsBefore();
    const int pupil = Scalar(QStringLiteral("SELECT FIRST 1 IANAID FROM TANACAG WHERE ICAGID = 1 ORDER BY IANAID")).toInt();
    const int parent = Scalar(QStringLiteral("SELECT FIRST 1 IANAID FROM TANACAG WHERE ICAGID = 2 ORDER BY IANAID")).toInt();
    Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (900001, ?, 3, '0000009001')"),
         {pupil});
    Exec(QStringLiteral("INSERT INTO TANASTC (IANASTCID, IANAID, ISTCSEXID) SELECT FIRST 1 900002, IANAID, ISTCSEXID FROM "
                        "TANASTC WHERE IANAID = ?"),
         {parent});
    Exec(QStringLiteral("DELETE FROM TANASTC WHERE IANAID = ?"), {pupil});
    ExpectSameRowsAsBefore();
    const QString pupils = newSelect(afi_CAG_Alunni, QStringLiteral(" AND (ANA.iAnaId = %1) ").arg(pupil), QStringLiteral("sAnaCognomeNomeIdx"));
    EXPECT_EQ(readAll(Conn().Database(), pupils, {}).rows.size(), 1u);
    const QString parents = newSelect(afi_CAG_Tutori, QStringLiteral(" AND (ANA.iAnaId = %1) ").arg(parent), QStringLiteral("sAnaCognomeNomeIdx"));
    EXPECT_EQ(readAll(Conn().Database(), parents, {}).rows.size(), 2u);
}

// The first packet comes from walking the index of the list's order, with
// no sort of the category's rows, for the default filter of each category,
// for each order that has an index and for the wizard's conditions on the
// person.
TEST_F(RegistrySelectTest, PlanWalksTheIndexOfTheOrder)
{
    FillDemo(kKbaDemoPupils);
    for (TAnaFilterCAG cag : kCategories) {
        const TAnaFilter f = KbaCategoryFilter(cag);
        const QString plan = planOf(Conn().Database(), f.QuerySelect + QLatin1Char(' ') + f.QueryWhere);
        SCOPED_TRACE(plan.toStdString());
        EXPECT_TRUE(walks(plan, QStringLiteral("IX_TANA_IDX")));
        EXPECT_FALSE(plan.contains(QStringLiteral("SORT")));
        EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL")));
    }
    for (const TOrder& order : kOrders)
        for (const char* condition : kConditions) {
            const QString plan = planOf(Conn().Database(), newSelect(afi_CAG_Alunni, text(condition), text(order.orderBy)));
            SCOPED_TRACE(plan.toStdString());
            if (*order.index) {
                EXPECT_TRUE(walks(plan, text(order.index))) << order.orderBy;
                EXPECT_FALSE(plan.contains(QStringLiteral("SORT"))) << order.orderBy;
            } else {
                EXPECT_TRUE(plan.contains(QStringLiteral("SORT"))) << order.orderBy;
            }
        }
    // The wizard's list of parents, beneficiaries and others.
    for (TAnaFilterCAG cag : {afi_CAG_Tutori, afi_CAG_ben, afi_CAG_Altro}) {
        const QString plan = planOf(Conn().Database(), KbaFilterSql::GeneralQuery() + KbaFilterSql::CategoryCondition(int(cag)) +
                                                           QStringLiteral(" ORDER BY ") + KbaFilterSql::OrderColumn(0));
        SCOPED_TRACE(plan.toStdString());
        EXPECT_TRUE(walks(plan, QStringLiteral("IX_TANA_IDX")));
        EXPECT_FALSE(plan.contains(QStringLiteral("SORT")));
    }
    // The list's own text, as the data module runs it.
    const TAnaFilter f = KbaCategoryFilter(afi_CAG_Alunni);
    EXPECT_TRUE(f.QueryWhere.contains(QStringLiteral("(CAG.iCagId = 1)")));
    EXPECT_FALSE(f.QuerySelect.contains(QStringLiteral("DISTINCT")));
}

} // namespace
