#include "framework/forms/TQxDBDateEdit.h"

#include "framework/forms/QxGuard.h"
#include "framework/forms/TQxDataSetActions.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace Qx {

TQxDBDateEdit::TQxDBDateEdit(QWidget* parent) : TQxDBLineEditBase(parent)
{
    // Free text, so that a date can be typed whole over the old one or in
    // its parts; only digits and separators get in.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/.\\- ]{0,10}")), this));
    // The calendar from the mouse too, through the button at the end.
    QAction* pick = addAction(QxActionIcon("x-office-calendar", QStyle::SP_FileDialogContentsView), TrailingPosition);
    pick->setObjectName(QStringLiteral("acCalendario"));
    pick->setToolTip(QStringLiteral("Calendario (F8)"));
    connect(pick, &QAction::triggered, this, &TQxDBDateEdit::ShowCalendar);
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 48);
    setToolTip(QStringLiteral("Data (gg/mm/aaaa, anche 31/8/26 o 31082026); F8 apre il calendario"));
}

namespace {

int fullYear(int year, int digits, const QDate& today)
{
    if (digits == 4)
        return year;
    // Twenty years ahead of today still count as this century.
    const int century = today.year() / 100 * 100;
    return century + year <= today.year() + 20 ? century + year : century - 100 + year;
}

} // namespace

QDate TQxDBDateEdit::ParseItalianDate(const QString& text, const QDate& today, int dayMonthYear)
{
    const QString t = text.trimmed();
    QStringList parts;
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    if (digitsOnly.match(t).hasMatch()) {
        if (t.size() != 8 && t.size() != 6)
            return {};
        parts = {t.left(2), t.mid(2, 2), t.mid(4)};
    } else {
        static const QRegularExpression separators(QStringLiteral("[/.\\-\\s]+"));
        parts = t.split(separators);
        if (parts.size() == 2)
            parts.append(QString::number(dayMonthYear > 0 ? dayMonthYear : today.year()));
        if (parts.size() != 3)
            return {};
    }
    for (const QString& p : parts)
        if (!digitsOnly.match(p).hasMatch())
            return {};
    const QString& ys = parts[2];
    if (parts[0].size() > 2 || parts[1].size() > 2 || (ys.size() != 2 && ys.size() != 4))
        return {};
    return QDate(fullYear(ys.toInt(), int(ys.size()), today), parts[1].toInt(), parts[0].toInt());
}

bool TQxDBDateEdit::Parse(const QString& text, QVariant& value, QString& error) const
{
    // A day and month alone belong to the year of the field's default date
    // (a field of dates kept in one year), else to this year.
    const QDate preset = DefaultValue().toDate();
    const QDate d = ParseItalianDate(text, QDate::currentDate(), preset.isValid() ? preset.year() : 0);
    if (!d.isValid()) {
        error = QStringLiteral("\"%1\" non è una data valida (gg/mm/aaaa).").arg(displayText().trimmed());
        return false;
    }
    value = d;
    return true;
}

QString TQxDBDateEdit::Format(const QVariant& value) const
{
    if (value.isNull())
        return QString();
    const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool TQxDBDateEdit::IsBlankText(const QString& text) const
{
    QString t = text;
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

QCalendarWidget* TQxDBDateEdit::Calendar() const
{
    return m_popup && m_popup->isVisible() ? m_calendar : nullptr;
}

void TQxDBDateEdit::ShowCalendar()
{
    if (!isEnabled())
        return;
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("calendarPopup"));
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        m_calendar->setGridVisible(true);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::activated, this, &TQxDBDateEdit::OnCalendarChosen);
        connect(m_calendar, &QCalendarWidget::clicked, this, &TQxDBDateEdit::OnCalendarChosen);
    }
    const QDate current = Date();
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TQxDBDateEdit::CloseCalendar()
{
    if (m_popup)
        m_popup->hide();
}

void TQxDBDateEdit::OnCalendarChosen(const QDate& date)
{
    CloseCalendar();
    setText(Format(date));
    setFocus(Qt::PopupFocusReason);
    // A date picked is a date typed: it goes through the same checks.
    QxGuard([&] {
        setModified(true);
        Q_EMIT textEdited(text());
        Commit();
    });
}

// An empty date is typed from its first digit: the mask's blanks would
// otherwise leave the cursor after them, where nothing can be typed.
void TQxDBDateEdit::focusInEvent(QFocusEvent* event)
{
    TQxDBLineEditBase::focusInEvent(event);
    if (IsBlankText(text()))
        QTimer::singleShot(0, this, [this] { if (IsBlankText(text())) setCursorPosition(0); });
}

void TQxDBDateEdit::mousePressEvent(QMouseEvent* event)
{
    TQxDBLineEditBase::mousePressEvent(event);
    if (IsBlankText(text()))
        setCursorPosition(0);
}

void TQxDBDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
        ShowCalendar();
        return;
    }
    TQxDBLineEditBase::keyPressEvent(event);
}

} // namespace Qx
