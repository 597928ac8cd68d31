#pragma once
// The detailed generation parameters of an application item: stamping and
// the repeatable-randomness switch.
#include <string>

#include "params/KxCBaseParams.h"
#include "params/KxCBounds.h"
#include "params/KxCPropDesc.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

/// The stamp filter (off and at distance ratio 0.05 unless its owner says otherwise).
class KxCSGFilterParam : public KxCFilterParam {
public:
    static constexpr const char* Caption = "Stamp Grid Filter Parameters";

    /// Inspector caption.
    std::string ToString() const override { return Caption; }

    /// Distance ratio of the stamp filter.
    double Distance_Ratio() const { return m_Distance_Ratio; }
    void set_Distance_Ratio(double v) { m_Distance_Ratio = v; }

private:
    double m_Distance_Ratio = 0.05;
};

/// Describes KxCSGFilterParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCSGFilterParam>();

/// Quilting the background with patches of the object's drawn picture (see image/KxQuilting.h):
/// when enabled, the stamps are such patches, joined along their least visible seams, instead
/// of tiles of moved splat grids. Off unless its owner says otherwise.
class KxCQuiltParam : public KxCFilterParam {
public:
    static constexpr const char* Caption = "Quilt Parameters";

    /// Inspector caption.
    std::string ToString() const override { return Caption; }

    /// Side of a patch as a share of the object's larger side (0.12).
    double Patch_Ratio() const { return m_Patch_Ratio; }
    void set_Patch_Ratio(double v) { m_Patch_Ratio = Patch_Ratio_Bounds.Clamp(v, m_Patch_Ratio); }
    static constexpr KxCBounds Patch_Ratio_Bounds{0.01, 1};
    /// Share of a patch it overlaps its left and lower neighbours by, where the seam runs (0.2).
    double Overlap_Ratio() const { return m_Overlap_Ratio; }
    void set_Overlap_Ratio(double v) { m_Overlap_Ratio = Overlap_Ratio_Bounds.Clamp(v, m_Overlap_Ratio); }
    static constexpr KxCBounds Overlap_Ratio_Bounds{0, 0.5};
    /// Least share of a patch that lies on the object (1): below 1, patches reach over the
    /// object's rim too, whose texture is often lighter than its inside.
    double Source_Coverage() const { return m_Source_Coverage; }
    void set_Source_Coverage(double v) { m_Source_Coverage = Source_Coverage_Bounds.Clamp(v, m_Source_Coverage); }
    static constexpr KxCBounds Source_Coverage_Bounds{0.5, 1};
    /// Patches of the object compared for each tile (200).
    int Candidates() const { return m_Candidates; }
    void set_Candidates(int v) { m_Candidates = Candidates_Bounds.Clamp(v, m_Candidates); }
    static constexpr KxCBounds Candidates_Bounds{1, kMax_Quilt_Candidates};
    /// A tile takes any compared patch within (1 + Tolerance) of the best one's error (0.1).
    double Tolerance() const { return m_Tolerance; }
    void set_Tolerance(double v) { m_Tolerance = Tolerance_Bounds.Clamp(v, m_Tolerance); }
    static constexpr KxCBounds Tolerance_Bounds{0, 100};
    /// How much a patch must agree with the object's own picture where its tile covers the
    /// object, against its agreement with earlier tiles (1): the background continues the
    /// object's blobs across the silhouette.
    double Context_Weight() const { return m_Context_Weight; }
    void set_Context_Weight(double v) { m_Context_Weight = Context_Weight_Bounds.Clamp(v, m_Context_Weight); }
    static constexpr KxCBounds Context_Weight_Bounds{0, 100};
    /// Width of the band inside the silhouette where the quilt may add ink to the object's
    /// paper, as a share of the object's larger side (0.01).
    double Band_Ratio() const { return m_Band_Ratio; }
    void set_Band_Ratio(double v) { m_Band_Ratio = Band_Ratio_Bounds.Clamp(v, m_Band_Ratio); }
    static constexpr KxCBounds Band_Ratio_Bounds{0, 0.2};
    /// Share of the outline left to show, in pieces (1): along the rest the band is quilted.
    double Outline_Share() const { return m_Outline_Share; }
    void set_Outline_Share(double v) { m_Outline_Share = Outline_Share_Bounds.Clamp(v, m_Outline_Share); }
    static constexpr KxCBounds Outline_Share_Bounds{0, 1};
    /// Length of one kept piece and the hidden stretch after it, as a share of the object's
    /// larger side (0.1).
    double Outline_Period() const { return m_Outline_Period; }
    void set_Outline_Period(double v) { m_Outline_Period = Outline_Period_Bounds.Clamp(v, m_Outline_Period); }
    static constexpr KxCBounds Outline_Period_Bounds{0.001, 10};
    /// Width of the line of paper drawn outside the kept outline pieces, as a share of the
    /// object's larger side (0: none).
    double Gap_Ratio() const { return m_Gap_Ratio; }
    void set_Gap_Ratio(double v) { m_Gap_Ratio = Gap_Ratio_Bounds.Clamp(v, m_Gap_Ratio); }
    static constexpr KxCBounds Gap_Ratio_Bounds{0, 0.1};
    /// Cost of taking a patch near one taken before, per earlier use (1): keeps the background
    /// from repeating one motif.
    double Reuse_Weight() const { return m_Reuse_Weight; }
    void set_Reuse_Weight(double v) { m_Reuse_Weight = Reuse_Weight_Bounds.Clamp(v, m_Reuse_Weight); }
    static constexpr KxCBounds Reuse_Weight_Bounds{0, 100};
    /// The background's ink share asked for, as a share of the object's (1: the same; below 1
    /// a lighter background sets the object off).
    double Ink_Ratio() const { return m_Ink_Ratio; }
    void set_Ink_Ratio(double v) { m_Ink_Ratio = Ink_Ratio_Bounds.Clamp(v, m_Ink_Ratio); }
    static constexpr KxCBounds Ink_Ratio_Bounds{0, 2};
    /// Size of the background's texture against the object's (1): below 1 the background's
    /// blobs are finer than the object's, which sets the object off, for easier pictures.
    double Scale() const { return m_Scale; }
    void set_Scale(double v) { m_Scale = Scale_Bounds.Clamp(v, m_Scale); }
    static constexpr KxCBounds Scale_Bounds{0.25, 4};
    /// Share of tiles that take, of the patches that fit, the one bringing the background's ink
    /// share nearest the one asked for (0.5; 0: none, 1: every tile).
    double Density_Pull() const { return m_Density_Pull; }
    void set_Density_Pull(double v) { m_Density_Pull = Density_Pull_Bounds.Clamp(v, m_Density_Pull); }
    static constexpr KxCBounds Density_Pull_Bounds{0, 1};

private:
    double m_Patch_Ratio = 0.12;
    double m_Overlap_Ratio = 0.2;
    double m_Source_Coverage = 1.0;
    int m_Candidates = 200;
    double m_Tolerance = 0.1;
    double m_Context_Weight = 1.0;
    double m_Density_Pull = 0.5;
    double m_Scale = 1.0;
    double m_Ink_Ratio = 1.0;
    double m_Reuse_Weight = 3.0;
    double m_Band_Ratio = 0.01;
    double m_Outline_Share = 1.0;
    double m_Outline_Period = 0.1;
    double m_Gap_Ratio = 0.0;
};

/// Describes KxCQuiltParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCQuiltParam>();

/// Stamping parameters.
class KxCStampGParam {
public:
    static constexpr const char* Caption = "Stamp Grid Parameters";

    /// Defaults, with the filter on at distance ratio 0.1.
    KxCStampGParam();

    /// Inspector caption.
    std::string ToString() const { return Caption; }

    /// Base stamp probability (shown only).
    double Base_Prob() const { return m_Base_Prob; }
    void set_Base_Prob(double v) { m_Base_Prob = v; }
    /// Working probability written by the stamper per layer.
    double Cur_Prob() const { return m_Cur_Prob; }
    void set_Cur_Prob(double v) { m_Cur_Prob = v; }
    /// Perturbation of the stamps.
    KxCXFormParam& Perturb_SG() { return m_Perturb_SG; }
    const KxCXFormParam& Perturb_SG() const { return m_Perturb_SG; }
    /// Perturbation of the splat grids inside stamps.
    KxCXFormParam& Perturb_DG() { return m_Perturb_DG; }
    const KxCXFormParam& Perturb_DG() const { return m_Perturb_DG; }
    /// Stamp filter.
    KxCSGFilterParam& Filter() { return m_Filter; }
    const KxCSGFilterParam& Filter() const { return m_Filter; }
    /// Stamps quilted from the object's drawn picture instead of tiles of splat grids.
    KxCQuiltParam& Quilt() { return m_Quilt; }
    const KxCQuiltParam& Quilt() const { return m_Quilt; }

private:
    double m_Base_Prob = 1.0;
    double m_Cur_Prob = 1.0;
    KxCXFormParam m_Perturb_SG{true, 360.0, 0.75};
    KxCXFormParam m_Perturb_DG{true, 36.0, 0.05};
    KxCSGFilterParam m_Filter;
    KxCQuiltParam m_Quilt;
};

/// Describes KxCStampGParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCStampGParam>();

/// The detailed parameters of one application item.
class KxCAppParam {
public:
    static constexpr const char* Caption = "Application Parameters";

    /// Inspector caption.
    std::string ToString() const { return Caption; }

    /// Stamping.
    KxCStampGParam& StampGrid() { return m_StampGrid; }
    const KxCStampGParam& StampGrid() const { return m_StampGrid; }
    /// Repeatable randomness. Not stored here: reads and writes the
    /// process-wide AppGlobal::g_Fix_Rand, so every item shows the one switch.
    bool Fix_Rand() const;
    void set_Fix_Rand(bool v);
    /// The seed of repeatable randomness (1024). Not stored here either: AppGlobal::g_Seed.
    int Seed() const;
    void set_Seed(int v);
    static constexpr KxCBounds Seed_Bounds{0, kMax_Seed};

private:
    KxCStampGParam m_StampGrid;
};

/// Describes KxCAppParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCAppParam>();

} // namespace OrvaneImage
