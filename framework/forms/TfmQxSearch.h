#pragma once
// The search form: a list over a select with the placeholders "##WHERE##"
// (a condition, "(1=1)" unless the caller put its own) and "##ORDERBY##"
// (the order of the column searched). Typing in the search box moves to the
// first row whose search column begins with the text; OK (or a double click
// or Enter on a row) chooses the row. An edit form named by class can be
// opened from it to manage the list.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfmQxOkCancDlg.h"

#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Qx {

class TQxDBGrid;
class TQxDataSource;
class TQxQueryCollection;
class TQxSQLConnection;

class QX_FORMS_EXPORT TQxFieldItem {
public:
    QString FieldName() const { return m_field; }
    void SetFieldName(const QString& field) { m_field = field; }
    QString Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    bool Indexed() const { return m_indexed; }
    void SetIndexed(bool indexed) { m_indexed = indexed; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    int ColWidth() const { return m_width; }
    void SetColWidth(int width) { m_width = width; }
    // The ORDER BY text of this column; the field name when empty.
    QString OrderByClause() const { return m_orderBy.isEmpty() ? m_field : m_orderBy; }
    void SetOrderByClause(const QString& clause) { m_orderBy = clause; }

private:
    QString m_field, m_title, m_orderBy;
    bool m_indexed = false;
    bool m_visible = true;
    int m_width = 150;
};

using TQxEditFormCallback = std::function<void(QWidget* editForm)>;

class QX_FORMS_EXPORT TfmQxSearch : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmQxSearch(QWidget* parent = nullptr);
    ~TfmQxSearch() override;

    void SetDBConnection(TQxSQLConnection* connection);
    void SetCommandText(const QString& text);
    QString CommandText() const { return m_command; }
    void SetCommandType(int type) { m_commandType = type; }
    // The key column (the first column of the select when empty).
    void SetKeyField(const QString& field);
    TQxQueryCollection* GetDataSet() const;
    // The i-th column description, created on first use.
    TQxFieldItem* GetFields(int i);
    int FieldCount() const { return int(m_fields.size()); }

    // The row to start on.
    void ReposCursor(const QVariant& key) { m_startKey = key; }
    // The chosen row's key (Null before a choice) and one of its fields.
    QVariant GetKeyValue() const { return m_chosen; }
    QVariant GetResultValue(const QString& field) const;

    void SetEditForm(const QString& className, TQxEditFormCallback callback = {});

    // Builds the select for the search column and opens the list.
    void OpenList();
    // The column searched (index among GetFields).
    void SetSearchColumn(int i);
    bool Search(const QString& text);
    int ShowModal();

    QLineEdit* edSearch() const { return m_edit; }
    TQxDBGrid* grSearch() const { return m_grid; }

protected:
    bool CanClose() override;

private:
    void BuildColumns();
    void OpenEditForm();

    std::unique_ptr<TQxQueryCollection> m_data;
    TQxDataSource* m_source = nullptr;
    QVector<TQxFieldItem*> m_fields;
    QString m_command;
    int m_commandType = 0;
    int m_searchColumn = -1;
    QVariant m_startKey;
    QVariant m_chosen;
    QString m_editClass;
    TQxEditFormCallback m_editCallback;
    QLineEdit* m_edit = nullptr;
    QComboBox* m_column = nullptr;
    QPushButton* m_manage = nullptr;
    TQxDBGrid* m_grid = nullptr;
};

} // namespace Qx
