#include "framework/TQxTransaction.h"

#include "framework/TQxSQLConnection.h"

namespace Qx {

TQxTransaction::TQxTransaction(TQxSQLConnection* connection) : m_connection(connection) {}

TQxTransaction::~TQxTransaction()
{
    if (m_active)
        Rollback();
}

bool TQxTransaction::StartTransaction()
{
    if (m_active || !m_connection)
        return false;
    m_active = m_connection->StartTransaction();
    return m_active;
}

void TQxTransaction::Commit()
{
    if (!m_active)
        return;
    m_active = false;
    m_connection->Commit();
}

void TQxTransaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_connection->Rollback();
}

} // namespace Qx
