#pragma once
// The diagnostic window: a title and lines of text in a fixed-pitch font,
// shown modally above the other windows. The registry's data modules show
// the current record and its query in it (Ctrl+Alt+Shift and a right click
// on a detail page).

#include "persons/ui/qx_persons_ui_export.h"
#include "framework/forms/TfmQxDialog.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace Qx::Kba {

class QX_PERSONS_UI_EXPORT TfmDbgInfo : public TfmQxDialog {
    Q_OBJECT
public:
    explicit TfmDbgInfo(QWidget* parent = nullptr);

    void SetInfo(const QString& title, const QStringList& lines);

    QLabel* paTitle() const { return m_title; }
    QPlainTextEdit* meOut() const { return m_out; }

private:
    QLabel* m_title = nullptr;
    QPlainTextEdit* m_out = nullptr;
};

QX_PERSONS_UI_EXPORT void ShowDebugInfo(const QString& title, const QStringList& lines);
QX_PERSONS_UI_EXPORT void ShowDebugInfo(const QString& title, const QString& text);

// Makes every registry data module created afterwards show its diagnostics
// in this window (the persons plug-in's load step); the unload step removes
// it again.
QX_PERSONS_UI_EXPORT void KbaInstallDiagnostics();
QX_PERSONS_UI_EXPORT void KbaUninstallDiagnostics();

} // namespace Qx::Kba
