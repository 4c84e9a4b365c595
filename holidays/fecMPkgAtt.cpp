#include "holidays/fecMPkgAtt.h"

#include "activations/QxCAttUser.h"
#include "framework/QxExceptions.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/TQxSQLConnection.h"
#include "holidays/fecUCalendario.h"
#include "holidays/fecUForms.h"

namespace Qx::Fec {

namespace {
TdmPkgAtt* g_module = nullptr;
}

TdmPkgAtt* dmPkgAtt() { return g_module; }
void SetDmPkgAtt(TdmPkgAtt* module) { g_module = module; }

namespace {

// The module's page of the manual: the list of holidays and the calendar.
const QString kHelpFile = QStringLiteral("Festivita.chm");

TQxAttForm* formActivation(QObject* owner, const char* name, const QString& caption, const QString& form,
                           int helpContext)
{
    auto* att = new TQxAttForm(owner);
    att->setObjectName(QString::fromLatin1(name));
    att->SetCaption(caption);
    att->SetClasseForm(form);
    att->SetOrder(0);
    att->SetImageIndex(-1);
    att->SetHelpFile(kHelpFile);
    att->SetHelpContext(helpContext);
    att->SetVisible(true);
    att->SetEnabled(true);
    att->SetModalForm(false);
    att->SetShortCut(0);
    att->SetMultipleInstance(false);
    return att;
}

} // namespace

TdmPkgAtt::TdmPkgAtt(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmPkgAtt"));
    xafFeste = formActivation(this, "xafFeste", QStringLiteral("Elenco delle festività"), QStringLiteral("TfmTabFeste"), 10);
    xafCalendar = formActivation(this, "xafCalendar", QStringLiteral("Calendario"), QStringLiteral("TfmCalendar"), 20);
}

TdmPkgAtt::~TdmPkgAtt()
{
    if (g_module == this)
        g_module = nullptr;
}

TQxSQLConnection* TdmPkgAtt::Connessione() const
{
    TQxSQLConnection* c = m_connection ? m_connection : qqoQxGlobConn();
    if (!c)
        throw EQxInternalError(QStringLiteral("Connessione al database non assegnata in TdmPkgAtt"));
    return c;
}

int TdmPkgAtt::ContaFestivi(const QDateTime& start, const QDateTime& end)
{
    if (m_hasLast && start == m_lastStart && end == m_lastEnd)
        return m_lastCount;
    const int count = start > end ? -1 : FecContaFestivi(*Connessione(), start.date(), end.date());
    m_lastStart = start;
    m_lastEnd = end;
    m_lastCount = count;
    m_hasLast = true;
    return count;
}

int TdmPkgAtt::ContaNonFestivi(const QDateTime& start, const QDateTime& end)
{
    const int holidays = ContaFestivi(start, end);
    if (holidays < 0)
        return -1;
    // By calendar date: 23:00 to 01:00 of the next day covers two days.
    return int(start.date().daysTo(end.date())) + 1 - holidays;
}

void TdmPkgAtt::InvalidaConteggio()
{
    m_hasLast = false;
}

void FecPackageLoad()
{
    if (g_module)
        return;
    SetDmPkgAtt(new TdmPkgAtt);
    FecRegisterForms();
}

void FecPackageUnload()
{
    FecUnregisterForms();
    delete g_module;
    g_module = nullptr;
}

} // namespace Qx::Fec
