/*
 * Deletes the grids of every container kind and empties the list, and keeps a drawing selection
 * within the list's range before drawing.
 */
#include "composition/KxCGridCntr.h"

#include "image/KxCGrid.h"
#include "params/KxCGCntrProp.h"
#include "util/KxPtrVector.h"

namespace OrvaneImage {

// ---- KxCGridCntr ----

KxCGridCntr::~KxCGridCntr() { KxCGridCntr::Clear(); }

void KxCGridCntr::Clear() { KxUtils::Clear_Ptr_Vector(m_Grids); }

int KxCGridCntr::Clamp_Selected(KxCGCntrPropIT* prop) const
{
    int sel = prop->Selected();
    if (sel != -1) {
        // With 3 grids, 7 becomes 2 and -5 becomes 0. With none, any value other than -1 ends at
        // -1 through the upper clamp.
        if (sel < 0) sel = 0;
        if (sel >= static_cast<int>(m_Grids.size())) sel = static_cast<int>(m_Grids.size()) - 1;
        prop->set_Selected(sel);
    }
    return sel;
}

// ---- KxCDecalGCntr ----

void KxCDecalGCntr::Clear()
{
    KxCGridCntr::Clear();
    Clear_Local();
}

// ---- KxCWndGCntr ----

void KxCWndGCntr::Clear()
{
    KxCGridCntr::Clear();
    Clear_Local();
}

// ---- KxCStampGCntr ----

void KxCStampGCntr::Clear()
{
    KxCGridCntr::Clear();
    Clear_Local();
}

} // namespace OrvaneImage
