// The status strip's texts and the progress sink, which runs every call on the window's thread.
#include "KxCMainWindow.h"
#include "KxCStatusStrip.h"
#include "KxRunOnThread.h"

namespace KxGui {

void KxCMainWindow::ProgressBar_Init(const std::string& text, int min, int max, int value)
{
    Run_On_Thread_Of(this, [this, t = QString::fromStdString(text), min, max, value] {
        mp_Status->Show_Progress(t, min, max, value);
    });
}

void KxCMainWindow::ProgressBar_Update(const std::string& text, int value)
{
    Run_On_Thread_Of(this, [this, t = QString::fromStdString(text), value] { mp_Status->Show_Progress(t, value); });
}

} // namespace KxGui
