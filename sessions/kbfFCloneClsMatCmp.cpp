#include "sessions/kbfFCloneClsMatCmp.h"

#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/QxMessages.h"
#include "framework/QxNames.h"
#include "framework/TQxSQLConnection.h"
#include "sessions/kbfUHelpConst.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace Qx::Kbf {

TfmkbfCloneClsMatCmp::TfmkbfCloneClsMatCmp(int iOldAnsSesDwgId, const TKbfItems& years, int selectedYear, QWidget* parent)
    : TfmQxWizard(parent), m_source(iOldAnsSesDwgId), m_classes(new QListWidget), m_years(new QComboBox),
      m_sessions(new QComboBox)
{
    setObjectName(QStringLiteral("fmkbfCloneClsMatCmp"));
    setWindowTitle(QStringLiteral("Duplicazione Classi/Materie/Componenti"));
    auto* first = new QWidget;
    auto* v = new QVBoxLayout(first);
    v->addWidget(new QLabel(QStringLiteral("Selezionare le classi da duplicare"), first));
    auto* bar = new QToolBar(first);
    auto add = [&](const char* name, const QString& hint, const char* icon, int how) {
        QAction* a = bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), hint);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, [this, how] { SetAllChecks(how); });
    };
    add("obSelectAll", QStringLiteral("Seleziona tutte le classi"), "edit-select-all", 1);
    add("obDeSelectAll", QStringLiteral("Deseleziona tutte le classi"), "edit-clear", 0);
    add("obSelectInvert", QStringLiteral("Inverte la selezione delle classi"), "object-flip-horizontal", -1);
    m_classes->setObjectName(QStringLiteral("clSelectClassi"));
    v->addWidget(bar);
    v->addWidget(m_classes, 1);
    connect(m_classes, &QListWidget::itemChanged, this, [this] { CheckButtons(); });

    auto* second = new QWidget;
    auto* form = new QVBoxLayout(second);
    m_years->setObjectName(QStringLiteral("cbNewAnno"));
    m_sessions->setObjectName(QStringLiteral("cbNewSessione"));
    form->addWidget(new QLabel(QStringLiteral("Anno scolastico in cui duplicare le classi/materie/componenti"), second));
    form->addWidget(m_years);
    form->addWidget(new QLabel(QStringLiteral("Sessione in cui duplicare le classi/materie/componenti"), second));
    form->addWidget(m_sessions);
    form->addStretch(1);
    AddPage(first, QStringLiteral("Classi"));
    AddPage(second, QStringLiteral("Destinazione"));
    pcMain()->tabBar()->hide();
    for (const TKbfItem& y : years)
        m_years->addItem(y.text, y.key);
    m_years->setCurrentIndex(m_years->findData(selectedYear));
    connect(m_years, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfmkbfCloneClsMatCmp::cbNewAnnoChange);
    connect(m_sessions, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CheckButtons(); });
    FillclSelectClassi();
    cbNewAnnoChange();
}

void TfmkbfCloneClsMatCmp::FillclSelectClassi()
{
    const QSignalBlocker block(m_classes);
    m_classes->clear();
    for (const TKbfItem& cls : LoadClassiSessione(qqoQxGlobConn(), m_source)) {
        auto* item = new QListWidgetItem(cls.text, m_classes);
        item->setData(Qt::UserRole, cls.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TfmkbfCloneClsMatCmp::SetAllChecks(int how)
{
    const QSignalBlocker block(m_classes);
    for (int i = 0; i < m_classes->count(); ++i) {
        QListWidgetItem* item = m_classes->item(i);
        const bool on = how < 0 ? item->checkState() != Qt::Checked : how == 1;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    CheckButtons();
}

void TfmkbfCloneClsMatCmp::cbNewAnnoChange()
{
    {
        const QSignalBlocker block(m_sessions);
        m_sessions->clear();
        const int institute = xgvmGlobalVar().Value(QxGlobalName::DwgId).toInt();
        if (SelectedNewAnnoId() > 0)
            for (const TKbfItem& s : LoadSessioni(qqoQxGlobConn(), institute, SelectedNewAnnoId()))
                m_sessions->addItem(s.text, s.key);
        m_sessions->setCurrentIndex(m_sessions->count() > 0 ? 0 : -1);
    }
    CheckButtons();
}

int TfmkbfCloneClsMatCmp::SelectedNewAnnoId() const
{
    return m_years->currentIndex() < 0 ? 0 : m_years->currentData().toInt();
}

int TfmkbfCloneClsMatCmp::SelectedNewSessioneId() const
{
    return m_sessions->currentIndex() < 0 ? 0 : m_sessions->currentData().toInt();
}

void TfmkbfCloneClsMatCmp::CheckButtons()
{
    TfmQxWizard::CheckButtons();
    bool any = false;
    for (int i = 0; i < m_classes->count() && !any; ++i)
        any = m_classes->item(i)->checkState() == Qt::Checked;
    buNext()->setEnabled(buNext()->isEnabled() && any);
    buOk()->setEnabled(buPrior()->isEnabled() && SelectedNewAnnoId() > 0 && SelectedNewSessioneId() > 0 && any);
}

bool TfmkbfCloneClsMatCmp::CanClose()
{
    if (QxMessageDlg(QStringLiteral("Confermi la duplicazione ?"), mtConfirmation, mbYesNo, kbfHelpMessages) != mrYes)
        return false;
    TKbfItems classes;
    for (int i = 0; i < m_classes->count(); ++i)
        if (m_classes->item(i)->checkState() == Qt::Checked)
            classes.append({m_classes->item(i)->data(Qt::UserRole).toInt(), m_classes->item(i)->text(), {}});
    try {
        m_result = CloneClsMatCmp(qqoQxGlobConn(), m_source, SelectedNewSessioneId(), classes);
    } catch (const EQxError& e) {
        QxMessageDlg(e.message() + QStringLiteral("\nNessuna classe è stata duplicata."), mtError, mbOk, kbfHelpMessages);
        return false;
    }
    if (!m_result.notInNewYear.isEmpty())
        QxMessageDlg(QStringLiteral("Classi non duplicate perchè non presenti nel nuovo anno scolastico: \n\n")
                         + m_result.notInNewYear.join(QStringLiteral("\r\n")),
                     mtWarning, mbOk, kbfHelpMessages);
    if (!m_result.keptAsIs.isEmpty())
        QxMessageDlg(QStringLiteral("Classi lasciate come erano perché hanno già materie e componenti nella sessione scelta: \n\n")
                         + m_result.keptAsIs.join(QStringLiteral("\r\n")),
                     mtWarning, mbOk, kbfHelpMessages);
    return true;
}

} // namespace Qx::Kbf
