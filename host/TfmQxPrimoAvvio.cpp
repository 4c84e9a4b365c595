#include "host/TfmQxPrimoAvvio.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/QxUtils.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxSearchCompleter.h"

#include <QCompleter>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Qx {

namespace {

const QString kNoteStyle = QStringLiteral("color: #5a5a5a");

TQxDBDateEdit* dateEdit(const QString& name)
{
    auto* edit = new TQxDBDateEdit;
    edit->setObjectName(name);
    return edit;
}

QString stepTitle(int page)
{
    static const char* const titles[] = {"Istituto", "Sede principale", "Anno scolastico"};
    return QString::fromUtf8(titles[page]);
}

} // namespace

TfmQxPrimoAvvio::TfmQxPrimoAvvio(TQxSQLConnection& connection, QWidget* parent)
    : TfmQxWizard(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("fmQxPrimoAvvio"));
    setWindowTitle(QStringLiteral("Prima configurazione"));
    m_step = new QLabel;
    m_step->setObjectName(QStringLiteral("lbPasso"));
    m_step->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt"));
    ClientLayout()->insertWidget(0, m_step);
    AddPage(IstitutoPage(), stepTitle(pgIstituto));
    AddPage(SedePage(), stepTitle(pgSede));
    AddPage(AnnoPage(), stepTitle(pgAnno));

    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("lbError"));
    m_error->setStyleSheet(QStringLiteral("color: #b00020"));
    m_error->setWordWrap(true);
    m_error->hide();
    ClientLayout()->addWidget(m_error);
    buOk()->setText(QStringLiteral("&Fine"));
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, [this] { RecheckProblem(); });
    GoToStep(0);
    resize(520, 400);
}

QWidget* TfmQxPrimoAvvio::NewPage(const QString& note, QFormLayout*& form)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* header = new QLabel(note);
    header->setWordWrap(true);
    layout->addWidget(header);
    form = new QFormLayout;
    layout->addLayout(form);
    layout->addStretch(1);
    return page;
}

QLineEdit* TfmQxPrimoAvvio::Field(const QString& name, int maxLength, const QString& placeholder)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setPlaceholderText(placeholder);
    return edit;
}

QWidget* TfmQxPrimoAvvio::IstitutoPage()
{
    QFormLayout* form = nullptr;
    QWidget* page = NewPage(QStringLiteral("Il database non contiene ancora un istituto. Indicare il nome dell'istituto "
                                           "scolastico e i suoi codici."),
                            form);
    m_esteso = Field(QStringLiteral("edIstitutoEsteso"), 200, QStringLiteral("ISTITUTO COMPRENSIVO G. VERDI"));
    m_breve = Field(QStringLiteral("edIstitutoBreve"), 60, QStringLiteral("IC VERDI"));
    m_mecc = Field(QStringLiteral("edCodiceMecc"), 10, QStringLiteral("RMIC81200A"));
    m_cf = Field(QStringLiteral("edCodiceFiscale"), 11, QStringLiteral("11 cifre"));
    form->addRow(QStringLiteral("&Nome dell'istituto:"), m_esteso);
    form->addRow(QStringLiteral("Nome &breve:"), m_breve);
    form->addRow(QStringLiteral("Codice &meccanografico:"), m_mecc);
    form->addRow(QStringLiteral("Codice fi&scale:"), m_cf);
    // Ministry codes are written in capitals.
    connect(m_mecc, &QLineEdit::textEdited, m_mecc, [this](const QString& text) {
        const int pos = m_mecc->cursorPosition();
        m_mecc->setText(text.toUpper());
        m_mecc->setCursorPosition(pos);
    });
    return page;
}

QWidget* TfmQxPrimoAvvio::SedePage()
{
    QFormLayout* form = nullptr;
    QWidget* page = NewPage(QStringLiteral("La sede principale dell'istituto: il suo nome, l'indirizzo e i recapiti. "
                                           "Le altre sedi si aggiungono in seguito."),
                            form);
    m_sede = Field(QStringLiteral("edSede"), 60, QStringLiteral("SEDE CENTRALE"));
    m_indirizzo = Field(QStringLiteral("edIndirizzo"), 200, QStringLiteral("VIA ROMA 1"));
    m_comune = Field(QStringLiteral("edComune"), 200, QStringLiteral("Scrivere le prime lettere del comune"));
    m_comuneNote = new QLabel;
    m_comuneNote->setObjectName(QStringLiteral("lbComune"));
    m_comuneNote->setStyleSheet(kNoteStyle);
    m_telefono = Field(QStringLiteral("edTelefono"), 40, QStringLiteral("06 1234567"));
    m_email = Field(QStringLiteral("edEmail"), 254, QStringLiteral("rmic81200a@istruzione.it"));
    form->addRow(QStringLiteral("&Denominazione:"), m_sede);
    form->addRow(QStringLiteral("Indi&rizzo:"), m_indirizzo);
    form->addRow(QStringLiteral("&Comune:"), m_comune);
    form->addRow(QString(), m_comuneNote);
    form->addRow(QStringLiteral("&Telefono:"), m_telefono);
    form->addRow(QStringLiteral("&E-mail:"), m_email);
    connect(m_comune, &QLineEdit::textChanged, this, [this] { ShowComune(); });
    return page;
}

QWidget* TfmQxPrimoAvvio::AnnoPage()
{
    QFormLayout* form = nullptr;
    QWidget* page = NewPage(QStringLiteral("L'anno scolastico comincia il 1° settembre. Il primo e l'ultimo giorno sono "
                                           "quelli delle attività della scuola e si possono correggere."),
                            form);
    m_year = QxSchoolYearOf(QDate::currentDate());
    m_anno = new QSpinBox;
    m_anno->setObjectName(QStringLiteral("speAnno"));
    m_anno->setRange(1900, 2998);
    m_anno->setValue(m_year);
    m_annoText = new QLabel;
    m_annoText->setObjectName(QStringLiteral("lbAnno"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_anno);
    row->addWidget(m_annoText, 1);
    m_primo = dateEdit(QStringLiteral("edPrimoGiorno"));
    m_primo->SetDate(QxDefaultPrimoGiorno(m_year));
    m_ultimo = dateEdit(QStringLiteral("edUltimoGiorno"));
    m_ultimo->SetDate(QxDefaultUltimoGiorno(m_year));
    auto* annoLabel = new QLabel(QStringLiteral("A&nno di inizio:"));
    annoLabel->setBuddy(m_anno);
    form->addRow(annoLabel, row);
    form->addRow(QStringLiteral("&Primo giorno:"), m_primo);
    form->addRow(QStringLiteral("&Ultimo giorno:"), m_ultimo);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("lbRiepilogo"));
    m_summary->setWordWrap(true);
    form->addRow(m_summary);
    connect(m_anno, &QSpinBox::valueChanged, this, [this](int year) { MoveYear(year); });
    MoveYear(m_year);
    return page;
}

QxFirstStartData TfmQxPrimoAvvio::Data() const
{
    QxFirstStartData d;
    d.istitutoBreve = m_breve->text();
    d.istitutoEsteso = m_esteso->text();
    d.codiceMecc = m_mecc->text();
    d.codiceFiscale = m_cf->text();
    d.sedeNome = m_sede->text();
    d.sedeIndirizzo = m_indirizzo->text();
    const int comune = ComuneId(m_comune->text());
    d.comCapId = comune > 0 ? comune : 0;
    d.comuneTesto = comune > 0 ? QString() : m_comune->text().trimmed();
    d.sedeTelefono = m_telefono->text();
    d.sedeEmail = m_email->text();
    d.annoScolastico = m_anno->value();
    d.primoGiorno = m_primo->Date();
    d.ultimoGiorno = m_ultimo->Date();
    return d;
}

QString TfmQxPrimoAvvio::ErrorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

QxFirstStartProblem TfmQxPrimoAvvio::StepProblem(int page) const
{
    const QxFirstStartData d = Data();
    if (page == pgIstituto)
        return QxCheckIstituto(d);
    if (page == pgSede) {
        // Only a place of the list has a key: a name typed and not chosen
        // would be stored as loose text.
        const QString comune = m_comune->text().trimmed();
        const int id = ComuneId(comune);
        if (!comune.isEmpty() && id < 0)
            return {QStringLiteral("Il comune %1 ha più codici postali: sceglierne uno dall'elenco.").arg(comune),
                    m_comune->objectName()};
        if (!comune.isEmpty() && id == 0)
            return {QStringLiteral("Il comune \"%1\" non è nell'elenco: sceglierlo dall'elenco.").arg(comune),
                    m_comune->objectName()};
        return QxCheckSede(d);
    }
    // A date that is not one would otherwise fall back to the default.
    for (TQxDBDateEdit* edit : {m_primo, m_ultimo})
        if (!edit->IsValid())
            return {QStringLiteral("\"%1\" non è una data valida (gg/mm/aaaa).").arg(edit->text().trimmed()),
                    edit->objectName()};
    return QxCheckAnnoScolastico(d);
}

bool TfmQxPrimoAvvio::CanLeaveStep(int page)
{
    const QxFirstStartProblem problem = StepProblem(page);
    ShowProblem(problem);
    return problem.IsEmpty();
}

void TfmQxPrimoAvvio::ShowProblem(const QxFirstStartProblem& problem)
{
    m_error->setText(problem.message);
    m_error->setVisible(!problem.IsEmpty());
    m_problemField = problem.field;
    if (problem.IsEmpty())
        return;
    if (auto* field = findChild<QWidget*>(problem.field))
        field->setFocus();
}

void TfmQxPrimoAvvio::RecheckProblem()
{
    if (m_error->isHidden())
        return;
    const QxFirstStartProblem problem = StepProblem(pcMain()->currentIndex());
    if (problem.IsEmpty() || problem.field != m_problemField) {
        m_error->hide();
        m_problemField.clear();
    } else {
        m_error->setText(problem.message);
    }
}

void TfmQxPrimoAvvio::reject()
{
    if (QxMessageBox(QStringLiteral("Interrompere la prima configurazione?\nI dati inseriti non saranno salvati e il "
                                    "programma sarà chiuso."),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != mrYes)
        return;
    TfmQxWizard::reject();
}

void TfmQxPrimoAvvio::StepChanged(int page)
{
    m_error->hide();
    m_problemField.clear();
    if (page == pgSede) {
        LoadComuni();
        // The site is usually named after the institute.
        if (m_sede->text().trimmed().isEmpty())
            m_sede->setText(m_breve->text().trimmed());
        m_sede->setFocus();
    } else if (page == pgAnno) {
        ShowSummary();
        m_anno->setFocus();
    } else {
        m_esteso->setFocus();
    }
}

void TfmQxPrimoAvvio::CheckButtons()
{
    TfmQxWizard::CheckButtons();
    const bool last = CurrentStep() == int(Steps().size()) - 1;
    buOk()->setDefault(last);
    buNext()->setDefault(!last);
    if (m_step && CurrentStep() >= 0)
        m_step->setText(QStringLiteral("Passo %1 di %2: %3")
                            .arg(CurrentStep() + 1)
                            .arg(Steps().size())
                            .arg(stepTitle(pcMain()->currentIndex())));
}

bool TfmQxPrimoAvvio::CanClose()
{
    if (!TfmQxWizard::CanClose())
        return false;
    try {
        QxCreateFirstStart(m_connection, Data());
        return true;
    } catch (const EQxBase& e) {
        ShowProblem({e.message(), QString()});
        return false;
    }
}

void TfmQxPrimoAvvio::LoadComuni()
{
    if (m_comuniLoaded)
        return;
    m_comuniLoaded = true;
    const QVector<QxComuneCap> list = QxListComuni(m_connection);
    QStringList texts;
    texts.reserve(list.size());
    for (const QxComuneCap& c : list) {
        texts.append(c.text);
        const QString full = QxSearchKey(c.text);
        m_comuni.insert(full, c.comCapId);
        // "ROMA (RM) - 00118": the name and the name with its province
        // choose the entry only when it is the place's single postal code.
        const int cut = c.text.indexOf(QStringLiteral(" - "));
        const QString withProvince = QxSearchKey(cut < 0 ? c.text : c.text.left(cut));
        const int paren = withProvince.indexOf(QStringLiteral(" ("));
        for (const QString& key : {withProvince, paren < 0 ? withProvince : withProvince.left(paren)})
            if (key != full)
                m_comuni.insert(key, m_comuni.contains(key) ? -1 : c.comCapId);
    }
    auto* completer = new TQxSearchCompleter(texts, this);
    completer->setMaxVisibleItems(12);
    m_comune->setCompleter(completer);
    ShowComune();
}

int TfmQxPrimoAvvio::ComuneId(const QString& text) const
{
    return m_comuni.value(QxSearchKey(text.trimmed()), 0);
}

void TfmQxPrimoAvvio::ShowComune()
{
    const QString text = m_comune->text().trimmed();
    const int id = ComuneId(text);
    m_comuneNote->setText(text.isEmpty() ? QStringLiteral("Scrivere le prime lettere e scegliere il comune dall'elenco.")
                          : id > 0       ? QStringLiteral("Comune dell'elenco.")
                          : id < 0       ? QStringLiteral("Il comune ha più codici postali: sceglierne uno dall'elenco.")
                                         : QStringLiteral("Comune non in elenco: sceglierlo dall'elenco."));
}

void TfmQxPrimoAvvio::MoveYear(int year)
{
    // The first and last day keep their day and month in the new year.
    const int delta = year - m_year;
    m_year = year;
    if (delta != 0) {
        m_primo->SetDate(m_primo->Date().addYears(delta));
        m_ultimo->SetDate(m_ultimo->Date().addYears(delta));
    }
    m_annoText->setText(QStringLiteral("anno scolastico %1/%2").arg(year).arg(year + 1));
    ShowSummary();
}

void TfmQxPrimoAvvio::ShowSummary()
{
    if (!m_summary || !m_breve)
        return;
    m_summary->setText(QStringLiteral("Con «Fine» saranno creati l'istituto %1, la sua sede principale %2 e l'anno "
                                      "scolastico %3/%4.")
                           .arg(m_breve->text().trimmed(), m_sede->text().trimmed(), QString::number(m_year),
                                QString::number(m_year + 1)));
}

} // namespace Qx
