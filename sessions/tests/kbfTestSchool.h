#pragma once
// A small school for the sessions tests: an institute with one site, the
// years 2026/2027 and 2027/2028, a study plan (ITALIANO, MATEMATICA, STORIA)
// followed by every class and a second plan without STORIA; the classes 1A,
// 2A, 3A and 2B in the first year, 2A, 3A and 4A in the second.

#include "testsupport/QxDbTest.h"

#include "framework/QxGlobalValues.h"

namespace Qx::Kbf::Test {

inline constexpr int kInstitute = 10;
inline constexpr int kSite = 900;
inline constexpr int kYear = 900;     // 2026/2027
inline constexpr int kNextYear = 901; // 2027/2028
inline constexpr int kItaliano = 1, kMatematica = 2, kStoria = 3;

class KbfSchoolTest : public Qx::Test::QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        Exec(QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE) VALUES"
                            " (900, 2026, DATE '2026-09-01', DATE '2027-08-31')"));
        Exec(QStringLiteral("INSERT INTO TANS_ANNISCOLAST (IANSID, IANSVALORE, DANSTARVOINIZIO, DANSTARVOFINE) VALUES"
                            " (901, 2027, DATE '2027-09-01', DATE '2028-08-31')"));
        Exec(QStringLiteral("INSERT INTO TSED_SEDI (ISEDID, SSEDMECCOD) VALUES (900, 'MIMM81201B')"));
        Exec(QStringLiteral("INSERT INTO TDWGSED (IDWGSEDID, IDWGID, ISEDID) VALUES (?, ?, 900)"), {kSite, kInstitute});
        for (int m : {kItaliano, kMatematica, kStoria}) {
            const QString name = m == kItaliano ? QStringLiteral("ITALIANO")
                                 : m == kMatematica ? QStringLiteral("MATEMATICA") : QStringLiteral("STORIA");
            Exec(QStringLiteral("INSERT INTO TMAT_MATERIE (IMATID, SMATLDESC) VALUES (?, ?)"), {m, name});
            Exec(QStringLiteral("INSERT INTO TMATRMA (IMATRMAID, IMATID, IMATID_P) VALUES (?, ?, ?)"), {100 + m, m, m});
        }
        Exec(QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC) VALUES (1, 'PIANO COMPLETO')"));
        Exec(QStringLiteral("INSERT INTO TPST_PIANISTUDIO (IPSTID, SPSTLDESC) VALUES (2, 'PIANO RIDOTTO')"));
        int row = 1;
        for (int m : {kItaliano, kMatematica, kStoria})
            Exec(QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE) VALUES (?, 1, ?, ?)"),
                 {row++, 100 + m, m});
        for (int m : {kItaliano, kMatematica})
            Exec(QStringLiteral("INSERT INTO TMATRMAPST (IMATRMAPSTID, IPSTID, IMATRMAID, IMATRMAPSTORDINE) VALUES (?, 2, ?, ?)"),
                 {row++, 100 + m, m});
        // classes: key, course year, section, year start, plan
        AddClass(11, 1, 1, QStringLiteral("2026-09-01"), 1);
        AddClass(12, 2, 1, QStringLiteral("2026-09-01"), 1);
        AddClass(13, 3, 1, QStringLiteral("2026-09-01"), 1);
        AddClass(14, 2, 2, QStringLiteral("2026-09-01"), 2);
        AddClass(22, 2, 1, QStringLiteral("2027-09-01"), 1);
        AddClass(23, 3, 1, QStringLiteral("2027-09-01"), 1);
        AddClass(24, 4, 1, QStringLiteral("2027-09-01"), 1);
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_DwgId"), kInstitute);
        xgvmGlobalVar().SetValues(QStringLiteral("QXUP_AnsId"), kYear);
    }

    void AddClass(int id, int courseYear, int section, const QString& start, int plan)
    {
        Exec(QStringLiteral("INSERT INTO TCLS_CLASSI (ICLSID, IACSID, ISEZID, IINDID, IDWGSEDID, IDWGID, ICLSORDINE, DSTART)"
                            " VALUES (?, ?, ?, 1, ?, ?, ?, CAST(? AS DATE))"),
             {id, courseYear, section, kSite, kInstitute, id, start});
        Exec(QStringLiteral("INSERT INTO TCLSPST (ICLSPSTID, IPSTID, ICLSID) VALUES (?, ?, ?)"), {id, plan, id});
    }

    // A session of the institute; returns its key.
    int AddSession(int id, int year, int type = 1, int order = 1)
    {
        Exec(QStringLiteral("INSERT INTO TSES_SESSIONE (ISESID, SSESDESC) SELECT ?, ? FROM RDB$DATABASE"
                            " WHERE NOT EXISTS (SELECT 1 FROM TSES_SESSIONE WHERE ISESID = ?)"),
             {id, QStringLiteral("SESSIONE %1").arg(id), id});
        Exec(QStringLiteral("INSERT INTO TANSSESDWG (IANSSESDWGID, IANSID, IDWGID, ISESID, ISFIID, IANSSESDWGORDINE)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {id, year, kInstitute, id, type, order});
        return id;
    }
    // A class in a session; returns the class session's key.
    int AddClsSes(int session, int cls)
    {
        const int id = session * 100 + cls;
        Exec(QStringLiteral("INSERT INTO TCLSSES (ICLSSESID, IANSSESDWGID, ICLSID) VALUES (?, ?, ?)"), {id, session, cls});
        return id;
    }
    // A component on scale 1; returns the scale component's key.
    int AddComponent(int id, const QString& name)
    {
        Exec(QStringLiteral("INSERT INTO TCMP_COMPONENTI (ICMPID, SCMPLDESC) VALUES (?, ?)"), {id, name});
        Exec(QStringLiteral("INSERT INTO TCMPSCA (ICMPSCAID, ICMPID, ISCAID, ICMPSCAORDINE) VALUES (?, ?, 1, ?)"), {id, id, id});
        return id;
    }
};

} // namespace Qx::Kbf::Test
