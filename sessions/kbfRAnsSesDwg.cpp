#include "sessions/kbfRAnsSesDwg.h"

#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "sessions/kbfUQueryText.h"

namespace Qx::Kbf {

namespace {

TQxDBLookupEdit* lookup(TfrQxDB* frame, const char* name, const char* field, const char* list, QLatin1String sql)
{
    auto* l = new TQxDBLookupEdit;
    l->setObjectName(QString::fromLatin1(name));
    l->SetDataSource(frame->xdsMain());
    l->SetDataField(QString::fromLatin1(field));
    l->SetKeyField(QString::fromLatin1(field));
    l->SetListField(QString::fromLatin1(list));
    l->SetListCommandText(sql);
    return l;
}

} // namespace

TfrkbfAnsSesDwg::TfrkbfAnsSesDwg(QWidget* parent)
    : TfrQxOrdGrid(parent), m_session(lookup(this, "xdliSessione", "iSesId", "sSesDesc", kLkpSessioni)),
      m_type(lookup(this, "xdliTipoSessione", "iSfiId", "sSfiSDesc", kLkpTipoSessione))
{
    setObjectName(QStringLiteral("frkbfAnsSesDwg"));
    grFrame()->AddColumn(QStringLiteral("sSesDesc"), QStringLiteral("Sessione"), 220);
    grFrame()->AddColumn(QStringLiteral("dAnsSesDwgInizio"), QStringLiteral("Data inizio"), 100);
    grFrame()->AddColumn(QStringLiteral("dAnsSesDwgFine"), QStringLiteral("Data fine"), 100);
    grFrame()->AddColumn(QStringLiteral("sSfiSDesc"), QStringLiteral("Tipo Sessione"), 120);
    grFrame()->AddColumn(QStringLiteral("iAnsSesDwgOrdine"), QStringLiteral("Ordine"), 60);
    auto date = [this](const char* name, const char* field) {
        auto* d = new TQxDBDateEdit;
        d->setObjectName(QString::fromLatin1(name));
        d->SetDataSource(xdsMain());
        d->SetDataField(QString::fromLatin1(field));
        return d;
    };
    auto* pagella = new TQxDBCheckBox(QStringLiteral("In Pagella "), this);
    pagella->setObjectName(QStringLiteral("xdcPagella"));
    pagella->SetDataSource(xdsMain());
    pagella->SetDataField(QStringLiteral("lAnsSesDwgPagella"));
    pagella->SetDefaultValue(true);
    AddDetailField(QStringLiteral("Sessione"), m_session);
    AddDetailField(QStringLiteral("Data inizio"), date("xddInizio", "dAnsSesDwgInizio"));
    AddDetailField(QStringLiteral("Data fine"), date("xddFine", "dAnsSesDwgFine"));
    AddDetailField(QStringLiteral("Tipo sessione"), m_type);
    AddDetailField(QString(), pagella);
    SetQueryOrder(kOrderAnsSesDwg);
    SetKeyField(QStringLiteral("iAnsSesDwgId"));
    SetOrderField(QStringLiteral("iAnsSesDwgOrdine"));
    ShowGridPage();
}

} // namespace Qx::Kbf
