#pragma once
// What every data-aware control offers: the bound field, its value, null,
// valid, read-only, a default for new rows and the validation event. The
// control shows the field of the current row, is enabled only while the row
// is inserted or edited (unbound controls are free edits, always enabled),
// and writes the typed value when the user leaves it, presses Enter, or the
// frame posts. A value refused by OnValidate is not written: its message is
// shown through the message service and the control keeps the focus.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxFieldLink.h"

#include <QVariant>
#include <functional>

class QWidget;

namespace Qx {

// OnValidate(sender, var valid, var message). A handler may also show its
// own message and raise the silent abort: the value is refused quietly.
using TQxValidateEvent = std::function<void(QObject* sender, bool& valid, QString& message)>;

class QX_FORMS_EXPORT IQxDBControl {
public:
    virtual ~IQxDBControl() = default;

    TQxFieldLink& Link() { return m_link; }
    const TQxFieldLink& Link() const { return m_link; }
    TQxDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TQxDataSource* source) { m_link.SetDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void SetDataField(const QString& field) { m_link.SetDataField(field); }

    // The value shown (what Commit would write).
    virtual QVariant Value() const = 0;
    // Shows value and, while editing, writes it to the field.
    virtual void SetValue(const QVariant& value) = 0;
    bool IsNull() const { return Value().isNull(); }
    // The text typed can be read as a value of the control's kind.
    virtual bool IsValid() const { return true; }
    // Validates and writes a pending change; false when refused.
    virtual bool Commit() = 0;
    // Shows the field again, dropping what was typed.
    virtual void Revert() = 0;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // Written into a null field when a new row is inserted.
    void SetDefaultValue(const QVariant& value) { m_default = value; }
    QVariant DefaultValue() const { return m_default; }

    TQxValidateEvent OnValidate;

protected:
    // The link has no QObject parent: it is a member, freed with the control.
    IQxDBControl() = default;
    // Runs OnValidate; on refusal shows the message. True when accepted.
    bool RunValidate(QObject* sender, const QString& defaultMessage = QString());
    // Shows a refusal, through the message service.
    static void ShowRefusal(const QString& message);
    // The enabled state the control must take now.
    bool ShouldEnable() const;
    // Called by the concrete control when editing begins or ends.
    void HandleEditingChanged(QWidget* self, bool inserting);

private:
    TQxFieldLink m_link;
    QVariant m_default;
    bool m_readOnly = false;
};

// Commits every data-aware control under root bound to source (all of them
// when source is null); false as soon as one refuses its value.
QX_FORMS_EXPORT bool QxCommitDataControls(QWidget* root, TQxDataSource* source = nullptr);

} // namespace Qx
