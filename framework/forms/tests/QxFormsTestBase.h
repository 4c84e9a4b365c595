#pragma once
// Fixture of the form tests: a database copy with a small table of rows,
// a collection over it and a data source bound to the collection.

#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "testsupport/QxDbTest.h"

#include <QDir>
#include <QImage>
#include <QWidget>

namespace Qx::Test {

class QxFormsTest : public QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE TPRV_PROVE (IPRVID INTEGER NOT NULL PRIMARY KEY, SPRVNOME VARCHAR(40), "
                            "DPRVDATA DATE, IPRVNUM INTEGER, NPRVIMP NUMERIC(15,2), LPRVFLAG SMALLINT, "
                            "IPRVPOS INTEGER, ISEXID INTEGER, ILOCKED INTEGER)"));
        m_c.setObjectName(QStringLiteral("xqcProve"));
        m_c.SetCommandText(QStringLiteral("SELECT IPRVID, SPRVNOME, DPRVDATA, IPRVNUM, NPRVIMP, LPRVFLAG, IPRVPOS, ISEXID, "
                                          "ILOCKED FROM TPRV_PROVE ORDER BY IPRVID"));
        m_ds.SetDataSet(&m_c);
    }

    void TearDown() override
    {
        m_c.Close(); // before the connection goes
        QxDbTest::TearDown();
    }

    // Rows 1..n: name "Nome i", number i*10, position i, every tenth locked.
    void Fill(int n)
    {
        Exec(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                            "INSERT INTO TPRV_PROVE (IPRVID, SPRVNOME, DPRVDATA, IPRVNUM, IPRVPOS, ILOCKED) "
                            "VALUES (:i, 'Nome ' || :i, DATEADD(:i DAY TO DATE '2024-01-01'), :i * 10, :i, "
                            "IIF(MOD(:i, 10) = 0, 1, 0)); i = i + 1; END END")
                 .arg(n));
    }

    // Saves a picture of a widget for a look at the layout.
    static QString Grab(QWidget& w, const QString& name)
    {
        const QString path = QDir::temp().filePath(name + QStringLiteral(".png"));
        w.grab().save(path);
        return path;
    }

    TQxQueryCollection m_c;
    TQxDataSource m_ds;
};

} // namespace Qx::Test
