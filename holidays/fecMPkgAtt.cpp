#include "holidays/fecMPkgAtt.h"

#include "framework/QxExceptions.h"
#include "framework/TQxSQLConnection.h"
#include "holidays/fecUCalendario.h"

namespace Qx::Fec {

namespace {
TdmPkgAtt* g_module = nullptr;
}

TdmPkgAtt* dmPkgAtt() { return g_module; }
void SetDmPkgAtt(TdmPkgAtt* module) { g_module = module; }

TdmPkgAtt::TdmPkgAtt(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmPkgAtt"));
}

TdmPkgAtt::~TdmPkgAtt()
{
    if (g_module == this)
        g_module = nullptr;
}

TQxSQLConnection* TdmPkgAtt::Connessione() const
{
    TQxSQLConnection* c = m_connection ? m_connection : qqoQxGlobConn();
    if (!c)
        throw EQxInternalError(QStringLiteral("Connessione al database non assegnata in TdmPkgAtt"));
    return c;
}

int TdmPkgAtt::ContaFestivi(const QDateTime& start, const QDateTime& end)
{
    if (m_hasLast && start == m_lastStart && end == m_lastEnd)
        return m_lastCount;
    const int count = start > end ? -1 : FecContaFestivi(*Connessione(), start.date(), end.date());
    m_lastStart = start;
    m_lastEnd = end;
    m_lastCount = count;
    m_hasLast = true;
    return count;
}

int TdmPkgAtt::ContaNonFestivi(const QDateTime& start, const QDateTime& end)
{
    const int holidays = ContaFestivi(start, end);
    if (holidays < 0)
        return -1;
    // By calendar date: 23:00 to 01:00 of the next day covers two days.
    return int(start.date().daysTo(end.date())) + 1 - holidays;
}

void TdmPkgAtt::InvalidaConteggio()
{
    m_hasLast = false;
}

} // namespace Qx::Fec
