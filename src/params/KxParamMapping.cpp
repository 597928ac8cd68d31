#include "params/KxParamMapping.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace OrvaneImage {

namespace {

// Truncation toward zero, saturated so an absurd radius cannot overflow the int.
int Truncate_To_Int(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// The rows both summary sets share, density excepted (its target differs).
void Shared_Sys2App(const KxCSummaryParam& S, KxCMeshParam& M, KxCAppParam& P, KxCAppProp& A)
{
    A.set_Orvane_Mode(S.Render_Mode());
    M.Decal().set_Radius_Ratio(S.Splat_Size());
    P.StampGrid().Perturb_DG() = S.Splat_Perturb();
    P.StampGrid().Perturb_SG() = S.Stamp_Perturb();
}

void Shared_App2Sys(KxCSummaryParam& S, const KxCMeshParam& M, const KxCAppParam& P, const KxCAppProp& A)
{
    S.set_Render_Mode(A.Orvane_Mode());
    S.set_Splat_Size(Truncate_To_Int(M.Decal().Radius_Ratio()));
    S.Splat_Perturb() = P.StampGrid().Perturb_DG();
    S.Stamp_Perturb() = P.StampGrid().Perturb_SG();
}

/// The rows that choose the composition, classic or quilted, and the quilted rows both sets share.
void Composition_Sys2App(const KxCSummaryParam& S, KxCMeshParam& M, KxCAppParam& P)
{
    const bool classic = S.Classic();
    KxCQuiltParam& quilt = P.StampGrid().Quilt();
    quilt.set_Enabled(!classic);
    M.DecalGrid().set_Close_Seams(!classic);
    M.Sample().Importance().set_Floor(classic ? 0.0 : S.Floor());
    // Quilted pictures hide the outline themselves; a dense band of splats along it would draw it.
    M.Sample().Importance().Silhouette().set_Enabled(classic);
    // Frames keep their splats spread, so the object's texture keeps its density.
    M.Sample().Random().set_Respace(!classic);
    if (classic) return;
    const KxCOIBrkParam& breaking = S.Silhouette_Break();
    quilt.set_Outline_Share(breaking.Enabled() ? std::clamp(1.0 - breaking.Degree(), 0.0, 1.0) : 1.0);
    quilt.set_Gap_Ratio(breaking.Gap());
    quilt.set_Scale(S.Background_Scale());
}

/// The reverse of the quilted rows of Composition_Sys2App.
void Composition_App2Sys(KxCSummaryParam& S, const KxCMeshParam& M, const KxCAppParam& P)
{
    const KxCQuiltParam& quilt = P.StampGrid().Quilt();
    const double hidden = 1.0 - quilt.Outline_Share();
    S.Silhouette_Break().set_Enabled(hidden > 0.0);
    if (hidden > 0.0) S.Silhouette_Break().set_Degree(hidden);
    S.Silhouette_Break().set_Gap(quilt.Gap_Ratio());
    S.set_Floor(M.Sample().Importance().Floor());
    S.set_Background_Scale(quilt.Scale());
}

} // namespace

void Param_Sys2App(const KxCOIParam& S, KxCMeshParam& M, KxCAppParam& P, KxCAppProp& A)
{
    Shared_Sys2App(S, M, P, A);
    M.Sample().Importance().set_Density(S.Density());
    M.DecalGrid().Perturb() = S.Silhouette_Perturb();
    // Classic: the breaker cuts the outline; quilted: the quilt hides a share of it instead.
    KxCBrkParam& breaker = M.DecalGrid().Breaker();
    breaker.set_Enabled(S.Classic() && S.Silhouette_Break().Enabled());
    if (S.Classic()) breaker.set_Lnth_Ratio(S.Silhouette_Break().Degree());
    Composition_Sys2App(S, M, P);
}

void Param_Sys2App(const KxCOVParam& S, KxCMeshParam& M, KxCAppParam& P, KxCAppProp& A)
{
    Shared_Sys2App(S, M, P, A);
    M.Sample().Random().set_Density(S.Density());
    Composition_Sys2App(S, M, P);
}

void Param_App2Sys(KxCOIParam& S, const KxCMeshParam& M, const KxCAppParam& P, const KxCAppProp& A)
{
    Shared_App2Sys(S, M, P, A);
    S.set_Density(M.Sample().Importance().Density());
    S.Silhouette_Perturb() = M.DecalGrid().Perturb();
    if (S.Classic()) {
        const KxCBrkParam& breaker = M.DecalGrid().Breaker();
        S.Silhouette_Break().set_Enabled(breaker.Enabled());
        S.Silhouette_Break().set_Degree(breaker.Lnth_Ratio());
        return;
    }
    Composition_App2Sys(S, M, P);
}

void Param_App2Sys(KxCOVParam& S, const KxCMeshParam& M, const KxCAppParam& P, const KxCAppProp& A)
{
    Shared_App2Sys(S, M, P, A);
    S.set_Density(M.Sample().Random().Density());
    if (!S.Classic()) Composition_App2Sys(S, M, P);
}

void Param_Sys2App(const KxCOIParam& OI, const KxCOVParam& OV, KxCMeshParam& M, KxCAppParam& P, KxCAppProp& A)
{
    switch (A.App_Mode()) {
    case KxEnumAppMode::Orvane_Image: Param_Sys2App(OI, M, P, A); break;
    case KxEnumAppMode::Orvane_Video: Param_Sys2App(OV, M, P, A); break;
    }
}

void Param_App2Sys(KxCOIParam& OI, KxCOVParam& OV, const KxCMeshParam& M, const KxCAppParam& P,
                   const KxCAppProp& A)
{
    switch (A.App_Mode()) {
    case KxEnumAppMode::Orvane_Image: Param_App2Sys(OI, M, P, A); break;
    case KxEnumAppMode::Orvane_Video: Param_App2Sys(OV, M, P, A); break;
    }
}

} // namespace OrvaneImage
