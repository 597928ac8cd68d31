/*
 * Builds background tiles and empties them; destroying or clearing a tile deletes the copies it
 * owns.
 */
#include "composition/KxCStampGrid.h"

#include "composition/KxCDecalGrid.h"
#include "util/KxPtrVector.h"

namespace OrvaneImage {

KxCStampGrid::KxCStampGrid(const Vec2d& lb, double w, double h) : KxCGrid(lb, w, h) {}

KxCStampGrid::~KxCStampGrid() { Clear_Local(); }

void KxCStampGrid::Clear()
{
    KxCGrid::Clear();
    Clear_Local();
}

void KxCStampGrid::Clear_Local()
{
    KxUtils::Clear_Ptr_Vector(m_DecalGrids);
    // The window is only forgotten, never deleted, since the tile does not own it.
    mp_WindowGrid = nullptr;
}

} // namespace OrvaneImage
