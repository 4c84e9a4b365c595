#pragma once
// Child form over data. Closing asks "Salvare le modifiche?" when
// GetModificato says something is being edited: Sì runs Salva (a failed save
// keeps the form open), No runs Annulla, Annulla keeps the form open.
// Descendants override the three; by default they look at every data frame
// of the form. FormCreate runs once before the first show; FormDestroy once
// the form has been closed for good.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfmQxChildGen.h"

namespace Qx {

class TfrQxDB;

class QX_FORMS_EXPORT TfmQxChildDB : public TfmQxChildGen {
    Q_OBJECT
public:
    explicit TfmQxChildDB(QWidget* parent = nullptr);

    virtual bool GetModificato();
    // True when everything was saved.
    virtual bool Salva();
    virtual void Annulla();
    // The question closing asks, without closing: mrYes, mrNo or mrCancel,
    // mrOk when nothing is being edited. The host asks every form first, so
    // that Annulla for one leaves all of them as they were.
    int AskToSave();
    // Does what the answer says (Sì saves, No drops the edits); true when
    // the form may close.
    bool CarryOut(int answer);
    // Runs FormCreate unless it has run already (the host calls it after
    // construction; showing calls it otherwise).
    void EnsureCreated();

    // The data frames of the form.
    QList<TfrQxDB*> DBFrames() const;

protected:
    virtual void FormCreate() {}
    virtual void FormDestroy() {}
    void FormClose(bool& accept) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_created = false;
    bool m_destroyed = false;
};

} // namespace Qx
