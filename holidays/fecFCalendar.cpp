#include "holidays/fecFCalendar.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"
#include "framework/QxUtils.h"
#include "framework/TQxDataSource.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "holidays/fecFTabFeste.h"
#include "holidays/fecMPkgAtt.h"
#include "holidays/fecRCalendar.h"
#include "holidays/fecUSelect.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace Qx::Fec {

TfmCalendar::TfmCalendar(QWidget* parent)
    : TfmQxDialog(parent), m_anno(new QSpinBox), m_mese(new QComboBox), m_frame(new TfrCalendar),
      m_calendar(new TQxQueryCollection(this)), m_close(new QAction(QStringLiteral("Close"), this)),
      m_dal(new TQxDBDateEdit), m_al(new TQxDBDateEdit), m_count(new QAction(QStringLiteral("&Conta"), this)),
      m_result(new QLabel)
{
    setObjectName(QStringLiteral("fmCalendar"));
    FormCreate();
}

TfmCalendar::~TfmCalendar()
{
    // The boxes, freed after this part of the dialog, still tell of the
    // focus they lose.
    for (QObject* box : {static_cast<QObject*>(m_anno), static_cast<QObject*>(m_anno->findChild<QLineEdit*>()),
                         static_cast<QObject*>(m_mese)})
        disconnect(box, nullptr, this, nullptr);
}

void TfmCalendar::FormCreate()
{
    setWindowTitle(QStringLiteral("Calendario"));
    // A dialog of the suite's main window: above the suite, not above the
    // other applications.
    paButtons()->hide();
    m_close->setObjectName(QStringLiteral("acClose"));
    m_close->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(m_close);
    connect(m_close, &QAction::triggered, this, QxGuarded([this](bool) { acCloseExecute(); }));
    buOk()->setText(m_close->text());
    disconnect(buOk(), nullptr, this, nullptr);
    connect(buOk(), &QPushButton::clicked, m_close, &QAction::trigger);

    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("paTop"));
    auto* row = new QHBoxLayout(top);
    auto* lAnno = new QLabel(QStringLiteral("&Anno"));
    lAnno->setBuddy(m_anno);
    m_anno->setObjectName(QStringLiteral("speAnno"));
    m_anno->setRange(1000, 2999);
    auto* lMese = new QLabel(QStringLiteral("&Mese"));
    lMese->setBuddy(m_mese);
    m_mese->setObjectName(QStringLiteral("cbMese"));
    m_mese->setMaxVisibleItems(12);
    for (int m = 1; m <= 12; ++m)
        m_mese->addItem(QxNomeMese(m));
    row->addWidget(lAnno);
    row->addWidget(m_anno);
    row->addSpacing(12);
    row->addWidget(lMese);
    row->addWidget(m_mese, 1);
    ClientLayout()->addWidget(top);
    ClientLayout()->addWidget(m_frame, 1);
    ClientLayout()->addWidget(BuildCountPanel());

    m_calendar->setObjectName(QStringLiteral("xqcCalendar"));
    m_calendar->ReadOnly = true;
    m_calendar->SetCommandText(FecSelectCalendario());
    m_calendar->CreateParams();
    m_calendar->OnFetchRow = [](const TQxQueryCollection& dataSet, QVector<QVariant>& row) {
        TfmTabFeste::OnCalendarGetData(dataSet, row);
    };
    m_frame->SetDataSet(m_calendar);
    TQxDBGrid* grid = m_frame->grFrame();
    grid->ClearColumns();
    grid->AddColumn(QStringLiteral("sNumDayOfWeek"), QStringLiteral("Giorno"), 80);
    grid->AddColumn(QStringLiteral("sMonth"), QStringLiteral("Mese"), 80);
    grid->AddColumn(QStringLiteral("SDESC"), QStringLiteral("Descrizione"), 230);
    // The description takes the width the window gives it, and wraps
    // when several holidays fall on one day.
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setWordWrap(true);
    connect(m_calendar, &TQxQueryCollection::AfterOpen, grid, [grid] { grid->resizeRowsToContents(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, grid, [grid] { grid->resizeRowsToContents(); });

    const QDate today = QDate::currentDate();
    m_anno->setValue(today.year());
    m_mese->setCurrentIndex(today.month() - 1);
    connect(m_anno, &QSpinBox::valueChanged, this, QxGuarded([this](int) { RefreshQuery(); }));
    // The spin box tells only of the values it accepts: a year typed past
    // its bounds, which empties the calendar, is seen in its text.
    connect(m_anno->findChild<QLineEdit*>(), &QLineEdit::textEdited, this, QxGuarded([this](const QString&) {
                if (!TypedYearInRange())
                    RefreshQuery();
            }));
    // Left with a year it did not take, the box shows its last value again
    // without telling: show that year's days.
    connect(m_anno, &QSpinBox::editingFinished, this, QxGuarded([this] {
                if (!m_calendar->Active())
                    RefreshQuery();
            }));
    connect(m_mese, &QComboBox::currentIndexChanged, this, QxGuarded([this](int) { RefreshQuery(); }));
    RefreshQuery();
    // Opened, the grid knows whether it shows locks: the dialog takes the
    // width of all its columns.
    resize(std::max(520, sizeHint().width()), 600);
}

QWidget* TfmCalendar::BuildCountPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Giorni lavorativi"));
    panel->setObjectName(QStringLiteral("paConteggio"));
    auto* row = new QHBoxLayout(panel);
    auto* lDal = new QLabel(QStringLiteral("&Dal"));
    lDal->setBuddy(m_dal);
    auto* lAl = new QLabel(QStringLiteral("A&l"));
    lAl->setBuddy(m_al);
    m_dal->setObjectName(QStringLiteral("xddDal"));
    m_al->setObjectName(QStringLiteral("xddAl"));
    m_count->setObjectName(QStringLiteral("acConta"));
    m_result->setObjectName(QStringLiteral("laConteggio"));
    auto* button = new QPushButton(QStringLiteral("&Conta"));
    button->setObjectName(QStringLiteral("buConta"));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, m_count, &QAction::trigger);
    connect(m_count, &QAction::triggered, this, QxGuarded([this](bool) { acContaExecute(); }));
    // Enter in either date counts.
    for (TQxDBDateEdit* edit : {m_dal, m_al})
        connect(edit, &QLineEdit::returnPressed, m_count, &QAction::trigger);
    const QDate today = QDate::currentDate();
    m_dal->SetValue(QDate(today.year(), today.month(), 1));
    m_al->SetValue(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
    row->addWidget(lDal);
    row->addWidget(m_dal);
    row->addWidget(lAl);
    row->addWidget(m_al);
    row->addWidget(button);
    row->addWidget(m_result, 1);
    return panel;
}

void TfmCalendar::acContaExecute()
{
    if (!m_dal->Commit() || !m_al->Commit())
        return;
    const QDate from = m_dal->Date(), to = m_al->Date();
    if (!from.isValid() || !to.isValid())
        throw EQxError(QStringLiteral("Indicare le due date del periodo da contare."));
    if (from > to)
        throw EQxError(QStringLiteral("La prima data è successiva alla seconda."));
    TdmPkgAtt* counter = dmPkgAtt();
    if (!counter) {
        if (!m_counter)
            m_counter = new TdmPkgAtt(this);
        counter = m_counter;
    }
    const int holidays = counter->ContaFestivi(from.startOfDay(), to.startOfDay());
    const int working = counter->ContaNonFestivi(from.startOfDay(), to.startOfDay());
    m_result->setText(QStringLiteral("Festività: %1    Giorni lavorativi: %2").arg(holidays).arg(working));
}

bool TfmCalendar::TypedYearInRange() const
{
    bool typed = false;
    const int year = m_anno->cleanText().toInt(&typed);
    return typed && year >= 1000 && year <= 2999;
}

void TfmCalendar::RefreshQuery()
{
    const int month = m_mese->currentIndex() + 1;
    m_calendar->Close();
    if (!TypedYearInRange() || month < 1)
        return;
    const QDate low(m_anno->value(), month, 1);
    m_calendar->Params().ParamByName(QStringLiteral("dLow")).SetValue(low);
    m_calendar->Params().ParamByName(QStringLiteral("dHigh")).SetValue(low.addMonths(1).addDays(-1));
    try {
        m_calendar->Open();
    } catch (...) {
        // A month read in part must not look like the whole month.
        m_calendar->Close();
        throw;
    }
}

void TfmCalendar::acCloseExecute()
{
    SetModalResult(mrOk);
}

} // namespace Qx::Fec
