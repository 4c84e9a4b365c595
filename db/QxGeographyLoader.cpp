#include "db/QxGeographyLoader.h"

#include "db/QxCsvReader.h"
#include "base/QxExceptions.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>

namespace Qx::Internal {

namespace {

QString resourceText(const QString& name)
{
    QFile file(QStringLiteral(":/qx/db/geography/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EQxInternalError(QStringLiteral("Dati geografici mancanti: %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

QVariant intOrNull(const QString& s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType::fromType<int>());
}

QVariant dateOrNull(const QString& s)
{
    const QDate d = QDate::fromString(s, Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

int requiredInt(const QString& s, const QString& what)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok)
        throw EQxInternalError(QStringLiteral("Dati geografici non validi (%1): \"%2\"").arg(what, s));
    return v;
}

// One prepared insert, executed once per row.
class Insert {
public:
    Insert(QSqlDatabase& db, const QString& sql) : m_query(db)
    {
        if (!m_query.prepare(sql))
            fail();
    }
    void exec(std::initializer_list<QVariant> values)
    {
        int i = 0;
        for (const QVariant& v : values)
            m_query.bindValue(i++, v);
        if (!m_query.exec())
            fail();
    }

private:
    [[noreturn]] void fail() const
    {
        throw EQxError(QStringLiteral("Caricamento dei dati geografici non riuscito:\n%1")
                           .arg(m_query.lastError().text()));
    }
    QSqlQuery m_query;
};

void loadStates(QSqlDatabase& db)
{
    Insert ins(db, QStringLiteral("INSERT INTO TSTA_STATI (ISTAID, SSTALDESC, SSTACITTLDESC, SSTACITTSDESC,"
                                  " SSTACODICE, SSTAISTAT) VALUES (?, ?, ?, ?, ?, ?)"));
    QxCsvReader csv(resourceText(QStringLiteral("states.csv")));
    while (csv.next())
        ins.exec({requiredInt(csv.value(QStringLiteral("id")), QStringLiteral("stato")),
                  csv.value(QStringLiteral("description")), textOrNull(csv.value(QStringLiteral("citizenship_long"))),
                  textOrNull(csv.value(QStringLiteral("citizenship_short"))),
                  textOrNull(csv.value(QStringLiteral("belfiore_code"))),
                  textOrNull(csv.value(QStringLiteral("istat_code")))});
}

void loadRegions(QSqlDatabase& db)
{
    Insert ins(db, QStringLiteral("INSERT INTO TREG_REGIONI (IREGID, SREGDESC) VALUES (?, ?)"));
    QxCsvReader csv(resourceText(QStringLiteral("regions.csv")));
    while (csv.next())
        ins.exec({requiredInt(csv.value(QStringLiteral("id")), QStringLiteral("regione")),
                  csv.value(QStringLiteral("description"))});
}

void loadProvinces(QSqlDatabase& db)
{
    Insert ins(db, QStringLiteral("INSERT INTO TPRO_PROVINCE (IPROID, SPRODESC, SPROSIGLA, SPROISTAT, DEND, ILOCKED)"
                                  " VALUES (?, ?, ?, ?, ?, 1)"));
    QxCsvReader csv(resourceText(QStringLiteral("provinces.csv")));
    while (csv.next())
        ins.exec({requiredInt(csv.value(QStringLiteral("id")), QStringLiteral("provincia")),
                  csv.value(QStringLiteral("description")), csv.value(QStringLiteral("abbreviation")),
                  textOrNull(csv.value(QStringLiteral("istat_code"))),
                  dateOrNull(csv.value(QStringLiteral("end_date")))});
}

// A municipality period becomes a name row and a place row with the same
// key; a foreign state becomes a place row only (its name is the state's).
void loadPlaces(QSqlDatabase& db)
{
    Insert com(db, QStringLiteral("INSERT INTO TCOM_COMUNI (ICOMID, SCOMDESC, DSTART, DEND, ILOCKED)"
                                  " VALUES (?, ?, ?, ?, 1)"));
    Insert srpc(db, QStringLiteral("INSERT INTO TSRPC (ISRPCID, ISTAID, IREGID, IPROID, ICOMID, SSRPCCODCATA,"
                                   " SSRPCCOMRISTAT, SSRPCFLAG, DSTART, DEND, ILOCKED)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, 1)"));
    QxCsvReader csv(resourceText(QStringLiteral("places.csv")));
    while (csv.next()) {
        const int id = requiredInt(csv.value(QStringLiteral("id")), QStringLiteral("luogo"));
        const bool municipality = csv.value(QStringLiteral("kind")) == QLatin1String("COMUNE");
        const QVariant start = dateOrNull(csv.value(QStringLiteral("start_date")));
        const QVariant end = dateOrNull(csv.value(QStringLiteral("end_date")));
        if (municipality)
            com.exec({id, csv.value(QStringLiteral("name")), start, end});
        srpc.exec({id, requiredInt(csv.value(QStringLiteral("state_id")), QStringLiteral("stato del luogo")),
                   intOrNull(csv.value(QStringLiteral("region_id"))),
                   intOrNull(csv.value(QStringLiteral("province_id"))),
                   municipality ? QVariant(id) : QVariant(QMetaType::fromType<int>()),
                   textOrNull(csv.value(QStringLiteral("cadastral_code"))),
                   textOrNull(csv.value(QStringLiteral("istat_code"))), start, end});
    }
}

// Each distinct postal code once; one combination per place and code,
// valid since always.
void loadPostalCodes(QSqlDatabase& db)
{
    Insert cap(db, QStringLiteral("INSERT INTO TCAP (ICAPID, SCAPVALUE) VALUES (?, ?)"));
    Insert comcap(db, QStringLiteral("INSERT INTO TCOMCAP (ICOMCAPID, ISRPCID, ICAPID, DSTART, ILOCKED)"
                                     " VALUES (?, ?, ?, ?, 1)"));
    QHash<QString, int> capIds;
    int comcapId = 0;
    const QDate always(1, 1, 1);
    QxCsvReader csv(resourceText(QStringLiteral("postal_codes.csv")));
    while (csv.next()) {
        const QString value = csv.value(QStringLiteral("cap"));
        auto it = capIds.find(value);
        if (it == capIds.end()) {
            it = capIds.insert(value, static_cast<int>(capIds.size()) + 1);
            cap.exec({it.value(), value});
        }
        comcap.exec({++comcapId, requiredInt(csv.value(QStringLiteral("place_id")), QStringLiteral("luogo del CAP")),
                     it.value(), always});
    }
}

} // namespace

void QxLoadGeography(QSqlDatabase& db)
{
    {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM TSTA_STATI")) || !probe.next())
            throw EQxError(QStringLiteral("Tabella degli stati non leggibile:\n%1").arg(probe.lastError().text()));
        if (probe.value(0).toInt() > 0)
            return;
    }
    if (!db.transaction())
        throw EQxError(QStringLiteral("Impossibile avviare la transazione:\n%1").arg(db.lastError().text()));
    try {
        loadStates(db);
        loadRegions(db);
        loadProvinces(db);
        loadPlaces(db);
        loadPostalCodes(db);
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw EQxError(QStringLiteral("Caricamento dei dati geografici non riuscito:\n%1").arg(db.lastError().text()));
}

} // namespace Qx::Internal
