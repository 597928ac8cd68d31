// Generate: the five steps on the window's thread, which owns the view's context.
// A video's playback steps share the way they take the view.
#include <cstdio>

#include <QApplication>

#include "KxCGLPanel.h"
#include "KxCMainWindow.h"

namespace KxGui {

void KxCMainWindow::ToolBarExecuBtn_Click()
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (!item || !item->CurMeshItem()) return;
    Capture_View();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int steps = OrvaneImage::KxCOrvaneDriver::Step_Count;
    ProgressBar_Init("Create orvane image", 0, steps, 0);
    // Only Generate shows its steps. Painting the strip composes the whole window, the view's
    // unfinished picture too, which would flash at every frame of a playing video.
    mp_Driver->set_Step_Handler([this](const std::string& step, int index) {
        ProgressBar_Update(step + "...", index);
        // The strip paints in another context; the steps draw in the view's.
        mp_OGLPanel->Make_Current();
    });
    const bool created = mp_Driver->ToolBarExecuBtn_Click();
    mp_Driver->set_Step_Handler({});
    ProgressBar_Update(created ? Done_Text() : "Create orvane image failed", steps);
    QApplication::restoreOverrideCursor();
    Refresh_Inspectors();
    mp_OGLPanel->Repaint();
    Show_View_State();
}

std::string KxCMainWindow::Done_Text() const
{
    // Settings / Best_Of made several variants: which one the view shows, and why.
    const auto& variants = mp_Driver->Variants();
    const int kept = mp_Driver->Kept_Variant();
    if (mp_Driver->OIParam().Best_Of() < 2 || kept < 0 || kept >= static_cast<int>(variants.size()))
        return "Create orvane image done";
    const OrvaneImage::KxCVariant& v = variants[kept];
    char text[160];
    std::snprintf(text, sizeof text, "Kept seed %u of %zu variants: adversary %.2f, shape z %.1f", v.Seed,
                  variants.size(), v.Report.Adversary, v.Report.Shape.Z);
    return text;
}

void KxCMainWindow::Capture_View()
{
    // The steps work on the view and the light of the last paints: make them the ones shown now,
    // of the model (the steps' product shows when it is made).
    mp_Driver->Show_Picture(false);
    mp_OGLLightTrack->Paint_Now();
    mp_OGLPanel->Paint_Now();
}

} // namespace KxGui
