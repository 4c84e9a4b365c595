#include "framework/forms/TfmQxChildDB.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TfrQxDBRW.h"

namespace Qx {

TfmQxChildDB::TfmQxChildDB(QWidget* parent) : TfmQxChildGen(parent)
{
    setObjectName(QStringLiteral("fmQxChildDB"));
}

void TfmQxChildDB::EnsureCreated()
{
    if (m_created)
        return;
    m_created = true;
    FormCreate();
}

void TfmQxChildDB::showEvent(QShowEvent* event)
{
    QxGuard([this] { EnsureCreated(); });
    TfmQxChildGen::showEvent(event);
}

QList<TfrQxDB*> TfmQxChildDB::DBFrames() const
{
    return findChildren<TfrQxDB*>();
}

bool TfmQxChildDB::GetModificato()
{
    for (TfrQxDB* f : DBFrames())
        if (f->SourceInEdit())
            return true;
    return false;
}

bool TfmQxChildDB::Salva()
{
    for (TfrQxDB* f : DBFrames()) {
        while (TQxDataSource* s = f->SourceInEdit()) {
            auto* rw = qobject_cast<TfrQxDBRW*>(f);
            const bool ok = QxGuard([&] {
                if (rw && s == f->xdsMain())
                    rw->PostRecord();
                else
                    s->Post();
            });
            if (!ok)
                return false;
        }
    }
    return true;
}

void TfmQxChildDB::Annulla()
{
    for (TfrQxDB* f : DBFrames())
        while (TQxDataSource* s = f->SourceInEdit()) {
            if (auto* rw = qobject_cast<TfrQxDBRW*>(f); rw && s == f->xdsMain())
                rw->CancelRecord();
            else
                s->Cancel();
        }
}

int TfmQxChildDB::AskToSave()
{
    if (!GetModificato())
        return mrOk;
    return QxMessageDlg(QStringLiteral("I dati sono stati modificati.\nSalvare le modifiche?"), mtConfirmation, mbYesNoCancel);
}

bool TfmQxChildDB::CarryOut(int answer)
{
    switch (answer) {
    case mrYes: return Salva();
    case mrNo: Annulla(); return true;
    case mrOk: return true;
    default: return false;
    }
}

void TfmQxChildDB::FormClose(bool& accept)
{
    TfmQxChildGen::FormClose(accept);
    if (!accept)
        return;
    accept = CarryOut(AskToSave());
    if (accept && !m_destroyed) {
        m_destroyed = true;
        FormDestroy();
    }
}

} // namespace Qx
