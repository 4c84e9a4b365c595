#pragma once
// What the activations ask of the host's main form, as small interfaces
// the host's main window implements: the activations menu (TfmQxMDIGen),
// the image list of activation icons (TfmQxMDIOLBar) and the task bar of
// open child forms (TfmQxMDITaskBar). Also the form list of the screen and
// the form style of a form.

#include "activations/qx_activations_export.h"

#include <QList>
#include <QString>
#include <QWidget>

class QMenu;

namespace Qx {

class TQxImageList;
class TQxTaskBar;

class QX_ACTIVATIONS_EXPORT TfmQxMDIGen {
public:
    virtual ~TfmQxMDIGen() = default;
    virtual QMenu* ActivationsMenu() const = 0;
    // Shows a form as a child of the main form's work area.
    virtual void ShowMdiChild(QWidget* form) = 0;
    // Child forms of the work area, in creation order.
    virtual QList<QWidget*> MdiChildren() const = 0;
};

class QX_ACTIVATIONS_EXPORT TfmQxMDIOLBar {
public:
    virtual ~TfmQxMDIOLBar() = default;
    virtual TQxImageList* ActivationImages() const = 0;
};

class QX_ACTIVATIONS_EXPORT TfmQxMDITaskBar {
public:
    virtual ~TfmQxMDITaskBar() = default;
    virtual TQxTaskBar* TaskBar() const = 0;
};

// The application's main form: owner of the forms opened by activations.
QX_ACTIVATIONS_EXPORT QWidget* QxMainForm();
QX_ACTIVATIONS_EXPORT void QxSetMainForm(QWidget* form);

enum TQxFormStyle { fsNormal = 0, fsMDIChild = 1 };
// Read from and written to the form's "FormStyle" property.
QX_ACTIVATIONS_EXPORT TQxFormStyle QxFormStyle(const QWidget* form);
QX_ACTIVATIONS_EXPORT void QxSetFormStyle(QWidget* form, TQxFormStyle style);

// The forms on screen: top-level windows, then the child forms of each
// main form's work area.
QX_ACTIVATIONS_EXPORT QList<QWidget*> QxScreenForms();
// The class name as registered: without namespace qualifiers.
QX_ACTIVATIONS_EXPORT QString QxClassName(const QMetaObject* meta);
// True when the form's class is className exactly (descendants excluded).
QX_ACTIVATIONS_EXPORT bool QxIsExactClass(const QWidget* form, const QString& className);
// The first form on screen of that class or of a descendant; null if none.
QX_ACTIVATIONS_EXPORT QWidget* FindForm(const QString& className);

// Shows a form non-modally: in the main form's work area when it is an
// MDI child, else as a window of its own brought forward.
QX_ACTIVATIONS_EXPORT void QxShowForm(QWidget* form);
// Shows a form modally and returns its modal result as the framework's
// answer: mrOk for an accepted dialog, mrCancel for a rejected one or for a
// form closed without setting its "ModalResult" property.
QX_ACTIVATIONS_EXPORT int QxShowModal(QWidget* form);

} // namespace Qx
