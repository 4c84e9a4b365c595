#pragma once
// The task bar of the main form: one button per open child form, with the
// form's caption and its activation image; a click brings the form
// forward; the button goes away with the form.

#include "activations/qx_activations_export.h"
#include "engine/outlookbar/TQxImageList.h"

#include <QHash>
#include <QPointer>
#include <QToolBar>

class QAction;

namespace Qx {

class QX_ACTIVATIONS_EXPORT TQxTaskBar : public QToolBar {
    Q_OBJECT
public:
    explicit TQxTaskBar(QWidget* parent = nullptr);

    void SetImages(TQxImageList* images) { m_images = images; }
    // Adds a button for the form (once per form).
    void Add(QWidget* form, int imageIndex);
    int Count() const { return int(m_buttons.size()); }
    QAction* ButtonOf(const QWidget* form) const { return m_buttons.value(form); }

signals:
    // A button asked to bring its form forward.
    void Activate(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Remove(QObject* form);

    QPointer<TQxImageList> m_images;
    QHash<const QObject*, QAction*> m_buttons;
};

} // namespace Qx
