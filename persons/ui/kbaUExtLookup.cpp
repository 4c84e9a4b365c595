#include "persons/ui/kbaUExtLookup.h"

#include "framework/QxMessages.h"
#include "framework/QxSqlText.h"
#include "framework/TQxQueryCollection.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/QxModal.h"
#include "framework/forms/TQxClassRegistry.h"
#include "persons/ui/kbaFmSearch.h"

#include <memory>

namespace Qx::Kba {

namespace {

const QString kOrderPlaceholder = QStringLiteral("##ORDERBY##");

// Gives every column of the form's select a field description with its
// name, in select order. The list is opened once in the select's own order;
// showing the form opens it again in the order of the column searched.
void nameFields(TfmQxSearch& form)
{
    form.OpenList();
    TQxQueryCollection* list = form.GetDataSet();
    for (int i = 0; i < list->FieldCount(); ++i)
        form.GetFields(i)->SetFieldName(list->FieldName(i));
    // Closed, so that the list starts on its first row, not on this one's.
    list->Close();
}

} // namespace

QString KbaReplaceableOrder(const QString& command)
{
    const qsizetype start = QxOrderByListStart(command);
    if (start < 0)
        return command + QStringLiteral(" ORDER BY ") + kOrderPlaceholder;
    return command.left(start) + kOrderPlaceholder;
}

TExtraLookup::TExtraLookup(QObject* owner) : QObject(owner)
{
}

QVariant TExtraLookup::GetSelectedRowField(int index) const
{
    if (index < 0 || index >= m_rowValues.size())
        return QString();
    return m_rowValues.at(index);
}

void TExtraLookup::ExecLookup(QObject* owner, int startingField, const QStringList& captions, const QString& caption)
{
    if (!Connection || Command.isEmpty())
        return;
    m_caption = caption;
    InternalExecLookup(qobject_cast<QWidget*>(owner), startingField, captions);
}

void TExtraLookup::InternalExecLookup(QWidget* parent, int startingField, const QStringList& captions)
{
    if (!QxFindClass(SearchFormClass))
        return;
    std::unique_ptr<TfmQxSearch> form(TQxClassRegistry::Instance().CreateAs<TfmQxSearch>(SearchFormClass, parent));
    form->setWindowTitle(m_caption);
    form->resize(Width, form->height());
    form->SetDBConnection(Connection);
    if (!KeyField.isEmpty())
        form->SetKeyField(KeyField);
    QString command = Command;
    command.replace(QLatin1String("##WHERE##"), QLatin1String("1=1"));
    form->SetCommandText(command);
    form->SetCommandText(KbaReplaceableOrder(form->CommandText()));

    nameFields(*form);
    for (int i = 0; i < captions.size(); ++i) {
        TQxFieldItem* field = form->GetFields(i);
        const bool shown = !captions.at(i).isEmpty();
        field->SetTitle(captions.at(i));
        field->SetVisible(shown);
        field->SetIndexed(shown);
    }
    if (auto* kbaForm = qobject_cast<TfmKbaSearch*>(form.get())) {
        kbaForm->SetStartingText(m_searchText);
        kbaForm->StartingPosPerform(startingField);
        if (startingField >= 0 && startingField < captions.size() && !captions.at(startingField).isEmpty())
            kbaForm->SetSearchColumn(startingField);
    }
    form->SetEditForm(EditFormClass, EditCallback);
    if (OnShowSearchForm)
        OnShowSearchForm(form.get());

    m_result = form->ShowModal();
    m_rowValues.clear();
    if (m_result == mrOk) {
        TQxQueryCollection* list = form->GetDataSet();
        m_keyValue = form->GetKeyValue();
        for (int i = 0; i < list->FieldCount(); ++i)
            m_rowValues.append(list->FieldValue(i));
    } else {
        m_keyValue = QString();
    }
}

} // namespace Qx::Kba
