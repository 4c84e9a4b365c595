#include "sessions/kbfFWizClsSes.h"

#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"
#include "sessions/kbfUClsSes.h"
#include "sessions/kbfUHelpConst.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace Qx::Kbf {

namespace {

struct OptionDef {
    const char* name;
    const char* caption;
};
constexpr OptionDef kOptions[] = {{"ckVot", "Voti"},       {"ckVtp", "Voti proposti"}, {"ckTas", "Tassonomie"},
                                  {"ckAss", "Assenze"},    {"ckAiu", "Aiuti"},         {"ckNot", "Note"},
                                  {"ckDeb", "Debiti"},     {"ckEsi", "Esito finale"},  {"ckCre", "Crediti"},
                                  {"ckGdz", "Giudizio finale"}};

} // namespace

TfmkbfWizClsSes::TfmkbfWizClsSes(int iAnsSesDwgId, bool dataOptions, QWidget* parent)
    : TfmQxWizard(parent), m_session(iAnsSesDwgId), m_classes(new QListWidget), m_band(new QComboBox)
{
    setObjectName(QStringLiteral("fmkbfWizClsSes"));
    setWindowTitle(QStringLiteral("Seleziona le classi da associare"));
    setProperty("helpFile", QString(kbfFileHelp));
    setProperty("helpContext", kbfHelpWizClsSes);

    auto* first = new QWidget;
    auto* v = new QVBoxLayout(first);
    auto* bar = new QToolBar(QStringLiteral("Barra di Classi - Sessioni"), first);
    auto add = [&](const char* name, const QString& caption, const QString& hint, const char* icon, void (TfmkbfWizClsSes::*slot)()) {
        QAction* a = bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, slot);
    };
    add("tbSelectAllMatCls", QStringLiteral("Seleziona tutto"), QStringLiteral("Seleziona tutte le classi"), "edit-select-all",
        &TfmkbfWizClsSes::tbSelectAllMatClsClick);
    add("tbSelectDelMatCls", QStringLiteral("&Annulla selezione"), QStringLiteral("Annulla la selezione delle classi"), "edit-clear",
        &TfmkbfWizClsSes::tbSelectDelMatClsClick);
    add("tbSelectInvMatCls", QStringLiteral("&Inverti selezione"), QStringLiteral("Inverte la selezione delle classi"),
        "object-flip-horizontal", &TfmkbfWizClsSes::tbSelectInvMatClsClick);
    m_classes->setObjectName(QStringLiteral("clClsSes"));
    v->addWidget(bar);
    v->addWidget(m_classes, 1);
    connect(m_classes, &QListWidget::itemChanged, this, [this] { CheckButtons(); });

    auto* second = new QWidget;
    auto* grid = new QGridLayout(second);
    m_band->setObjectName(QStringLiteral("cbTbn"));
    auto* bandRow = new QFormLayout;
    bandRow->addRow(QStringLiteral("Banda Credito"), m_band);
    grid->addLayout(bandRow, 0, 0, 1, 2);
    int i = 0;
    for (const OptionDef& o : kOptions) {
        auto* box = new QCheckBox(QString::fromUtf8(o.caption), second);
        box->setObjectName(QString::fromLatin1(o.name));
        grid->addWidget(box, 1 + i / 2, i % 2);
        ++i;
    }
    grid->setRowStretch(1 + (i + 1) / 2, 1);
    AddPage(first, QStringLiteral("Classi"));
    AddPage(second, QStringLiteral("Opzioni"));
    pcMain()->tabBar()->hide();
    if (!dataOptions) {
        Paths().Add(QStringLiteral("alunni"), {0});
        SetActivePath(QStringLiteral("alunni"));
        buPrior()->hide();
        buNext()->hide();
    }
    m_band->addItem(QStringLiteral("<Vuoto>"), 0);
    for (const TKbfItem& b : LoadBande(qqoQxGlobConn()))
        m_band->addItem(b.text, b.key);
    m_band->setCurrentIndex(0);
    FormActivate();
}

QCheckBox* TfmkbfWizClsSes::Option(const char* name) const
{
    return findChild<QCheckBox*>(QString::fromLatin1(name));
}

// The classes of the session's year not yet in it, none checked, and the
// options of a term or of the final session.
void TfmkbfWizClsSes::FormActivate()
{
    const QSignalBlocker block(m_classes);
    m_classes->clear();
    const int institute = xgvmGlobalVar().Value(QxGlobalName::DwgId).toInt();
    for (const TKbfItem& cls : ClassiDaAggiungere(qqoQxGlobConn(), m_session, institute)) {
        auto* item = new QListWidgetItem(cls.text, m_classes);
        item->setData(Qt::UserRole, cls.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    const TKbfClsSesFlags f = DefaultsOfWizard(SessionInfo(qqoQxGlobConn(), m_session).IsFinal());
    const bool values[] = {f.vot, f.vtp, f.tas, f.ass, f.aiu, f.nota, f.deb, f.esi, f.cre, f.gdz};
    int i = 0;
    for (const OptionDef& o : kOptions)
        Option(o.name)->setChecked(values[i++]);
    CheckButtons();
}

bool TfmkbfWizClsSes::AnyChecked() const
{
    for (int i = 0; i < m_classes->count(); ++i)
        if (m_classes->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void TfmkbfWizClsSes::CheckButtons()
{
    TfmQxWizard::CheckButtons();
    const bool any = AnyChecked();
    buNext()->setEnabled(buNext()->isEnabled() && any);
    buOk()->setEnabled(buOk()->isEnabled() && any);
}

void TfmkbfWizClsSes::tbSelectAllMatClsClick()
{
    for (int i = 0; i < m_classes->count(); ++i)
        m_classes->item(i)->setCheckState(Qt::Checked);
    CheckButtons();
}

void TfmkbfWizClsSes::tbSelectDelMatClsClick()
{
    for (int i = 0; i < m_classes->count(); ++i)
        m_classes->item(i)->setCheckState(Qt::Unchecked);
    CheckButtons();
}

void TfmkbfWizClsSes::tbSelectInvMatClsClick()
{
    for (int i = 0; i < m_classes->count(); ++i) {
        QListWidgetItem* item = m_classes->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    CheckButtons();
}

bool TfmkbfWizClsSes::CanClose()
{
    if (QxMessageDlg(QStringLiteral("Confermi l'associazione della/e classe/i selezionate?"), mtConfirmation, mbYesNo,
                     kbfHelpMessages) != mrYes)
        return false;
    QVector<int> classes;
    for (int i = 0; i < m_classes->count(); ++i)
        if (m_classes->item(i)->checkState() == Qt::Checked)
            classes.append(m_classes->item(i)->data(Qt::UserRole).toInt());
    TKbfClsSesFlags f;
    bool* values[] = {&f.vot, &f.vtp, &f.tas, &f.ass, &f.aiu, &f.nota, &f.deb, &f.esi, &f.cre, &f.gdz};
    int i = 0;
    for (const OptionDef& o : kOptions)
        *values[i++] = Option(o.name)->isChecked();
    try {
        m_added = InsClsSes(qqoQxGlobConn(), m_session, classes, f, m_band->currentData().toInt());
    } catch (const EQxError& e) {
        // the classes before the failing one are in; the list shows them
        QxMessageDlg(e.message(), mtError, mbOk, kbfHelpMessages);
    }
    return true;
}

} // namespace Qx::Kbf
