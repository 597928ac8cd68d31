#include "composition/KxCDecalGrid.h"

#include "gl/KxCGLTexture.h"

namespace OrvaneImage {

KxCDecalGrid::~KxCDecalGrid() { Delete_Texture(); }

void KxCDecalGrid::Delete_Texture()
{
    // A shared texture belongs to the grid it was copied from.
    if (!m_Share_Texture) KxOGLExt::KxCGLTexture(m_TextureID).Reset();
    m_TextureID = 0;
}

void KxCDecalGrid::Clear()
{
    KxCGrid::Clear();
    Clear_Local();
}

void KxCDecalGrid::Clear_Local()
{
    m_TextureID = 0;
    m_Points.clear();
    m_Decals.clear();
    m_Share_Texture = false;
    m_Stamp_Flag = false;
    m_Boundary_Flag = false;
    m_Enabled = true;
    m_Whole_Pixels = false;
}

} // namespace OrvaneImage
