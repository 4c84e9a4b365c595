#pragma once
// Common ground of the data-aware line edits: shows the field as text,
// tracks what the user typed, commits on leaving, on Enter and before a
// post, reverts on Escape. Concrete edits say how a text becomes a value.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBControl.h"

#include <QLineEdit>

namespace Qx {

class QX_FORMS_EXPORT TQxDBLineEditBase : public QLineEdit, public IQxDBControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TQxDBLineEditBase(QWidget* parent = nullptr);

    QVariant Value() const override;
    void SetValue(const QVariant& value) override;
    bool IsValid() const override;
    bool Commit() override;
    void Revert() override;
    // Something typed and not yet written.
    bool Dirty() const { return m_dirty; }

    // A null value is refused with "Campo obbligatorio".
    bool Required = false;

signals:
    void ValueChanged(const QVariant& value);

protected:
    // Text -> value; false with an Italian message when the text is not one.
    virtual bool Parse(const QString& text, QVariant& value, QString& error) const = 0;
    virtual QString Format(const QVariant& value) const = 0;
    // The text of an empty control (a mask shows its separators).
    virtual bool IsBlankText(const QString& text) const { return text.trimmed().isEmpty(); }

    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Shows the field of the current row (or the value of a free edit).
    void ShowField();

private:
    void OnEditingChanged(bool editing, bool inserting);
    void RefuseAndKeepFocus();

    bool m_dirty = false;
    bool m_committing = false;
    QVariant m_freeValue; // the value of an edit bound to no data source
};

} // namespace Qx
