#include "framework/forms/TfmQxChildDBAna.h"

#include "framework/forms/QxGuard.h"
#include "framework/forms/TfrQxDBRWGridAna.h"

#include <QKeyEvent>

namespace Qx {

TfmQxChildDBAna::TfmQxChildDBAna(QWidget* parent) : TfmQxChildDB(parent)
{
    setObjectName(QStringLiteral("fmQxChildDBAna"));
}

void TfmQxChildDBAna::ScanForDBFrames(const std::function<void(TfrQxDB*)>& callback)
{
    for (TfrQxDB* f : DBFrames())
        callback(f);
}

void TfmQxChildDBAna::OpenFrameDatasets(TfrQxDB* frame)
{
    if (frame)
        frame->OpenDatasets();
}

void TfmQxChildDBAna::OpenFormDatasets()
{
    ScanForDBFrames([this](TfrQxDB* f) { OpenFrameDatasets(f); });
}

void TfmQxChildDBAna::FrameLoopTerminated(TfrQxBase* frame)
{
    if (frame)
        frame->FrameExit();
    ChangeFrame(1);
}

void TfmQxChildDBAna::ConnectLoops()
{
    for (TfrQxDBRWGridAna* f : findChildren<TfrQxDBRWGridAna*>())
        connect(f, &TfrQxDBRWGridAna::LoopTerminated, this,
                [this](TfrQxBase* frame) { QxGuard([&] { FrameLoopTerminated(frame); }); }, Qt::UniqueConnection);
}

void TfmQxChildDBAna::showEvent(QShowEvent* event)
{
    TfmQxChildDB::showEvent(event);
    ConnectLoops();
}

void TfmQxChildDBAna::FormKeyDown(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_F12 && mods == Qt::NoModifier) {
        RefreshFrameList();
        ChangeFrame(1); // the work-zone switch
        event->accept();
        return;
    }
    TfmQxChildDB::FormKeyDown(event);
}

} // namespace Qx
