// The six inspectors: which object each shows, where it opens, and what an edit does.
#include <QScreen>
#include <QSlider>
#include <QToolBar>

#include <algorithm>

#include "KxCInputForm.h"
#include "KxCMainWindow.h"
#include "KxCPropGrid.h"

namespace KxGui {

namespace {

using OrvaneImage::KxCAppItem;

template <class T>
KxCInspectorTarget Target(T& object)
{
    return {&OrvaneImage::Describe<T>(), &object, std::make_shared<T>()};
}

// The least size of an opened inspector; it is made wider when its labels need it.
const QSize kInspector_Size(280, 360);
// The value column's share of an opened inspector's width, at least.
constexpr int kValue_Width = 150;

bool has_Mesh_Item(const KxCAppItem* item) { return item && item->CurMeshItem(); }

} // namespace

KxCInspectorTarget KxCMainWindow::Target_Of(const KxCInputForm* form, KxCAppItem* item)
{
    if (!item) return {};
    if (form == mp_SysParamForm)
        return item->AppProp().App_Mode() == OrvaneImage::KxEnumAppMode::Orvane_Video ? Target(mp_Driver->OVParam())
                                                                                     : Target(mp_Driver->OIParam());
    OrvaneImage::KxCMeshItem* mesh = item->CurMeshItem();
    if (!mesh) return {};
    if (form == mp_MeshParamForm) return Target(mesh->MeshParam());
    if (form == mp_AppParamForm) return Target(item->AppParam());
    if (form == mp_MeshPropForm) return Target(mesh->MeshProp());
    if (form == mp_AppPropForm) return Target(item->AppProp());
    return Target(mesh->AnimeProp());
}

void KxCMainWindow::Init_InputForm(KxCInputForm* form, const KxCInspectorTarget& target, QSize size,
                                   const QString& caption)
{
    form->set_Caption(caption);
    form->set_Selected_Object(*target.Desc, target.Object, target.Defaults);
    if (size.width() == 0 || size.height() == 0) return;
    // Wide enough for every label and a value beside it.
    const int labels = form->InputPropGrid()->Label_Width() + kValue_Width;
    form->resize(std::max(size.width(), labels), size.height());
}

void KxCMainWindow::Open_Inspector(KxCInputForm* form)
{
    const KxCInspectorTarget target = Target_Of(form, mp_Driver->AppItem());
    if (!target.Desc) return;
    Init_InputForm(form, target, kInspector_Size, QString::fromStdString(target.Desc->Caption));
    Place_Inspector(form);
    form->show();
    form->raise();
}

QRect KxCMainWindow::Frame_Of(const QWidget* form) const
{
    // A window's frame is known once the window manager has framed it. Until then its position
    // is where its frame is to go, and the frame is taken to be as thick as the main window's.
    if (form->frameGeometry() != form->geometry()) return form->frameGeometry();
    return QRect(form->pos(), form->size() + frameGeometry().size() - size());
}

void KxCMainWindow::Place_Inspector(KxCInputForm* form)
{
    const QRect window = frameGeometry();
    const QSize size = Frame_Of(form).size();
    const auto below = [this](const KxCInputForm* above) { return Frame_Of(above).bottomLeft() + QPoint(0, 1); };
    QPoint at;
    if (form == mp_MeshParamForm || form == mp_SysParamForm) at = QPoint(window.left() - size.width(), window.top());
    else if (form == mp_AppParamForm) at = below(mp_MeshParamForm);
    else if (form == mp_MeshPropForm) at = QPoint(window.right() + 1, window.top());
    else if (form == mp_AppPropForm) at = below(mp_MeshPropForm);
    else at = window.center() - QPoint(size.width() / 2, size.height() / 2);
    // Beside a window that fills the screen an inspector would be out of reach: keep it on the screen.
    const QRect screen_area = screen()->availableGeometry();
    at.setX(std::clamp(at.x(), screen_area.left(), std::max(screen_area.left(), screen_area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), screen_area.top(), std::max(screen_area.top(), screen_area.bottom() + 1 - size.height())));
    form->move(at);
}

void KxCMainWindow::MenuParamBtn_Click()
{
    if (!has_Mesh_Item(mp_Driver->AppItem())) return;
    Open_Inspector(mp_MeshParamForm);
    Open_Inspector(mp_AppParamForm);
}

void KxCMainWindow::MenuRenderBtn_Click()
{
    if (!has_Mesh_Item(mp_Driver->AppItem())) return;
    Open_Inspector(mp_MeshPropForm);
    Open_Inspector(mp_AppPropForm);
}

void KxCMainWindow::MenuPlayerBtn_Click()
{
    if (has_Mesh_Item(mp_Driver->AppItem())) Open_Inspector(mp_AnimePropForm);
}

void KxCMainWindow::ToolBarOrvParamBtn_Click() { Open_Inspector(mp_SysParamForm); }

void KxCMainWindow::InputForm_PropertyChanged(const OrvaneImage::KxCClassDesc& type)
{
    OrvaneImage::KxCAppItem* item = mp_Driver->AppItem();
    const auto mode = [item] { return item ? item->AppProp().Orvane_Mode() : OrvaneImage::KxEnumOrvaneMode::Scene; };
    const OrvaneImage::KxEnumOrvaneMode before = mode();
    mp_Driver->InputForm_PropertyChanged(type);
    // A render mode chosen is a picture to see: the picture in that mode, or the model for Scene.
    if (mode() != before && mode() != OrvaneImage::KxEnumOrvaneMode::Scene) Show_Picture();
    Refresh_Inspectors();
    Show_View_State();
}

void KxCMainWindow::Refresh_Inspectors()
{
    for (KxCInputForm* form : Forms())
        if (form->isVisible()) form->InputPropGrid()->Refresh();
}

void KxCMainWindow::Active_AppItem(KxCAppItem* item)
{
    // Inspectors let go of the old item's objects, which are gone; visible ones show the new item's.
    for (KxCInputForm* form : Forms()) {
        const KxCInspectorTarget target = Target_Of(form, has_Mesh_Item(item) ? item : nullptr);
        if (form->isVisible() && target.Desc)
            Init_InputForm(form, target, kInspector_Size, QString::fromStdString(target.Desc->Caption));
        else
            form->Clear_Selected_Object();
    }
    if (!has_Mesh_Item(item)) return;
    const bool video = item->AppProp().App_Mode() == OrvaneImage::KxEnumAppMode::Orvane_Video;
    Show_View_State();
    mp_SaveImageAction->setText(video ? "Orvane Images" : "Orvane Image");
    m_Timer.stop();
    Show_Play_Icon();
    mp_ImageToolBar->setVisible(!video);
    mp_VideoToolBar->setVisible(video);
    // Playback waits until the keyframes are read, and the frames are counted then.
    if (video) {
        Enable_Video_ToolBar(false);
        mp_AnimeSlider->setRange(0, 0);
        Show_Frame();
    }
    mp_RecordAction->setChecked(item->Record());
}

} // namespace KxGui
