#pragma once

#include "framework/qx_framework_export.h"
// A unit of work on a connection. A transaction started inside another joins
// it: only the outermost commits. One left open at destruction is rolled back.

namespace Qx {

class TQxSQLConnection;

class QX_FRAMEWORK_EXPORT TQxTransaction {
public:
    explicit TQxTransaction(TQxSQLConnection* connection);
    ~TQxTransaction();
    TQxTransaction(const TQxTransaction&) = delete;
    TQxTransaction& operator=(const TQxTransaction&) = delete;

    // False when the transaction cannot be started; callers then skip their
    // work.
    bool StartTransaction();
    void Commit();
    void Rollback();
    bool Active() const { return m_active; }

private:
    TQxSQLConnection* m_connection;
    bool m_active = false;
};

} // namespace Qx
