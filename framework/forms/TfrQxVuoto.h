#pragma once
// The empty frame: a context bar (paContextBar) with the tool bar xoaMain
// and an information panel at its right, above the client area paClient
// where descendants put their content.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxBase.h"

class QLabel;
class QVBoxLayout;

namespace Qx {

class TQxActionList;
class TQxToolBar;

class QX_FORMS_EXPORT TfrQxVuoto : public TfrQxBase {
    Q_OBJECT
public:
    explicit TfrQxVuoto(QWidget* parent = nullptr);

    QWidget* paContextBar() const { return m_contextBar; }
    TQxToolBar* xoaMain() const { return m_toolBar; }
    QWidget* paClient() const { return m_client; }
    QVBoxLayout* ClientLayout() const { return m_clientLayout; }
    QLabel* paInfoPanel() const { return m_info; }

    void SetContextBarVisible(bool visible);
    void SetInfoPanelCaption(const QString& caption);
    // The text shown as the panel's hint and, on double click, in a message.
    void SetInfoPanelLongText(const QString& text);
    QString InfoPanelLongText() const { return m_longText; }
    // Updates the actions of every action list of the frame.
    void RefreshActionListList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_contextBar = nullptr;
    TQxToolBar* m_toolBar = nullptr;
    QLabel* m_info = nullptr;
    QWidget* m_client = nullptr;
    QVBoxLayout* m_clientLayout = nullptr;
    QString m_longText;
};

} // namespace Qx
