// What an edit in a property inspector sets off: the summary sets and the
// detailed parameters follow each other, a change of what makes a video frame
// makes the next frame sample afresh, and the view repaints.
#include "params/KxParamMapping.h"
#include "pipeline/driver/KxCOrvaneDriver.h"

namespace OrvaneImage {

void KxCOrvaneDriver::InputForm_PropertyChanged(KxCMeshProp&)
{
    KxCAppItem* item = mp_AppItem.get();
    if (!item || !item->CurMeshItem()) return;
    m_MainView.Make_Current();
    item->CurMeshItem()->Update_Mesh();
    m_MainView.Repaint();
}

void KxCOrvaneDriver::InputForm_PropertyChanged(KxCAppProp&)
{
    if (!mp_AppItem || !mp_AppItem->CurMeshItem()) return;
    m_MainView.Make_Current();
    m_MainView.Repaint();
}

void KxCOrvaneDriver::InputForm_PropertyChanged(KxCMeshParam&)
{
    KxCAppItem* item = mp_AppItem.get();
    if (!item || !item->CurMeshItem()) return;
    m_MainView.Make_Current();
    Param_App2Sys(m_OIParam, m_OVParam, item->CurMeshItem()->MeshParam(), item->AppParam(), item->AppProp());
    item->set_First_Frame(true);
    m_MainView.Repaint();
}

void KxCOrvaneDriver::InputForm_PropertyChanged(KxCAppParam&)
{
    // The same follow-up as an edit of the mesh parameters.
    if (mp_AppItem && mp_AppItem->CurMeshItem()) InputForm_PropertyChanged(mp_AppItem->CurMeshItem()->MeshParam());
}

void KxCOrvaneDriver::InputForm_PropertyChanged(KxCOIParam&)
{
    KxCAppItem* item = mp_AppItem.get();
    if (!item || !item->CurMeshItem()) return;
    m_MainView.Make_Current();
    Param_Sys2App(m_OIParam, m_OVParam, item->CurMeshItem()->MeshParam(), item->AppParam(), item->AppProp());
    m_MainView.Repaint();
}

void KxCOrvaneDriver::InputForm_PropertyChanged(KxCOVParam&)
{
    if (!mp_AppItem || !mp_AppItem->CurMeshItem()) return;
    mp_AppItem->set_First_Frame(true);
    // The push that follows an edit of either summary set (of the item's mode).
    InputForm_PropertyChanged(m_OIParam);
}

} // namespace OrvaneImage
