#pragma once
// A test fixture on a fresh copy of the template database, opened through
// the suite's own connection code; plus helpers that print the database's
// error text when a statement fails.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace Qx::Test {

class QxDatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase& Db() { return m_db; }
    const QString& DbPath() const { return m_path; }
    // A further connection to the same database (closed in TearDown).
    QSqlDatabase OpenSecondConnection();

private:
    QString m_path;
    QSqlDatabase m_db;
    QStringList m_connections;
};

// Runs sql (optionally with positional values); fails the test with the
// database's text when it fails. The query is positioned before the first row.
QSqlQuery QxExec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The first column of the first row (an invalid QVariant when there is none).
QVariant QxScalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace Qx::Test
