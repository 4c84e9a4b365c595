#include "framework/forms/QxModal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace Qx {

int QxExecModal(QDialog& dialog)
{
    const QPointer<QWidget> before = QApplication::activeWindow();
    const int result = dialog.exec();
    if (before && before != &dialog && before->isVisible() && QApplication::activeWindow() != before)
        before->activateWindow();
    return result;
}

} // namespace Qx
