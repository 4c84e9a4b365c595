#pragma once
// Fixture of the database tests: each test gets its own copy of the
// template database, opened as the global connection, and a scripted
// message service that fails the test on any message it did not expect.

#include "framework/QxScriptedMessages.h"
#include "framework/TQxSQLConnection.h"
#include "testsupport/QxTestPrinters.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace Qx::Test {

class QxDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TQxSQLConnection& Conn() { return *m_connection; }
    QxScriptedMessageService& Messages() { return *m_messages; }
    const QString& DatabasePath() const { return m_path; }

    // A second, independent connection to the same database.
    std::unique_ptr<TQxSQLConnection> OpenSecond() const;

    // First column of the first row (Null when no row); fails on error.
    QVariant Scalar(const QString& sql, const QVariantList& params = {}, TQxSQLConnection* on = nullptr);
    int Count(const QString& table, const QString& where = QString());
    void Exec(const QString& sql, const QVariantList& params = {}, TQxSQLConnection* on = nullptr);

private:
    QString m_path;
    std::unique_ptr<TQxSQLConnection> m_connection;
    std::unique_ptr<QxScriptedMessagesScope> m_scope;
    QxScriptedMessageService* m_messages = nullptr;
};

} // namespace Qx::Test
