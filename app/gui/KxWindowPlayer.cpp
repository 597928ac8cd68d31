// The player of the video toolbar: Play and its timer, Record and the frame slider.
#include <QLabel>
#include <QSlider>
#include <QToolBar>

#include "KxCGLPanel.h"
#include "KxCMainWindow.h"
#include "KxIcons.h"

namespace KxGui {

void KxCMainWindow::ToolBarPlayBtn_Click()
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (!item || !item->CurMeshItem()) return;
    m_Timer.setInterval(item->CurMeshItem()->AnimeProp().Time_Interval());
    if (m_Timer.isActive()) m_Timer.stop();
    else m_Timer.start();
    Show_Play_Icon();
}

void KxCMainWindow::Show_Play_Icon() { mp_PlayAction->setIcon(Icon(m_Timer.isActive() ? KxEnumIcon::Pause : KxEnumIcon::Play)); }

void KxCMainWindow::ToolBarRecBtn_Click(bool checked)
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (item) item->set_Record(checked);
    else mp_RecordAction->setChecked(false);
}

void KxCMainWindow::AnimeSlider_ValueChanged(int value)
{
    mp_AnimeSliderText->setText(QString::number(value));
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (!item || !item->CurMeshItem()) return;
    mp_OGLPanel->Make_Current();
    item->CurMeshItem()->Mesh()->Playback_Goto(value);
    mp_OGLPanel->Repaint();
}

void KxCMainWindow::Enable_Video_ToolBar(bool on)
{
    mp_VideoToolBar->setEnabled(on);
    // The actions too: Play's shortcut acts on the action, not on the toolbar's button.
    for (QAction* action : mp_VideoToolBar->actions()) action->setEnabled(on);
}

} // namespace KxGui
