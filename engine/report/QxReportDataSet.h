#pragma once
// What the engine asks of a data set. A band traverses its data set with
//   Init(); First(); while (!Eof()) { ...fields...; Next(); } Exit();
// and a two-pass run does this once per pass, so Init/First must restart the
// selection. The operations are virtual so that a bridge (for example one
// that prints only the rows the user chose) can override them.

#include "engine/report/qx_report_export.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace Qx {

class QX_REPORT_EXPORT TQxReportDataSet {
public:
    virtual ~TQxReportDataSet() = default;
    virtual void Init() {}
    virtual void Exit() {}
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual bool Eof() const = 0;
    // Names of the fields, in order.
    virtual QStringList FieldNames() const = 0;
    // The value of a field of the current row; a null QVariant when the name is
    // unknown or the data set is past its end. Names compare without case.
    virtual QVariant FieldValue(const QString& name) const = 0;
    virtual bool HasField(const QString& name) const;
    // True when two passes of a run are in progress; set by the engine.
    void SetTwoPass(bool value) { m_twoPass = value; }
    bool TwoPass() const { return m_twoPass; }

private:
    bool m_twoPass = false;
};

// Rows held in memory.
class QX_REPORT_EXPORT TQxReportMemoryDataSet : public TQxReportDataSet {
public:
    TQxReportMemoryDataSet() = default;
    explicit TQxReportMemoryDataSet(QStringList fields) : m_fields(std::move(fields)) {}
    void SetFields(const QStringList& fields) { m_fields = fields; }
    void AddRow(const QVariantList& row) { m_rows.push_back(row); }
    int RowCount() const { return int(m_rows.size()); }
    void Clear() { m_fields.clear(); m_rows.clear(); m_pos = 0; }

    void First() override { m_pos = 0; }
    void Next() override { if (m_pos < int(m_rows.size())) ++m_pos; }
    void Prior() override { if (m_pos > 0) --m_pos; }
    bool Eof() const override { return m_pos >= int(m_rows.size()); }
    QStringList FieldNames() const override { return m_fields; }
    QVariant FieldValue(const QString& name) const override;

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    int m_pos = 0;
};

// A SELECT run on a database. Init runs the statement (every pass sees fresh
// rows); the rows are kept in memory so that Prior works on forward-only
// drivers. The text may come from outside the program: it runs in a
// read-only transaction, only when the engine classifies it as a select, and
// stops past maxRows rows (0: no limit).
class QX_REPORT_EXPORT TQxReportSqlDataSet : public TQxReportMemoryDataSet {
public:
    static constexpr qint64 kDefaultMaxRows = 200000;
    TQxReportSqlDataSet(QSqlDatabase db, QString selectText, qint64 maxRows = kDefaultMaxRows);
    void Init() override; // throws EQxReportError with the database's message
    // Columns the reader may not see (table, column): their values print
    // as "****".
    using TMask = std::function<bool(const QString& table, const QString& column)>;
    void SetMask(TMask mask) { m_mask = std::move(mask); }

private:
    QSqlDatabase m_db;
    QString m_select;
    qint64 m_maxRows;
    TMask m_mask;
};

} // namespace Qx
