#include "persons/ui/kbaFmSearch.h"

#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace Qx::Kba {

TfmKbaSearch::TfmKbaSearch(QWidget* parent) : TfmQxSearch(parent)
{
    setObjectName(QStringLiteral("fmKbaSearch"));
}

void TfmKbaSearch::StartingPosPerform(int fieldIndex)
{
    m_startField = fieldIndex;
    m_startRequested = true;
}

bool TfmKbaSearch::PerformStartingPos()
{
    TQxQueryCollection* list = GetDataSet();
    if (!m_startRequested || m_startField < 0 || m_startingText.isEmpty() || !list || !list->Active()
        || m_startField >= FieldCount())
        return false;
    const QString field = GetFields(m_startField)->FieldName();
    if (!list->HasField(field))
        return false;
    {
        // The text is shown in the search box without searching twice.
        const QSignalBlocker quiet(edSearch());
        edSearch()->setText(m_startingText);
    }
    return list->Locate(field, m_startingText, loCaseInsensitive | loPartialKey);
}

void TfmKbaSearch::showEvent(QShowEvent* event)
{
    TfmQxSearch::showEvent(event);
    QxGuard([this] { PerformStartingPos(); });
}

} // namespace Qx::Kba
