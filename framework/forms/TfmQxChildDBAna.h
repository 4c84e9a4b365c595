#pragma once
// Child form of the registries: its frames loop through their controls
// (a registry grid frame reports when the user tabs past its last one), F12
// switches the work zone to the next frame, and the data frames can be
// scanned and opened one by one.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfmQxChildDB.h"

#include <functional>

namespace Qx {

class TfrQxDB;

class QX_FORMS_EXPORT TfmQxChildDBAna : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmQxChildDBAna(QWidget* parent = nullptr);

    // Calls callback for every data frame of the form.
    void ScanForDBFrames(const std::function<void(TfrQxDB*)>& callback);
    virtual void OpenFrameDatasets(TfrQxDB* frame);
    // Opens the data sets of the form (every data frame by default).
    virtual void OpenFormDatasets();
    // The user has tabbed out of the last control of frame.
    virtual void FrameLoopTerminated(TfrQxBase* frame);

protected:
    void FormKeyDown(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ConnectLoops();
};

} // namespace Qx
