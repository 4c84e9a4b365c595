#include "reports/QxCfrDBDataset.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxClassRegistry.h"
#include "reports/QxFMultiSelect.h"

#include <memory>

namespace Qx::Rpt {

TQxfrDBDataSet::TQxfrDBDataSet(TQxQueryCollection* collection) : TQxReportCollectionDataSet(collection)
{
}

int TQxfrDBDataSet::ShowForm()
{
    m_selection.Clear();
    if (!ShowSelectForm)
        return mrOk;
    const QString className = SelectForm.isEmpty() ? QStringLiteral("TfmQxMultiSelect") : SelectForm;
    if (!QxFindClass(className))
        throw EQxInternalError(QStringLiteral("La classe %1 non è registrata.").arg(className));
    std::unique_ptr<QWidget> widget(QxCreateClass(className, nullptr));
    auto* form = qobject_cast<TfmQxMultiSelect*>(widget.get());
    if (!form)
        throw EQxInternalError(QStringLiteral("Form non deriva da TfmQxMultiSelect"));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    TQxQueryCollection* collection = Collection();
    m_selection.SetDataSet(collection);
    form->SetBookmarkList(&m_selection);
    if (!SelectCommandText.isEmpty()) {
        form->SetCommandText(SelectCommandText);
    } else if (collection) {
        if (!m_originalKept) {
            m_originalCommand = collection->CommandText();
            m_originalParams = collection->Params();
            m_originalKept = true;
        }
        form->SetCommandText(m_originalCommand);
        form->xqcMultiSelect()->Params() = m_originalParams;
    }
    if (OnBeforeSelectForm)
        OnBeforeSelectForm(*this, *form);
    int result = mrOk;
    if (form->ShowForm()) {
        result = form->ShowModal();
        if (result == mrOk && collection && form->CommandText() != collection->CommandText()) {
            const TQxParams params = form->xqcMultiSelect()->Params();
            collection->SetCommandText(form->CommandText());
            collection->Params() = params;
        }
    }
    if (DoAfterSelect || result == mrOk)
        if (OnAfterSelectForm)
            OnAfterSelectForm(*this, *form);
    return result;
}

void TQxfrDBDataSet::Init()
{
    TQxReportCollectionDataSet::Init();
    // The list's keys come out in the order of Pop: the last pushed first.
    m_ids = m_selection.Keys();
    std::reverse(m_ids.begin(), m_ids.end());
    m_next = 0;
    m_endOfSelection = false;
}

void TQxfrDBDataSet::Exit()
{
    TQxReportCollectionDataSet::Exit();
}

void TQxfrDBDataSet::TakeCurrent()
{
    TQxQueryCollection* collection = Collection();
    while (m_next < m_ids.size()) {
        const QVariant id = m_ids.at(m_next++);
        if (collection && collection->Locate(m_selection.KeyField(), id))
            return;
    }
    m_endOfSelection = true;
}

void TQxfrDBDataSet::First()
{
    TQxReportCollectionDataSet::First();
    // Every pass starts the selection again.
    m_next = 0;
    m_endOfSelection = false;
    if (!m_ids.isEmpty())
        TakeCurrent();
}

void TQxfrDBDataSet::Next()
{
    TQxReportCollectionDataSet::Next();
    if (m_ids.isEmpty())
        return;
    TakeCurrent();
}

bool TQxfrDBDataSet::Eof() const
{
    if (m_ids.isEmpty())
        return TQxReportCollectionDataSet::Eof();
    return m_endOfSelection;
}

} // namespace Qx::Rpt
