#pragma once
// Forms and a main window for the activation tests.

#include "activations/QxMainForms.h"
#include "activations/QxTaskBar.h"
#include "engine/outlookbar/TQxImageList.h"
#include "engine/outlookbar/TmxOutlookBar.h"
#include "framework/forms/TfmQxOkCancDlg.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace Qx::Test {

class TfmAttProva : public QWidget {
    Q_OBJECT
public:
    explicit TfmAttProva(QWidget* parent = nullptr) : QWidget(parent) {}
};

class TfmAttProvaFiglia : public TfmAttProva {
    Q_OBJECT
public:
    explicit TfmAttProvaFiglia(QWidget* parent = nullptr) : TfmAttProva(parent) {}
};

// A modal dialog that frees itself when closed.
class TfmAttDialogo : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmAttDialogo(QWidget* parent = nullptr) : TfmQxOkCancDlg(parent) { SetAutoDestroy(true); }
};

// A main form with the three host interfaces, an MDI area and a bar.
class TfmAttMain : public QMainWindow, public TfmQxMDIGen, public TfmQxMDIOLBar, public TfmQxMDITaskBar {
    Q_OBJECT
public:
    TfmAttMain()
    {
        m_menu = menuBar()->addMenu(QStringLiteral("&Attivazioni"));
        m_menu->setEnabled(false);
        setCentralWidget(m_mdi);
        m_images->Add(QIcon());
        m_bar = new TmxOutlookBar(this);
        m_bar->SetImages(m_images);
        m_taskBar->SetImages(m_images);
        addToolBar(Qt::BottomToolBarArea, m_taskBar);
    }
    QMenu* ActivationsMenu() const override { return m_menu; }
    void ShowMdiChild(QWidget* form) override
    {
        form->setAttribute(Qt::WA_DeleteOnClose);
        m_mdi->addSubWindow(form)->show();
    }
    QList<QWidget*> MdiChildren() const override
    {
        QList<QWidget*> list;
        for (QMdiSubWindow* s : m_mdi->subWindowList(QMdiArea::CreationOrder))
            list.append(s->widget());
        return list;
    }
    TQxImageList* ActivationImages() const override { return m_images; }
    TQxTaskBar* TaskBar() const override { return m_taskBar; }
    TmxOutlookBar* Bar() const { return m_bar; }

private:
    QMenu* m_menu;
    QMdiArea* m_mdi = new QMdiArea(this);
    TQxImageList* m_images = new TQxImageList(this);
    TmxOutlookBar* m_bar;
    TQxTaskBar* m_taskBar = new TQxTaskBar(this);
};

} // namespace Qx::Test
