/*
 * Shared steps of the samplers: Begin_Sample checks the arguments and reseeds, Shuffled_Vertices
 * gives a random visiting order, and each chosen vertex becomes a splat through Setup_Decal, then
 * Project_Decal, then Test_Visibility. That order matters, because projection reads the Point3D
 * set up first and the visibility test reads the Point2D that projection writes.
 */
#include "sampling/KxCSampler.h"

#include <numeric>

#include "analysis/KxCAppMesh.h"
#include "params/KxCDecalParam.h"
#include "util/AppGlobal.h"
#include "util/KxDebug.h"
#include "util/KxRandom.h"
#include "render/KxCOGLProjector.h"
#include "sampling/KxCSampleMask.h"
#include "splats/KxCDecal.h"

namespace OrvaneImage {

void KxCSampler::Setup_Decal(KxCAppMesh* mesh, KxCDecal* decal, int v, double base, const KxCDecalParam* dparam)
{
    decal->VertexIdx() = v;
    decal->Point3D() = mesh->property(mesh->get_VPoint_Prop(), KxCAppMesh::VertexHandle(v));
    // Example: jitter scale 1.2 and base 0.5 give 0.6; if v's longest edge is 0.8, the radius
    // becomes 0.8. Vertices past the end of Max_VertexEdges keep the jittered value.
    double r = Draw_Jitter_Scale(*dparam) * base;
    const auto& longest = mesh->Max_VertexEdges();
    if (v < static_cast<int>(longest.size())) r = std::max(r, longest[v]);
    decal->Radius() = r;
    decal->Radius2() = r;
}

void KxCSampler::Project_Decal(KxCDecal* decal)
{
    const auto& p = decal->Point3D();
    KxUtils::KxCOGLProjector::InstancePtr()->Project(p[0], p[1], p[2], decal->Point2D().data());
}

void KxCSampler::Test_Visibility(KxCAppMesh* mesh, KxCSampleMask* mask, KxCDecal* decal, double depth_ratio)
{
    const auto* box = mesh->get_AABB();
    // With no box or a null box the tolerance is 0, so only an exact unprojection match counts as
    // visible; a ratio of 0.01 on a diagonal of 10 allows 0.1.
    const double tolerance = box && !box->is_Null() ? depth_ratio * box->Diagonal().norm() : 0.0;
    const auto& w = decal->Point2D();
    float depth = 0.0f;
    if (!mask->get_Depth(w[0], w[1], depth)) {
        decal->Visible() = false;
        return;
    }
    KxUtils::Vec3d q;
    KxUtils::KxCOGLProjector::InstancePtr()->UnProject(w[0], w[1], depth, q.data());
    decal->Visible() = (decal->Point3D() - q).norm() <= tolerance;
}

std::vector<int> KxCSampler::Shuffled_Vertices(const KxCAppMesh* mesh)
{
    std::vector<int> order(mesh->n_vertices());
    std::iota(order.begin(), order.end(), 0);
    KxUtils::Random_Shuffle(order);
    return order;
}

bool KxCSampler::Begin_Sample(const char* class_name, const KxCAppMesh* mesh, const KxCSampleMask* mask,
                              const KxCDecalCntr* cntr, const KxCSampleParam* sparam, const KxCDecalParam* dparam)
{
    if (!mesh || !mask || !cntr || !sparam || !dparam) {
        Throw_Debug_Msg(class_name, "Sample", "Invalid inputs");
        return false;
    }
    AppGlobal::Reseed();
    return true;
}

} // namespace OrvaneImage
