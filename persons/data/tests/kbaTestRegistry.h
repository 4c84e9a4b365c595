#pragma once
// Fixture of the registry tests: a data module on the test database with a
// filter of the chosen category pushed and its list open, and helpers to
// add persons and places directly.

#include "framework/QxGlobalValues.h"
#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaDAuxAna.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaKQuery.h"
#include "testsupport/QxDbTest.h"

#include <memory>

namespace Qx::Test {

inline QString RegistrySelect()
{
    return QString::fromUtf8(KQuery::kRegistrySelect);
}

inline TAnaFilter RegistryFilter(TAnaFilterCAG cag)
{
    return KbaCategoryFilter(cag);
}

class RegistryTest : public QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        xgvmGlobalVar().Clear();
        KbaPackageLoad();
        m_dm = std::make_unique<TdmModAnaDB>();
        m_dm->SetConnessione(&Conn());
    }
    void TearDown() override
    {
        m_dm.reset();
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }

    TdmModAnaDB& Dm() { return *m_dm; }
    TQxQueryCollection& List() { return *m_dm->xqcAnaBase(); }

    void OpenRegistry(TAnaFilterCAG cag)
    {
        m_dm->AnaFilterPush(RegistryFilter(cag));
        List().Open();
    }

    // A new person through the registry list with every rule running.
    void AppendPerson(const QString& surname, const QString& name, const QDate& birth, int sex = 1,
                      const QVariant& place = {})
    {
        List().Append();
        List().SetFieldValue(QStringLiteral("SANACOGNOME"), surname);
        List().SetFieldValue(QStringLiteral("SANANOME"), name);
        List().SetFieldValue(QStringLiteral("DANANASCITA"), birth);
        List().SetFieldValue(QStringLiteral("ISEXID"), sex);
        if (!place.isNull())
            List().SetFieldValue(QStringLiteral("ISRPCIDCOM"), place);
    }
    int SavePerson(const QString& surname, const QString& name, const QDate& birth, int sex = 1, const QVariant& place = {})
    {
        AppendPerson(surname, name, birth, sex, place);
        List().Post();
        return List().FieldValue(QStringLiteral("IANAID")).toInt();
    }

    // A person of a category written directly.
    int InsertPersonDirect(const QString& surname, const QString& name, const QDate& birth, int cag, int key)
    {
        Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, DANANASCITA, ISEXID, IVOMID) "
                            "VALUES (?, ?, ?, ?, 1, 1)"),
             {key, surname, name, birth});
        Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID) VALUES (?, ?, ?)"), {key, key, cag});
        return key;
    }

    // A municipality valid in a period, with its place row; returns the
    // place key.
    int AddPlace(int key, const QString& name, const QDate& start, const QDate& end, int province = 58)
    {
        Exec(QStringLiteral("INSERT INTO TCOM_COMUNI (ICOMID, SCOMDESC, DSTART, DEND) VALUES (?, ?, ?, ?)"),
             {key, name, start, end.isValid() ? QVariant(end) : QVariant(QMetaType::fromType<QDate>())});
        Exec(QStringLiteral("INSERT INTO TSRPC (ISRPCID, ISTAID, IPROID, ICOMID, SSRPCCODCATA, DSTART, DEND) VALUES (?, 1, ?, ?, "
                            "'Z999', ?, ?)"),
             {key, province, key, start, end.isValid() ? QVariant(end) : QVariant(QMetaType::fromType<QDate>())});
        return key;
    }

    std::unique_ptr<TdmModAnaDB> m_dm;
};

} // namespace Qx::Test
