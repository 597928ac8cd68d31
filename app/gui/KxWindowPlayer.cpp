// The player of the video toolbar: Play and its timer, the step buttons, Record,
// the frame slider, and the driver's hooks that reach them.
#include <QLabel>
#include <QSlider>
#include <QToolBar>

#include <algorithm>

#include "KxCGLPanel.h"
#include "KxCMainWindow.h"
#include "KxCStatusStrip.h"
#include "KxIcons.h"

namespace KxGui {

using OrvaneImage::KxEnumPlaybackMode;

void KxCMainWindow::Attach_Player()
{
    // The keyframe reader posts its progress and its end from its own thread: the event loop runs them.
    mp_Driver->Posted_Calls().set_Wake_Handler([this] {
        QMetaObject::invokeMethod(this, [this] { if (mp_Driver) mp_Driver->Posted_Calls().Run_Posted(); },
                                  Qt::QueuedConnection);
    });
    mp_Driver->set_Animation_Read_Handler([this](bool read) { Animation_Read(read); });
    mp_Driver->set_Frame_Moved_Handler([this](int frame) { mp_AnimeSlider->setValue(frame); });
    mp_Driver->set_Frame_Recorded_Handler([this](int frame, const cv::Mat&) {
        m_Recorded_Frame = frame;
        mp_Status->Show_Progress(QString("Recorded frame %1").arg(frame), 0, 100, 100);
    });
}

void KxCMainWindow::Animation_Read(bool read)
{
    const OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (read && item && item->CurMeshItem())
        mp_AnimeSlider->setRange(0, std::max(0, item->CurMeshItem()->AnimeProp().Total_Frames() - 1));
    Enable_Video_ToolBar(true);
    Show_Frame();
    mp_OGLPanel->Repaint();
}

void KxCMainWindow::ToolBarPlayBtn_Click()
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (!item || !item->CurMeshItem()) return;
    m_Timer.setInterval(item->CurMeshItem()->AnimeProp().Time_Interval());
    if (m_Timer.isActive()) m_Timer.stop();
    else m_Timer.start();
    Show_Play_Icon();
}

void KxCMainWindow::Timer_Tick()
{
    // The next tick comes an interval after this step has ended, however long the step took.
    m_Timer.stop();
    Capture_View();
    const bool play_on = mp_Driver->Timer_Tick();
    mp_OGLPanel->Repaint();
    Show_View_State();
    if (play_on) return m_Timer.start();
    // The driver has cleared the item's Record at the last frame.
    Show_Play_Icon();
    mp_RecordAction->setChecked(false);
}

void KxCMainWindow::ToolBarRewBtn_Click() { OrvVideo_Playback(KxEnumPlaybackMode::Rewind); }

void KxCMainWindow::ToolBarStartBtn_Click() { OrvVideo_Playback(KxEnumPlaybackMode::Start); }

void KxCMainWindow::ToolBarEndBtn_Click() { OrvVideo_Playback(KxEnumPlaybackMode::End); }

void KxCMainWindow::ToolBarFwdBtn_Click() { OrvVideo_Playback(KxEnumPlaybackMode::Forward); }

void KxCMainWindow::OrvVideo_Playback(KxEnumPlaybackMode mode)
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (!item || !item->CurMeshItem()) return;
    Capture_View();
    mp_Driver->OrvVideo_Playback(item, item->CurMeshItem(), mode);
    mp_OGLPanel->Repaint();
    Show_View_State();
}

void KxCMainWindow::Make_Frame(int frame)
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (!item || !item->CurMeshItem()) return;
    Capture_View();
    mp_Driver->OrvVideo_Goto(item, item->CurMeshItem(), frame);
    mp_OGLPanel->Repaint();
    Show_View_State();
}

void KxCMainWindow::Show_Play_Icon() { Set_Icon(mp_PlayAction, m_Timer.isActive() ? KxEnumIcon::Pause : KxEnumIcon::Play); }

void KxCMainWindow::ToolBarRecBtn_Click(bool checked)
{
    if (mp_Driver->AppItem()) mp_Driver->ToolBarRecBtn_Click(checked);
    else mp_RecordAction->setChecked(false);
}

void KxCMainWindow::Show_Frame()
{
    const OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    if (!item || !item->CurMeshItem() || mp_Driver->Reading_Keyframes()) return mp_FrameText->setText("Frame 0 / ...");
    const int frames = mp_AnimeSlider->maximum() + 1;
    mp_FrameText->setText(QString("Frame %1 / %2").arg(mp_AnimeSlider->value()).arg(frames - 1));
    mp_FrameText->setToolTip(QString("%1 frames, 0 to %2; the arrow beside Play drops down a slider").arg(frames).arg(frames - 1));
}

void KxCMainWindow::AnimeSlider_ValueChanged(int value)
{
    mp_AnimeSliderText->setText(QString::number(value));
    Show_Frame();
    // A move by a playback step is no seek: the driver knows, and the step paints.
    mp_Driver->AnimeSlider_ValueChanged(value);
    if (!mp_Driver->AnimeSliderSuspend()) Show_View_State();
}

void KxCMainWindow::Enable_Video_ToolBar(bool on)
{
    mp_VideoToolBar->setEnabled(on);
    // The actions too: Play's shortcut acts on the action, not on the toolbar's button.
    for (QAction* action : mp_VideoToolBar->actions()) action->setEnabled(on);
}

} // namespace KxGui
