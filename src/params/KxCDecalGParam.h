#pragma once
// Parameters of the image-space splat grids: silhouette breaking, window
// layers, filtering and perturbation.
#include <string>

#include "params/KxCBaseParams.h"
#include "params/KxCBounds.h"
#include "params/KxCPropDesc.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

/// Silhouette contour breaking (off unless its owner enables it).
class KxCBrkParam : public KxCFilterParam {
public:
    static constexpr const char* Caption = "Breaking Parameters";

    /// Inspector caption.
    std::string ToString() const override { return Caption; }

    /// Contour processing: magnitude ratio.
    double Mag_Ratio() const { return m_Mag_Ratio; }
    void set_Mag_Ratio(double v) { m_Mag_Ratio = v; }
    /// Contour processing: sampling ratio.
    double Smpl_Ratio() const { return m_Smpl_Ratio; }
    void set_Smpl_Ratio(double v) { m_Smpl_Ratio = v; }
    /// Breaking length ratio.
    double Lnth_Ratio() const { return m_Lnth_Ratio; }
    void set_Lnth_Ratio(double v) { m_Lnth_Ratio = v; }
    /// Still-image analyzer: distance ratio.
    double Dist_Ratio() const { return m_Dist_Ratio; }
    void set_Dist_Ratio(double v) { m_Dist_Ratio = Dist_Ratio_Bounds.Clamp(v, m_Dist_Ratio); }
    static constexpr KxCBounds Dist_Ratio_Bounds = KxCBounds::At_Most(kMax_Cut_Share);
    /// Still-image analyzer: area ratio.
    double Area_Ratio() const { return m_Area_Ratio; }
    void set_Area_Ratio(double v) { m_Area_Ratio = v; }
    /// Still-image analyzer: line thickness in pixels.
    int Line_Thick() const { return m_Line_Thick; }
    void set_Line_Thick(int v) { m_Line_Thick = Line_Thick_Bounds.Clamp(v, m_Line_Thick); }
    static constexpr KxCBounds Line_Thick_Bounds{1, kMax_Cut_Thickness};

private:
    double m_Mag_Ratio = 0.15;
    double m_Smpl_Ratio = 0.02;
    double m_Lnth_Ratio = 0.1;
    double m_Dist_Ratio = 0.01;
    double m_Area_Ratio = 0.3;
    int m_Line_Thick = 2;
};

/// Describes KxCBrkParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCBrkParam>();

/// Window layers of the analyzers.
class KxCMultiResParam {
public:
    static constexpr const char* Caption = "Multi-resolution Parameters";

    /// Inspector caption.
    std::string ToString() const { return Caption; }

    /// Number of window layers.
    int Layer() const { return m_Layer; }
    void set_Layer(int v) { m_Layer = Layer_Bounds.Clamp(v, m_Layer); }
    static constexpr KxCBounds Layer_Bounds{1, kMax_Layers};
    /// Window size ratio of layer 0.
    double Base_Ratio() const { return m_Base_Ratio; }
    void set_Base_Ratio(double v) { m_Base_Ratio = Base_Ratio_Bounds.Clamp(v, m_Base_Ratio); }
    static constexpr KxCBounds Base_Ratio_Bounds{kMin_Window_Share, kMax_Window_Share};
    /// Working value: the analyzers store 2^layer x Base_Ratio for the layer being built.
    double Cur_Ratio() const { return m_Cur_Ratio; }
    void set_Cur_Ratio(double v) { m_Cur_Ratio = v; }
    /// Perturbation of the windows.
    KxCXFormParam& Perturb() { return m_Perturb; }
    const KxCXFormParam& Perturb() const { return m_Perturb; }

private:
    int m_Layer = 3;
    double m_Base_Ratio = 0.15;
    double m_Cur_Ratio = 0.1;
    KxCXFormParam m_Perturb{true, 0.0, 0.75};
};

/// Describes KxCMultiResParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCMultiResParam>();

/// The splat-grid filter (off unless its owner enables it).
class KxCDGFilterParam : public KxCFilterParam {
public:
    static constexpr const char* Caption = "Decal Grid Filter Parameters";

    /// Inspector caption.
    std::string ToString() const override { return Caption; }

    /// Thin-grid aspect (shown only).
    double Thin_Aspect() const { return m_Thin_Aspect; }
    void set_Thin_Aspect(double v) { m_Thin_Aspect = v; }
    /// Thin-grid ratio (shown only).
    double Thin_Ratio() const { return m_Thin_Ratio; }
    void set_Thin_Ratio(double v) { m_Thin_Ratio = v; }
    /// Smallest kept grid area as a fraction.
    double Area_Ratio() const { return m_Area_Ratio; }
    void set_Area_Ratio(double v) { m_Area_Ratio = v; }

private:
    double m_Thin_Aspect = 2.0;
    double m_Thin_Ratio = 0.25;
    double m_Area_Ratio = 0.0002;
};

/// Describes KxCDGFilterParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCDGFilterParam>();

/// All splat-grid parameters of a mesh.
class KxCDecalGParam {
public:
    static constexpr const char* Caption = "Decal Grid Parameters";

    /// Defaults, with the breaker and the filter switched on.
    KxCDecalGParam();

    /// Inspector caption.
    std::string ToString() const { return Caption; }

    /// Build a texture for each splat grid.
    bool Gen_Texture() const { return m_Gen_Texture; }
    void set_Gen_Texture(bool v) { m_Gen_Texture = v; }
    /// Close the seams where splats meet: a merged-picture pixel at least half covered by ink
    /// belongs to the blob beside it (not only fully covered ones), and the merged grids are
    /// drawn over exactly their pixels (not one pixel short and resampled). Off by default.
    bool Close_Seams() const { return m_Close_Seams; }
    void set_Close_Seams(bool v) { m_Close_Seams = v; }
    /// Boundary ratio of the analyzers.
    double Bdry_Ratio() const { return m_Bdry_Ratio; }
    void set_Bdry_Ratio(double v) { m_Bdry_Ratio = v; }
    /// Silhouette contour breaking.
    KxCBrkParam& Breaker() { return m_Breaker; }
    const KxCBrkParam& Breaker() const { return m_Breaker; }
    /// Window layers.
    KxCMultiResParam& Multi_Resolution() { return m_Multi_Resolution; }
    const KxCMultiResParam& Multi_Resolution() const { return m_Multi_Resolution; }
    /// Splat-grid filter.
    KxCDGFilterParam& Filter() { return m_Filter; }
    const KxCDGFilterParam& Filter() const { return m_Filter; }
    /// Perturbation of the splat grids near the silhouette.
    KxCXFormParam& Perturb() { return m_Perturb; }
    const KxCXFormParam& Perturb() const { return m_Perturb; }

private:
    bool m_Gen_Texture = true;
    bool m_Close_Seams = false;
    double m_Bdry_Ratio = 0.01;
    KxCBrkParam m_Breaker;
    KxCMultiResParam m_Multi_Resolution;
    KxCDGFilterParam m_Filter;
    KxCXFormParam m_Perturb{false, 5.0, 0.005};
};

/// Describes KxCDecalGParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCDecalGParam>();

} // namespace OrvaneImage
