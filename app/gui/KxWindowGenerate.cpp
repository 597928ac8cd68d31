// Generate: the five steps on the window's thread, which owns the view's context.
#include <QApplication>

#include "KxCGLPanel.h"
#include "KxCMainWindow.h"

namespace KxGui {

void KxCMainWindow::ToolBarExecuBtn_Click()
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (!item || !item->CurMeshItem()) return;
    // The steps work on the view and the light of the last paints: make them the ones shown now.
    mp_OGLLightTrack->Paint_Now();
    mp_OGLPanel->Paint_Now();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int steps = OrvaneImage::KxCOrvaneDriver::Step_Count;
    ProgressBar_Init("Create orvane image", 0, steps, 0);
    const bool created = mp_Driver->ToolBarExecuBtn_Click();
    ProgressBar_Update(created ? "Create orvane image done" : "Create orvane image failed", steps);
    QApplication::restoreOverrideCursor();
    Refresh_Inspectors();
    mp_OGLPanel->Repaint();
}

} // namespace KxGui
