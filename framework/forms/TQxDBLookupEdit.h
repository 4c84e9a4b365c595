#pragma once
// Data-aware look-up: the field holds a key, the control shows the list
// field of the matching row of a list select. The list select carries the
// placeholder "##WHERE##" (a condition the control fills: "(1=1)" for the
// list). F8 opens the search form (class SearchForm, "TfmQxSearch" unless
// set) over the same select; Delete empties the choice. KeyValue() is -1
// when nothing is chosen (the field then holds Null), and the list data set
// stands on the chosen row.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBControl.h"

#include <QComboBox>
#include <memory>

namespace Qx {

class TQxCollectionModel;
class TQxQueryCollection;
class TfmQxSearch;

class TQxDBLookupEdit;
using TQxLookupEvent = std::function<void(TQxDBLookupEdit* sender)>;
using TQxShowSearchFormEvent = std::function<void(TQxDBLookupEdit* sender, TfmQxSearch* form)>;
// OnSetSearchQuery(sender, form, var text): the condition put for "##WHERE##".
using TQxSetSearchQueryEvent = std::function<void(TQxDBLookupEdit* sender, TfmQxSearch* form, QString& text)>;

class QX_FORMS_EXPORT TQxDBLookupEdit : public QComboBox, public IQxDBControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TQxDBLookupEdit(QWidget* parent = nullptr);
    ~TQxDBLookupEdit() override;

    QString ListCommandText() const { return m_listCommand; }
    void SetListCommandText(const QString& text);
    void SetKeyField(const QString& field) { m_keyField = field; }
    QString KeyField() const { return m_keyField; }
    void SetListField(const QString& field);
    QString ListField() const { return m_listField; }
    // The field searched in the search form; the list field when empty.
    void SetListSearchField(const QString& field) { m_searchField = field; }
    QString ListSearchField() const { return m_searchField.isEmpty() ? m_listField : m_searchField; }
    // Reads the list again (its parameters are those of ListDataSet()).
    void RefreshList();
    TQxQueryCollection* ListDataSet() const { return m_list.get(); }

    // -1 when nothing is chosen.
    int KeyValue() const;
    void SetKeyValue(int key);
    QString DisplayText() const { return currentText(); }

    QVariant Value() const override;
    void SetValue(const QVariant& value) override;
    bool Commit() override { return true; } // written when chosen
    void Revert() override { ShowField(); }

    QString SearchForm = QStringLiteral("TfmQxSearch");
    QString SearchCaption;
    // Opens the search form; true when a row was chosen.
    bool ShowSearchForm();

    TQxShowSearchFormEvent OnShowSearchForm;
    TQxSetSearchQueryEvent OnSetSearchQuery;
    TQxLookupEvent OnChangeFKValue;

signals:
    void ValueChanged(const QVariant& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Chooses a key as the user would (validated, written, announced).
    bool Choose(const QVariant& key);
    void ShowField();
    QVariant ShownKey() const;
    int RowOfKey(const QVariant& key) const;
    virtual void AfterListOpened() {}

private:
    void OnActivated(int row);
    void EnsureList();

    std::unique_ptr<TQxQueryCollection> m_list;
    TQxCollectionModel* m_model = nullptr;
    QString m_listCommand, m_keyField, m_listField, m_searchField;
    QVariant m_freeKey;
    bool m_showing = false;
};

} // namespace Qx
