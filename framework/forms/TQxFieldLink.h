#pragma once
// The binding of one data-aware control to a field of a data source. It
// follows the source's data set (reopened, scrolled, edited, another data
// set assigned) and tells its control when to show the value again and
// whether it may be edited: only while the row is inserted or edited, the
// source is writable and the field exists.

#include "framework/forms/qx_forms_export.h"
#include "framework/TQxDataSource.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Qx {

class QX_FORMS_EXPORT TQxFieldLink : public QObject {
    Q_OBJECT
public:
    explicit TQxFieldLink(QObject* parent = nullptr);

    TQxDataSource* DataSource() const { return m_source; }
    void SetDataSource(TQxDataSource* source);
    QString DataField() const { return m_field; }
    void SetDataField(const QString& field);

    TQxQueryCollection* DataSet() const { return m_source ? m_source->DataSet() : nullptr; }
    bool Active() const;
    bool HasField() const;
    bool Editing() const; // the row is inserted or edited and may be changed
    int State() const { return m_source ? m_source->State() : 0; }

    QVariant FieldValue() const;
    // Writes the field of the row being edited; raises when not editing.
    void SetFieldValue(const QVariant& value);
    // Length of a text field as declared; 0 when unknown.
    int FieldLength() const;

signals:
    // The value to show may have changed (scroll, open, another data set,
    // the field written by someone).
    void DataChanged();
    // Editing() may have changed; inserting is true for a new row.
    void EditingChanged(bool editing, bool inserting);

private:
    void AttachDataSet();
    void OnFieldChanged(const QString& name);
    void OnStateChanged();

    QPointer<TQxDataSource> m_source;
    QPointer<TQxQueryCollection> m_dataSet;
    QString m_field;
    bool m_writing = false;
};

} // namespace Qx
