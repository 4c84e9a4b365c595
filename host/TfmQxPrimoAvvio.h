#pragma once
// The first-start wizard: on an empty database it asks, step by step, for
// the institute, its main site and the current school year, checks each step
// before going on and writes everything at "Fine" in one transaction.

#include "host/qx_host_core_export.h"
#include "framework/forms/TfmQxWizard.h"
#include "institute/QxInstitute.h"

#include <QHash>

class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace Qx {

class TQxDBDateEdit;

class QX_HOST_CORE_EXPORT TfmQxPrimoAvvio : public TfmQxWizard {
    Q_OBJECT
public:
    enum Page { pgIstituto = 0, pgSede = 1, pgAnno = 2 };

    explicit TfmQxPrimoAvvio(TQxSQLConnection& connection, QWidget* parent = nullptr);

    QxFirstStartData Data() const;
    // The message of the last refused step; empty when none.
    QString ErrorText() const;

protected:
    bool CanLeaveStep(int page) override;
    void StepChanged(int page) override;
    void CheckButtons() override;
    // Writes the data; a refusal keeps the wizard open with the reason.
    bool CanClose() override;

public slots:
    // Esc, "Annulla" or the window's close: the program ends with the
    // wizard, so ask before throwing away what was typed.
    void reject() override;

private:
    QWidget* IstitutoPage();
    QWidget* SedePage();
    QWidget* AnnoPage();
    QWidget* NewPage(const QString& note, QFormLayout*& form);
    QLineEdit* Field(const QString& name, int maxLength, const QString& placeholder = QString());
    QxFirstStartProblem StepProblem(int page) const;
    void ShowProblem(const QxFirstStartProblem& problem);
    // After an edit: the message goes once its field is right.
    void RecheckProblem();
    void LoadComuni();
    int ComuneId(const QString& text) const;
    void ShowComune();
    void MoveYear(int year);
    void ShowSummary();

    TQxSQLConnection& m_connection;
    QLineEdit* m_esteso = nullptr;
    QLineEdit* m_breve = nullptr;
    QLineEdit* m_mecc = nullptr;
    QLineEdit* m_cf = nullptr;
    QLineEdit* m_sede = nullptr;
    QLineEdit* m_indirizzo = nullptr;
    QLineEdit* m_comune = nullptr;
    QLabel* m_comuneNote = nullptr;
    QLineEdit* m_telefono = nullptr;
    QLineEdit* m_email = nullptr;
    QSpinBox* m_anno = nullptr;
    QLabel* m_annoText = nullptr;
    TQxDBDateEdit* m_primo = nullptr;
    TQxDBDateEdit* m_ultimo = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_step = nullptr;
    QLabel* m_error = nullptr;
    QString m_problemField; // the field the message shown is about
    bool m_comuniLoaded = false;
    // Upper-case texts of the list: the full entry, and the name alone or
    // with its province when that picks a single entry (-1 when it does not).
    QHash<QString, int> m_comuni;
    int m_year = 0;
};

} // namespace Qx
