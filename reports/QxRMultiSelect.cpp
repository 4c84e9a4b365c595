#include "reports/QxRMultiSelect.h"

#include "framework/QxMessages.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxToolBar.h"
#include "reports/QxFRptFiltro.h"
#include "reports/QxRRptFiltro.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace Qx::Rpt {

namespace {

constexpr int kSearchPauseMs = 1500; // as the grid's own

QPointer<TfmQxRptFiltro>& filterDialog()
{
    static QPointer<TfmQxRptFiltro> dialog;
    return dialog;
}

// FILTEROPT, FILTERAPPLY, FILTERAPPLYON: a funnel, empty or filled.
QIcon filterIcon(bool filled, bool option)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1.2));
    p.setBrush(filled ? QColor(0x30, 0x90, 0x30) : QColor(Qt::white));
    const QPointF funnel[] = {{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14.5}, {6.5, 12.5}, {6.5, 8.5}};
    p.drawPolygon(funnel, 6);
    if (option) {
        p.setPen(QPen(QColor(0xc0, 0x60, 0x00), 1.5));
        p.drawLine(QPointF(11, 12), QPointF(15, 12));
        p.drawLine(QPointF(13, 10), QPointF(13, 14));
    }
    return QIcon(pixmap);
}

QString replaced(QString text, const QString& condition)
{
    const QString c = condition;
    text.replace(QStringLiteral("/*ONLY QXRPTFILTER*/"), QStringLiteral("(") + c + QStringLiteral(")"));
    text.replace(QStringLiteral("/*AND QXRPTFILTER*/"), QStringLiteral("AND (") + c + QStringLiteral(")"));
    text.replace(QStringLiteral("/*OR QXRPTFILTER*/"), QStringLiteral("OR (") + c + QStringLiteral(")"));
    return text;
}

} // namespace

TfrQxMultiSelect::TfrQxMultiSelect(QWidget* parent) : TfrQxDBRWGrid(parent)
{
    setObjectName(QStringLiteral("frQxMultiSel"));
    xdsMain()->ReadOnly = true;
    grFrame()->SetMultiSelect(true);
    grFrame()->installEventFilter(this);
    SetTabsVisible(false);
    ShowGridPage();
    // Rows are chosen here, never changed.
    for (QAction* a : {static_cast<QAction*>(xacInsert()), static_cast<QAction*>(xacDelete()), static_cast<QAction*>(xacEdit()),
                       static_cast<QAction*>(xacPost()), static_cast<QAction*>(xacCancel()), xacTrash(), xacSetDisable()}) {
        SetActionVisible(a, false);
        a->setEnabled(false);
    }
    m_separator = xoaMain()->AddSeparator();
    m_filter = new QAction(filterIcon(false, true), QStringLiteral("Filtro ..."), this);
    m_filter->setObjectName(QStringLiteral("acFilter"));
    m_filter->setToolTip(QStringLiteral("Imposta un filtro"));
    m_filter->setShortcut(QKeySequence(SC_FILTER_SHIFT | Qt::Key_F));
    m_apply = new QAction(filterIcon(false, false), QStringLiteral("Applica filtro"), this);
    m_apply->setObjectName(QStringLiteral("acApplyFilter"));
    m_apply->setToolTip(QStringLiteral("Abilita Disabilita il filtro"));
    m_apply->setShortcut(QKeySequence(SC_APPLY_FILTER_SHIFT | Qt::Key_F));
    m_apply->setCheckable(true);
    for (QAction* a : {m_filter, m_apply}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        xoaMain()->AddButton(a);
    }
    connect(m_filter, &QAction::triggered, this, [this] { QxGuard([this] { ExecuteFilter(); }); });
    connect(m_apply, &QAction::triggered, this, [this] { QxGuard([this] { ExecuteApplyFilter(); }); });
    SetXMLFilter(QString());
}

TfrQxMultiSelect::~TfrQxMultiSelect()
{
    // The filter dialog and its conditions live until a selection frame goes.
    delete filterDialog();
}

TfmQxRptFiltro* TfrQxMultiSelect::FilterDialog()
{
    if (!filterDialog())
        filterDialog() = new TfmQxRptFiltro;
    return filterDialog();
}

void TfrQxMultiSelect::SetXMLFilter(const QString& xml)
{
    m_xml = xml;
    const bool on = !xml.isEmpty();
    for (QAction* a : {m_separator, m_filter, m_apply}) {
        a->setEnabled(on);
        a->setVisible(on);
    }
    xoaMain()->SetButtonVisible(m_filter, on);
    xoaMain()->SetButtonVisible(m_apply, on);
}

bool TfrQxMultiSelect::ReplaceCommandText(const QString& condition)
{
    TQxQueryCollection* ds = MainDataSet();
    if (!ds)
        return false;
    const TQxParams params = ds->Params();
    const bool wasActive = ds->Active();
    ds->Close();
    const bool applied = !condition.isEmpty();
    grFrame()->SetBaseCommandText(applied ? replaced(m_baseCommand, condition) : m_baseCommand);
    ds->Params() = params;
    if (wasActive || !ds->Active())
        ds->Open();
    return applied;
}

void TfrQxMultiSelect::ExecuteFilter()
{
    TfmQxRptFiltro* dialog = FilterDialog();
    TfrQxRptFiltro* frame = dialog->frQxRptFiltro();
    if (!m_xml.isEmpty() && frame->XMLFilter() != m_xml)
        frame->SetXMLFilter(m_xml);
    frame->SetDataFileInitialDir(m_dataDir);
    if (dialog->ShowModal() != mrOk)
        return; // the previous condition and statement stay
    m_condition = frame->GetCondition();
    m_apply->setChecked(ReplaceCommandText(m_condition));
    UpdateApplyImage();
}

void TfrQxMultiSelect::ExecuteApplyFilter()
{
    // The action's own click has already inverted the check mark.
    if (m_condition.isEmpty()) {
        m_apply->setChecked(!m_apply->isChecked());
        UpdateApplyImage();
        return;
    }
    ReplaceCommandText(m_apply->isChecked() ? m_condition : QString());
    UpdateApplyImage();
}

void TfrQxMultiSelect::UpdateApplyImage()
{
    m_apply->setIcon(filterIcon(m_apply->isChecked(), false));
}

bool TfrQxMultiSelect::SearchActive() const
{
    return !grFrame()->SearchText().isEmpty() && m_lastSearchKey.isValid() && m_lastSearchKey.elapsed() <= kSearchPauseMs;
}

void TfrQxMultiSelect::RunSearch()
{
    grFrame()->PerformSearch(grFrame()->SearchText());
    m_lastSearchKey.invalidate(); // the next Enter confirms
}

bool TfrQxMultiSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grFrame() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (SearchActive())
                QxGuard([this] { RunSearch(); });
            else
                emit ConfirmRequested();
            return true;
        }
        const QString t = key->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            m_lastSearchKey.restart();
    }
    return TfrQxDBRWGrid::eventFilter(watched, event);
}

} // namespace Qx::Rpt
