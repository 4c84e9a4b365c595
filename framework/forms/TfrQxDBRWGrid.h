#pragma once
// The read/write frame with its list grid grFrame on the list page, bound to
// xdsMain. A double click or Enter on a row shows its detail page.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxDBRW.h"

namespace Qx {

class TQxDBGrid;

class QX_FORMS_EXPORT TfrQxDBRWGrid : public TfrQxDBRW {
    Q_OBJECT
public:
    explicit TfrQxDBRWGrid(QWidget* parent = nullptr);

    TQxDBGrid* grFrame() const { return m_grid; }
    // Refreshes what the frame shows of its data (descendants add theirs).
    void RefrFrame() { InternalRefrFrame(); }

protected:
    // A key typed in the grid that it did not use itself (Enter, Escape).
    virtual void grFrameKeyPress(int key);
    virtual void InternalRefrFrame();
    QWidget* ListControl() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TQxDBGrid* m_grid = nullptr;
};

} // namespace Qx
