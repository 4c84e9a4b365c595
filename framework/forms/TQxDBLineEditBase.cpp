#include "framework/forms/TQxDBLineEditBase.h"

#include "framework/forms/QxGuard.h"

#include <QKeyEvent>
#include <QTimer>

namespace Qx {

TQxDBLineEditBase::TQxDBLineEditBase(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    connect(&Link(), &TQxFieldLink::DataChanged, this, [this] {
        if (!m_committing)
            ShowField();
    });
    connect(&Link(), &TQxFieldLink::EditingChanged, this, &TQxDBLineEditBase::OnEditingChanged);
    setEnabled(ShouldEnable());
}

void TQxDBLineEditBase::OnEditingChanged(bool, bool inserting)
{
    QxGuard([&] { HandleEditingChanged(this, inserting); });
    ShowField();
}

void TQxDBLineEditBase::ShowField()
{
    const QVariant v = DataSource() ? Link().FieldValue() : m_freeValue;
    const int length = Link().FieldLength();
    if (length > 0)
        setMaxLength(length);
    setText(Format(v));
    m_dirty = false;
}

QVariant TQxDBLineEditBase::Value() const
{
    QVariant v;
    QString error;
    if (IsBlankText(text()) || !Parse(text(), v, error))
        return {};
    return v;
}

void TQxDBLineEditBase::SetValue(const QVariant& value)
{
    setText(Format(value));
    m_dirty = false;
    if (!DataSource())
        m_freeValue = value;
    else if (Link().Editing())
        Link().SetFieldValue(value);
    emit ValueChanged(value);
}

bool TQxDBLineEditBase::IsValid() const
{
    QVariant v;
    QString error;
    if (IsBlankText(text()))
        return !Required;
    return Parse(text(), v, error);
}

bool TQxDBLineEditBase::Commit()
{
    if (!m_dirty || m_committing)
        return true;
    if (DataSource() && !Link().Editing()) {
        ShowField();
        return true;
    }
    QVariant v;
    QString error;
    if (!IsBlankText(text()) && !Parse(text(), v, error)) {
        ShowRefusal(error);
        return false;
    }
    if (v.isNull() && Required) {
        ShowRefusal(QStringLiteral("Campo obbligatorio"));
        return false;
    }
    // The handler reads the new value through Value() and text().
    m_committing = true;
    const bool accepted = RunValidate(this);
    if (accepted) {
        if (DataSource())
            Link().SetFieldValue(v);
        else
            m_freeValue = v;
        setText(Format(v));
        m_dirty = false;
    }
    m_committing = false;
    if (accepted)
        emit ValueChanged(v);
    return accepted;
}

void TQxDBLineEditBase::Revert()
{
    ShowField();
}

void TQxDBLineEditBase::RefuseAndKeepFocus()
{
    // Taking the focus back from inside its own focus-out confuses the
    // widget that receives it: do it once the event is over.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

void TQxDBLineEditBase::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A pop-up (calendar, completer) does not end the editing.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    bool ok = true;
    QxGuard([&] { ok = Commit(); });
    if (!ok)
        RefuseAndKeepFocus();
}

void TQxDBLineEditBase::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bool ok = true;
        QxGuard([&] { ok = Commit(); });
        if (!ok) {
            selectAll();
            return;
        }
        event->ignore(); // Enter may still mean something to the form
        return;
    }
    if (event->key() == Qt::Key_Escape && m_dirty) {
        Revert();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace Qx
