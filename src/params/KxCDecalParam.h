#pragma once
// Splat size and radius jitter of a mesh item.
#include <string>

#include "params/KxCBounds.h"
#include "params/KxCPropDesc.h"
#include "params/KxCRange.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

/// Splat size and radius jitter.
class KxCDecalParam {
public:
    static constexpr const char* Caption = "Decal Parameters";

    /// Inspector caption.
    std::string ToString() const { return Caption; }

    /// Number of splats of the last sampling (written by the samplers; read-only in the inspector).
    int Number() const { return m_Number; }
    void set_Number(int v) { m_Number = v; }
    /// Vary splat radii randomly.
    bool Use_Jitter() const { return m_Use_Jitter; }
    void set_Use_Jitter(bool v) { m_Use_Jitter = v; }
    /// Range of the radius jitter.
    const KxCRange& Jitter_Range() const { return m_Jitter_Range; }
    void set_Jitter_Range(const KxCRange& v) { m_Jitter_Range = Jitter_Range_Bounds.Clamp(v, m_Jitter_Range); }
    static constexpr KxCBounds Jitter_Range_Bounds{0, kMax_Jitter};

    /// Splat radius in units of the mesh's average edge length.
    double Radius_Ratio() const { return m_Radius_Ratio; }
    void set_Radius_Ratio(double v) { m_Radius_Ratio = Radius_Ratio_Bounds.Clamp(v, m_Radius_Ratio); }
    static constexpr KxCBounds Radius_Ratio_Bounds{kMin_Splat_Radius, kMax_Splat_Size};
    /// Radius factor applied when splats are drawn.
    double Radius_Scale() const { return m_Radius_Scale; }
    void set_Radius_Scale(double v) { m_Radius_Scale = Radius_Scale_Bounds.Clamp(v, m_Radius_Scale); }
    static constexpr KxCBounds Radius_Scale_Bounds = KxCBounds::At_Most(kMax_Radius_Factor);
    /// Texture-coordinate factor applied when splats are drawn.
    double Texture_Scale() const { return m_Texture_Scale; }
    void set_Texture_Scale(double v) { m_Texture_Scale = v; }
    /// Range onto which Imptn_Scale maps importance.
    const KxCRange& Imptn_Range() const { return m_Imptn_Range; }
    void set_Imptn_Range(const KxCRange& v) { m_Imptn_Range = Imptn_Range_Bounds.Clamp(v, m_Imptn_Range); }
    static constexpr KxCBounds Imptn_Range_Bounds{0, kMax_Radius_Factor};

    /// |Maximum - Minimum| x importance + Minimum of Imptn_Range.
    double Imptn_Scale(double importance) const;

private:
    int m_Number = 0;
    bool m_Use_Jitter = true;
    KxCRange m_Jitter_Range{0.0, 0.4};
    double m_Radius_Ratio = 5.0;
    double m_Radius_Scale = 1.0;
    double m_Texture_Scale = 1.0;
    KxCRange m_Imptn_Range{0.0, 1.0};
};

/// A splat's radius factor drawn from the shared generator: 1.0 without jitter (no draw),
/// otherwise 1 -/+ (Minimum + r1 / 32767 x span) of the jitter range, the sign taken from the
/// parity of a second draw. Each jittered draw consumes two values of the generator, and that
/// order is part of a reproducible result.
double Draw_Jitter_Scale(const KxCDecalParam& param);

/// Describes KxCDecalParam to the inspector and the command line.
template <>
const KxCClassDesc& Describe<KxCDecalParam>();

} // namespace OrvaneImage
