// The status strip's texts and the progress sink, which runs every call on the window's thread.
#include "KxCGLPanel.h"
#include "KxCMainWindow.h"
#include "KxCStatusStrip.h"
#include "KxRunOnThread.h"

namespace KxGui {

QString KxCMainWindow::Form_Status() const { return m_FormSizeStr + " " + m_PanelSizeStr + " " + m_MousePosStr; }

void KxCMainWindow::Show_Form_Status() { mp_Status->Show_Form_Status(Form_Status()); }

void KxCMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Show_Sizes();
}

void KxCMainWindow::Show_Sizes()
{
    m_FormSizeStr = QString("Form: (%1,%2)").arg(width()).arg(height());
    m_PanelSizeStr = QString("Panel: (%1,%2)").arg(mp_OGLPanel->Width()).arg(mp_OGLPanel->Height());
    Show_Form_Status();
}

void KxCMainWindow::OGLPanel_MouseMove(QPoint pos)
{
    m_MousePosStr = QString("Mouse: (%1,%2)").arg(pos.x()).arg(pos.y());
    Show_Form_Status();
}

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
