#pragma once
// The two user-facing summary sets, one for still images and one for
// videos. Choosing a difficulty fills their values with fixed presets; the
// values reach the generation only through Param_Sys2App. Each set is either
// classic (stamps of splat grids, the first version's composition and presets)
// or, by default, quilted: the background is quilted from the object's drawn
// picture, with presets of their own.
#include <string>

#include "params/KxCBaseParams.h"
#include "params/KxCBounds.h"
#include "params/KxCPropDesc.h"
#include "params/KxEnums.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

/// Silhouette breaking of the still-image summary set.
class KxCOIBrkParam : public KxCFilterParam {
public:
    static constexpr const char* Caption = "Breaking Parameters";

    /// Inspector caption.
    std::string ToString() const override { return Caption; }

    /// Breaking length ratio (classic); the share of the outline hidden (quilted).
    double Degree() const { return m_Degree; }
    void set_Degree(double v) { m_Degree = v; }
    /// Width of the line of paper along the outline left to show, as a share of the object's
    /// larger side (quilted only).
    double Gap() const { return m_Gap; }
    void set_Gap(double v) { m_Gap = Gap_Bounds.Clamp(v, m_Gap); }
    static constexpr KxCBounds Gap_Bounds{0, 0.1};

private:
    double m_Degree = 0.1;
    double m_Gap = 0.0;
};

/// Describes KxCOIBrkParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCOIBrkParam>();

/// What both summary sets hold. Not an inspector class of its own: each set
/// lists these properties in its own order.
class KxCSummaryParam {
public:
    /// Render mode Scene, density 100 (kept within density_bounds by set_Density), the given
    /// splat size, difficulty Easy; the derived constructor then applies its Easy preset.
    KxCSummaryParam(int splat_size, const KxCBounds& density_bounds)
        : m_Density_Bounds(density_bounds), m_Splat_Size(splat_size)
    {
    }

    /// What the main view draws.
    KxEnumOrvaneMode Render_Mode() const { return m_Render_Mode; }
    void set_Render_Mode(KxEnumOrvaneMode v) { m_Render_Mode = v; }
    /// Sampling density.
    int Density() const { return m_Density; }
    void set_Density(int v) { m_Density = m_Density_Bounds.Clamp(v, m_Density); }
    /// Splat radius in average edge lengths.
    int Splat_Size() const { return m_Splat_Size; }
    void set_Splat_Size(int v) { m_Splat_Size = Splat_Size_Bounds.Clamp(v, m_Splat_Size); }
    static constexpr KxCBounds Splat_Size_Bounds{kMin_Splat_Size, kMax_Splat_Size};
    /// Perturbation of the splat grids inside stamps.
    KxCXFormParam& Splat_Perturb() { return m_Splat_Perturb; }
    const KxCXFormParam& Splat_Perturb() const { return m_Splat_Perturb; }
    /// Perturbation of the stamps.
    KxCXFormParam& Stamp_Perturb() { return m_Stamp_Perturb; }
    const KxCXFormParam& Stamp_Perturb() const { return m_Stamp_Perturb; }
    /// The chosen preset (any stored value; only 0 ... 2 fill presets).
    KxEnumDifficulty Difficulty() const { return m_Difficulty; }
    /// The first version's composition and presets instead of the quilted ones (false).
    bool Classic() const { return m_Classic; }
    /// Silhouette breaking: classic, the still breaker's cuts; quilted, how much of the outline
    /// is hidden and how thin a line marks the rest.
    KxCOIBrkParam& Silhouette_Break() { return m_Silhouette_Break; }
    const KxCOIBrkParam& Silhouette_Break() const { return m_Silhouette_Break; }
    /// The least importance of the visible surface (quilted only; classic: 0).
    double Floor() const { return m_Floor; }
    void set_Floor(double v) { m_Floor = Floor_Bounds.Clamp(v, m_Floor); }
    static constexpr KxCBounds Floor_Bounds{0, 1};
    /// Size of the background's texture against the object's (quilted only): 1 matches it,
    /// smaller makes the object stand out by its coarser blobs.
    double Background_Scale() const { return m_Background_Scale; }
    void set_Background_Scale(double v) { m_Background_Scale = Background_Scale_Bounds.Clamp(v, m_Background_Scale); }
    static constexpr KxCBounds Background_Scale_Bounds{0.25, 4};

protected:
    /// Stores the composition switch; the derived setter then refills the preset.
    void Store_Classic(bool v) { m_Classic = v; }
    /// Stores d and tells whether it names a preset.
    bool Store_Difficulty(KxEnumDifficulty d);
    /// Writes the values every preset of both sets shares, plus density and splat size.
    void Apply_Shared_Preset(int density, int splat_size);
    /// Writes the quilted rows of a preset (breaking on, the hidden share, the line, the floor and
    /// the background's scale).
    void Apply_Quilted_Preset(double degree, double gap, double floor, double scale);

private:
    KxEnumOrvaneMode m_Render_Mode = KxEnumOrvaneMode::Scene;
    KxCBounds m_Density_Bounds;
    int m_Density = 100;
    int m_Splat_Size;
    KxCXFormParam m_Splat_Perturb;
    KxCXFormParam m_Stamp_Perturb;
    KxEnumDifficulty m_Difficulty = KxEnumDifficulty::Easy;
    bool m_Classic = false;
    KxCOIBrkParam m_Silhouette_Break;
    double m_Floor = 0.0;
    double m_Background_Scale = 1.0;
};

/// Summary set for still images.
class KxCOIParam : public KxCSummaryParam {
public:
    static constexpr const char* Caption = "Orvane Image Parameters";

    /// Render mode Scene, density 100, splat size 5, then the Easy preset.
    KxCOIParam();
    /// The densities set_Density keeps to.
    static constexpr KxCBounds Density_Bounds{1, kMax_Density};

    /// Inspector caption.
    std::string ToString() const { return Caption; }

    /// Perturbation of the splat grids near the silhouette.
    KxCXFormParam& Silhouette_Perturb() { return m_Silhouette_Perturb; }
    const KxCXFormParam& Silhouette_Perturb() const { return m_Silhouette_Perturb; }
    /// Variants Generate makes from consecutive seeds, keeping the one that hides best (1).
    int Best_Of() const { return m_Best_Of; }
    void set_Best_Of(int v) { m_Best_Of = Best_Of_Bounds.Clamp(v, m_Best_Of); }
    static constexpr KxCBounds Best_Of_Bounds{1, kMax_Best_Of};
    /// Stores d; a value 0 ... 2 also fills its preset (Render_Mode is never touched).
    void set_Difficulty(KxEnumDifficulty d);
    /// Stores the composition switch and refills the preset of the stored difficulty.
    void set_Classic(bool v);

private:
    int m_Best_Of = 1;
    KxCXFormParam m_Silhouette_Perturb;
};

/// Describes KxCOIParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCOIParam>();

/// Summary set for videos.
class KxCOVParam : public KxCSummaryParam {
public:
    static constexpr const char* Caption = "Orvane Video Parameters";

    /// Render mode Scene, density 100, splat size 6, then the Easy preset (classic: splat size 6).
    KxCOVParam();
    /// The densities set_Density keeps to.
    static constexpr KxCBounds Density_Bounds = KxCBounds::At_Least(1);

    /// Inspector caption.
    std::string ToString() const { return Caption; }

    /// Stores d; a value 0 ... 2 also fills its preset (Render_Mode is never touched).
    void set_Difficulty(KxEnumDifficulty d);
    /// Stores the composition switch and refills the preset of the stored difficulty.
    void set_Classic(bool v);
};

/// Describes KxCOVParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCOVParam>();

} // namespace OrvaneImage
