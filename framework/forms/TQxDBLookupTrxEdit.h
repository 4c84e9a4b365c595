#pragma once
// A look-up the user types into: the text typed is translated into a key
// of the list when the user leaves the control (an exact match of the list
// field, or the only row beginning with it, ignoring case and accents); a
// text matching nothing is refused. A completer proposes the list while
// typing.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TQxDBLookupEdit.h"

namespace Qx {

class QX_FORMS_EXPORT TQxDBLookupTrxEdit : public TQxDBLookupEdit {
    Q_OBJECT
public:
    explicit TQxDBLookupTrxEdit(QWidget* parent = nullptr);

    // The key of a typed text; Null when no single row matches.
    QVariant Translate(const QString& text) const;
    bool Commit() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void AfterListOpened() override;
};

} // namespace Qx
