#pragma once
// A look-up over any list: the caller's select (with the placeholder
// "##WHERE##", and its own ORDER BY or none) is shown in a search form made
// by class name; the user picks a row, and the row's key and all its values
// are kept. The address frame chooses address types and persons with it.

#include "persons/ui/qx_persons_ui_export.h"
#include "framework/forms/TfmQxSearch.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace Qx {
class TQxSQLConnection;
}

namespace Qx::Kba {

// The select with its ordering made replaceable by the search form: the
// clause after the last ORDER BY outside brackets becomes "##ORDERBY##", or
// " ORDER BY ##ORDERBY##" is appended when there is none.
QX_PERSONS_UI_EXPORT QString KbaReplaceableOrder(const QString& command);

class QX_PERSONS_UI_EXPORT TExtraLookup : public QObject {
    Q_OBJECT
public:
    explicit TExtraLookup(QObject* owner = nullptr);

    TQxSQLConnection* Connection = nullptr;
    int Width = 480;
    // The list's select; "##WHERE##" stands for the condition.
    QString Command;
    // The column whose value is the key of the chosen row.
    QString KeyField;
    QString SearchFormClass = QStringLiteral("TfmKbaSearch");
    // Passed to the search form: the form that manages the list.
    QString EditFormClass;
    TQxEditFormCallback EditCallback;
    // Called with the search form just before it is shown (tests answer it).
    std::function<void(TfmQxSearch* form)> OnShowSearchForm;

    QString Caption() const { return m_caption; }
    // mrOk when the last look-up chose a row.
    int Result() const { return m_result; }
    // The chosen row's key, empty text when nothing was chosen.
    QVariant KeyValue() const { return m_keyValue; }
    const QVariantList& RowValues() const { return m_rowValues; }
    // The value of column index of the chosen row, empty text outside it.
    QVariant GetSelectedRowField(int index) const;

    void SetSearchString(const QString& text) { m_searchText = text; }
    QString SearchString() const { return m_searchText; }

    // Shows the list, one caption per column of the select (an empty one
    // hides the column and leaves it out of the searches), starting on the
    // row whose column startingField begins with the search string. Does
    // nothing without a connection or a command, or when the search form
    // class is not registered.
    void ExecLookup(QObject* owner, int startingField, const QStringList& captions, const QString& caption);

private:
    void InternalExecLookup(QWidget* parent, int startingField, const QStringList& captions);

    QString m_caption;
    int m_result = 0;
    QVariant m_keyValue;
    QVariantList m_rowValues;
    QString m_searchText;
};

} // namespace Qx::Kba
