#pragma once
// The additional-fields frame: it shows the further columns of a record,
// those its data set carries beyond the key and the bookkeeping columns,
// one labelled data-aware control per column (date, number or text by the
// column's kind), laid out with the given right spacing. The controls are
// built again whenever the data set is opened.

#include "framework/forms/qx_forms_export.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/TfrQxBase.h"

#include <QPointer>

class QFormLayout;

namespace Qx {

class TQxDataSource;
class TQxQueryCollection;
class TQxSQLConnection;

class QX_FORMS_EXPORT TfrQxCampiAgg : public TfrQxBase {
    Q_OBJECT
public:
    explicit TfrQxCampiAgg(QWidget* parent = nullptr);

    void SetDBConnection(TQxSQLConnection* connection) { m_connection = connection; }
    TQxSQLConnection* DBConnection() const { return m_connection; }
    void SetDataSource(TQxDataSource* source);
    void SetTableName(const QString& table) { m_table = table.toUpper(); }
    QString TableName() const { return m_table; }
    void SetAnaCategory(int category) { m_category = category; }
    int AnaCategory() const { return m_category; }
    void SetFieldRightSpacing(int spacing);

    // Builds the controls for the current fields of the data set.
    void BuildControls();
    QStringList ShownFields() const { return m_shown; }

    // A label from a column name: its type prefix dropped ("SANANOTE" -> "AnaNote").
    static QString CaptionOf(const QString& field);

private:
    void Clear();

    QPointer<TQxSQLConnection> m_connection;
    QPointer<TQxDataSource> m_source;
    QPointer<TQxQueryCollection> m_dataSet;
    QFormLayout* m_layout = nullptr;
    QString m_table;
    int m_category = 0;
    QStringList m_shown;
};

} // namespace Qx
