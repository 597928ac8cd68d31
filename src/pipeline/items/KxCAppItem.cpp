/*
 * Destroys an application item's subjects, texture objects and stamp containers, and looks up
 * subjects with a bounds check.
 */
#include "pipeline/items/KxCAppItem.h"

#include "util/KxPtrVector.h"

namespace OrvaneImage {

KxCAppItem::~KxCAppItem()
{
    Release_Subjects();
    Release_Textures();
    KxUtils::Clear_Ptr_Vector(m_StampGridCntrs);
}

KxCMeshItem* KxCAppItem::get_SubjectAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Subjects.size())) return nullptr;
    return m_Subjects[index];
}

void KxCAppItem::Release_Subjects()
{
    // Cleared first so it never points at a deleted item.
    mp_CurMeshItem = nullptr;
    KxUtils::Clear_Ptr_Vector(m_Subjects);
}

} // namespace OrvaneImage
