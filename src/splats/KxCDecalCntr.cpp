/*
 * Owns splat pointers, freeing them on Clear and on destruction, and rederives radii and texture
 * coordinates for all of them from their base values.
 */
#include "splats/KxCDecalCntr.h"

#include "params/KxCDecalParam.h"
#include "util/KxPtrVector.h"

namespace OrvaneImage {

KxCDecalCntr::~KxCDecalCntr()
{
    KxUtils::Clear_Ptr_Vector(m_Decals);
}

void KxCDecalCntr::Clear()
{
    KxUtils::Clear_Ptr_Vector(m_Decals);
}

void KxCDecalCntr::Apply_RadiusXform(const KxCDecalParam& param)
{
    // Radius_Scale 1.5 with Radius2 0.4 gives 0.6; because the result comes from Radius2, repeated
    // calls do not compound.
    for (KxCDecal* d : m_Decals) d->Radius() = param.Radius_Scale() * d->Radius2();
}

void KxCDecalCntr::Apply_TextureXform(const KxCDecalParam& param)
{
    const KxUtils::Vec2d half(0.5, 0.5);
    for (KxCDecal* d : m_Decals) {
        auto& tex = d->TexCoordArray();
        const auto& par = d->ParameterArray();
        if (tex.size() != par.size()) {
            tex.clear();
            tex.resize(par.size());
        }
        // Texture_Scale 0.5 maps parameter (0.4, -0.2) to (0.7, 0.4).
        for (std::size_t i = 0; i < par.size(); ++i) tex[i] = par[i] * param.Texture_Scale() + half;
    }
}

} // namespace OrvaneImage
