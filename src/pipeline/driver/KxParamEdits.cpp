// What editing a parameter or property set in an inspector does to the current item.
#include "params/KxParamMapping.h"
#include "pipeline/driver/KxCOrvaneDriver.h"

namespace OrvaneImage {

void KxCOrvaneDriver::Param_Sys2App(KxCAppItem* item)
{
    if (!item || !item->CurMeshItem()) return;
    OrvaneImage::Param_Sys2App(m_OIParam, m_OVParam, item->CurMeshItem()->MeshParam(), item->AppParam(),
                               item->AppProp());
}

void KxCOrvaneDriver::Param_App2Sys(KxCAppItem* item)
{
    if (!item || !item->CurMeshItem()) return;
    OrvaneImage::Param_App2Sys(m_OIParam, m_OVParam, item->CurMeshItem()->MeshParam(), item->AppParam(),
                               item->AppProp());
}

void KxCOrvaneDriver::InputForm_PropertyChanged(const KxCClassDesc& type)
{
    KxCAppItem* item = mp_AppItem.get();
    if (!item || !item->CurMeshItem()) return;
    m_MainView.Make_Current();
    const bool detailed = &type == &Describe<KxCMeshParam>() || &type == &Describe<KxCAppParam>();
    if (&type == &Describe<KxCMeshProp>()) {
        item->CurMeshItem()->Update_Mesh();
    } else if (detailed) {
        Param_App2Sys(item);
        item->set_First_Frame(true);
    } else if (&type == &Describe<KxCOIParam>() || &type == &Describe<KxCOVParam>()) {
        Param_Sys2App(item);
        if (&type == &Describe<KxCOVParam>()) item->set_First_Frame(true);
    } else if (&type != &Describe<KxCAppProp>()) {
        return; // animation properties count from the next tick or the next press of Play
    }
    m_MainView.Repaint();
}

} // namespace OrvaneImage
