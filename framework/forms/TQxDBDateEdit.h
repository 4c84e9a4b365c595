#pragma once
// Data-aware date edit: dd/MM/yyyy with a four-digit year, checked when the
// user leaves it; F8 (or the button of the pop-up) opens a calendar. A blank
// edit writes Null.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBLineEditBase.h"

#include <QDate>

class QCalendarWidget;

namespace Qx {

class QX_FORMS_EXPORT TQxDBDateEdit : public TQxDBLineEditBase {
    Q_OBJECT
public:
    explicit TQxDBDateEdit(QWidget* parent = nullptr);

    QDate Date() const { return Value().toDate(); }
    // The calendar pop-up; null while closed.
    QCalendarWidget* Calendar() const;
    void ShowCalendar();
    void CloseCalendar();

    // Parses dd/MM/yyyy (also d/M/yyyy); an invalid date when it is not one.
    static QDate ParseItalianDate(const QString& text);

protected:
    bool Parse(const QString& text, QVariant& value, QString& error) const override;
    QString Format(const QVariant& value) const override;
    bool IsBlankText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnCalendarChosen(const QDate& date);

    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace Qx
