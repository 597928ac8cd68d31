// The GL texture objects of an application item's splat textures.
#include "pipeline/items/KxCAppItem.h"

#include "gl/KxCGLTexture.h"
#include "gl/KxOGL.h"
#include "render/JdTexture.h"
#include "util/KxDebug.h"

namespace OrvaneImage {

void KxCAppItem::Bind_Textures(const std::vector<std::unique_ptr<JdImage::JdTexture>>& textures)
{
    if (textures.empty()) return;
    // Textures below this count are treated as already bound, so only the tail of the list gets
    // new objects.
    const std::size_t bound = m_TextureIDs.size();
    // Holding more IDs than textures is reported, and nothing is bound.
    if (bound > textures.size()) {
        Throw_Debug_Msg("KxCAppItem", "Bind_Texture", "id_cnt > tex_cnt");
        return;
    }
    for (std::size_t i = bound; i < textures.size(); ++i) {
        const unsigned int name = textures[i]->JdGenTextures(GL_LINEAR, GL_LINEAR, GL_CLAMP, GL_CLAMP);
        // A zero name is reported and not stored.
        if (name == 0) Throw_Debug_Msg("KxCAppItem", "Bind_Texture", "Generate texture object failed");
        else m_TextureIDs.push_back(name);
    }
}

void KxCAppItem::Release_Textures()
{
    // Each stored name is released through a KxCGLTexture wrapper before the list is emptied.
    for (unsigned int name : m_TextureIDs) KxOGLExt::KxCGLTexture(name).Reset();
    m_TextureIDs.clear();
}

} // namespace OrvaneImage
