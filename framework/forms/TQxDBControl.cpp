#include "framework/forms/TQxDBControl.h"

#include "framework/QxExceptions.h"
#include "framework/QxMessages.h"

#include <QWidget>

namespace Qx {

void IQxDBControl::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (auto* w = dynamic_cast<QWidget*>(this))
        w->setEnabled(ShouldEnable());
}

bool IQxDBControl::ShouldEnable() const
{
    if (m_readOnly)
        return false;
    if (!m_link.DataSource())
        return true; // a free edit
    return m_link.Editing();
}

void IQxDBControl::HandleEditingChanged(QWidget* self, bool inserting)
{
    self->setEnabled(ShouldEnable());
    if (inserting && m_link.Editing() && m_default.isValid() && m_link.FieldValue().isNull())
        m_link.SetFieldValue(m_default);
}

bool IQxDBControl::RunValidate(QObject* sender, const QString& defaultMessage)
{
    if (!OnValidate)
        return true;
    bool valid = true;
    QString message;
    try {
        OnValidate(sender, valid, message);
    } catch (const EQxAbort&) {
        return false; // the handler has spoken already
    } catch (const EQxBase& e) {
        ShowRefusal(e.message());
        return false;
    }
    if (!valid)
        ShowRefusal(message.isEmpty() ? (defaultMessage.isEmpty() ? QStringLiteral("Valore non valido.") : defaultMessage)
                                      : message);
    return valid;
}

void IQxDBControl::ShowRefusal(const QString& message)
{
    QxMessageDlg(message, mtError, mbOk);
}

bool QxCommitDataControls(QWidget* root, TQxDataSource* source)
{
    if (!root)
        return true;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        auto* control = dynamic_cast<IQxDBControl*>(w);
        if (!control || (source && control->DataSource() != source))
            continue;
        if (!control->Commit())
            return false;
    }
    return true;
}

} // namespace Qx
