#include "framework/TQxDataSource.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"

namespace Qx {

TQxDataSource::TQxDataSource(QObject* parent) : QObject(parent) {}

void TQxDataSource::SetDataSet(TQxQueryCollection* dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &TQxQueryCollection::StateChanged, this, &TQxDataSource::StateChanged);
        connect(m_dataSet, &TQxQueryCollection::AfterScroll, this, &TQxDataSource::DataChanged);
        connect(m_dataSet, &TQxQueryCollection::FieldChanged, this, &TQxDataSource::DataChanged);
    }
    emit StateChanged();
}

TQxQueryCollection& TQxDataSource::Require() const
{
    if (!m_dataSet)
        throw EQxInternalError(QStringLiteral("Origine dati \"%1\" senza insieme di dati").arg(objectName()));
    return *m_dataSet;
}

int TQxDataSource::State() const
{
    return m_dataSet ? int(m_dataSet->State()) : int(dsBrowse);
}

bool TQxDataSource::CanModify() const
{
    return m_dataSet && m_dataSet->Active() && !ReadOnly && !m_dataSet->ReadOnly;
}

void TQxDataSource::Insert()
{
    if (ReadOnly)
        throw EQxError(QStringLiteral("I dati sono in sola lettura."));
    Require().Insert();
}

void TQxDataSource::Edit()
{
    if (ReadOnly)
        throw EQxError(QStringLiteral("I dati sono in sola lettura."));
    Require().Edit();
}

void TQxDataSource::Post()
{
    Require().Post();
}

void TQxDataSource::Cancel()
{
    Require().Cancel();
}

void TQxDataSource::Refresh()
{
    Require().Refresh();
}

bool TQxDataSource::SQLDeleteRecord()
{
    TQxQueryCollection& ds = Require();
    if (ReadOnly || ds.ReadOnly)
        throw EQxError(QStringLiteral("I dati sono in sola lettura."));
    if (ds.IsEmpty())
        return false;
    const TQxConfirmations asked = ds.Confirmations;
    QString question;
    if (asked & xcoDelete)
        question = QStringLiteral("Eliminare il record selezionato?");
    else if (asked & xcoTrash)
        question = QStringLiteral("Spostare il record selezionato nel cestino?");
    else if (asked & xcoDisable)
        question = QStringLiteral("Disattivare il record selezionato?");
    if (!question.isEmpty() && QxMessageDlg(question, mtConfirmation, mbYesNo) != mrYes)
        return false;
    ds.Delete();
    return true;
}

} // namespace Qx
