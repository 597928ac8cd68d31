#include "params/KxCSummaryParams.h"

#include "params/KxCClassBuilder.h"
#include "util/KxLimits.h"

namespace OrvaneImage {

namespace {

struct KxCImagePreset {
    int Density;
    int Splat_Size;
    double Break_Degree; ///< classic: cut length ratio; quilted: share of the outline hidden
    double Silhouette_Rotate;
    double Silhouette_Move;
    double Floor;
    double Gap;
    double Background_Scale;
};

// Indexed by difficulty. Hard's silhouette move (0.001) is smaller than
// Easy's and Medium's on purpose, not a slip.
constexpr KxCImagePreset kClassicImagePresets[] = {
    {100, 5, 0.05, 5.0, 0.005, 0.0, 0.0, 1.0},
    {80, 5, 0.1, 10.0, 0.005, 0.0, 0.0, 1.0},
    {70, 5, 0.15, 15.0, 0.001, 0.0, 0.0, 1.0},
};
// Smaller splats than the classic ones, so that blobs and the paper between them are of a
// size. Harder presets hide more of the outline, draw no paper line along what is left of
// it, give the lit surface more splats and match the background's texture to the object's
// more closely; easier ones let the object stand out by its coarser blobs.
constexpr KxCImagePreset kQuiltedImagePresets[] = {
    {90, 4, 0.1, 5.0, 0.005, 0.3, 0.006, 0.6},
    {80, 4, 0.25, 10.0, 0.005, 0.3, 0.005, 0.8},
    {70, 4, 0.35, 15.0, 0.001, 0.3, 0.004, 1.0},
};
constexpr int kImageSplatSize = 5;

constexpr int kVideoDensities[] = {100, 60, 30};
constexpr int kVideoSplatSize = 6;

struct KxCVideoPreset {
    int Density; ///< share of the sampler's vertices, in percent
    int Splat_Size;
    double Break_Degree; ///< share of the outline hidden
    double Floor;
    double Gap;
    double Background_Scale;
};
// Frames as close to the still presets as a video's evenly spread splats allow: spots about
// half the picture's ink, the outline hidden as much, and the background's texture matched
// closely at every difficulty, so that each frame hides and only the motion gives the
// object away.
constexpr KxCVideoPreset kQuiltedVideoPresets[] = {
    {60, 3, 0.1, 0.3, 0.006, 0.92},
    {60, 3, 0.25, 0.3, 0.005, 0.95},
    {60, 3, 0.35, 0.3, 0.004, 1.0},
};

} // namespace

bool KxCSummaryParam::Store_Difficulty(KxEnumDifficulty d)
{
    m_Difficulty = d;
    const int i = static_cast<int>(d);
    return i >= 0 && i <= 2;
}

void KxCSummaryParam::Apply_Shared_Preset(int density, int splat_size)
{
    m_Density = density;
    m_Splat_Size = splat_size;
    m_Splat_Perturb = KxCXFormParam(true, 36.0, 0.05);
    m_Stamp_Perturb = KxCXFormParam(true, 360.0, 0.75);
}

void KxCSummaryParam::Apply_Quilted_Preset(double degree, double gap, double floor, double scale)
{
    m_Silhouette_Break.set_Enabled(true);
    m_Silhouette_Break.set_Degree(degree);
    m_Silhouette_Break.set_Gap(gap);
    m_Floor = floor;
    m_Background_Scale = scale;
}

KxCOIParam::KxCOIParam() : KxCSummaryParam(kImageSplatSize, Density_Bounds) { set_Difficulty(KxEnumDifficulty::Easy); }

void KxCOIParam::set_Difficulty(KxEnumDifficulty d)
{
    if (!Store_Difficulty(d)) return;
    const KxCImagePreset& p = (Classic() ? kClassicImagePresets : kQuiltedImagePresets)[static_cast<int>(d)];
    Apply_Shared_Preset(p.Density, p.Splat_Size);
    Apply_Quilted_Preset(p.Break_Degree, p.Gap, p.Floor, p.Background_Scale);
    m_Silhouette_Perturb = KxCXFormParam(true, p.Silhouette_Rotate, p.Silhouette_Move);
}

void KxCOIParam::set_Classic(bool v)
{
    Store_Classic(v);
    set_Difficulty(Difficulty());
}

KxCOVParam::KxCOVParam() : KxCSummaryParam(kVideoSplatSize, Density_Bounds) { set_Difficulty(KxEnumDifficulty::Easy); }

void KxCOVParam::set_Difficulty(KxEnumDifficulty d)
{
    if (!Store_Difficulty(d)) return;
    const int i = static_cast<int>(d);
    if (Classic()) {
        Apply_Shared_Preset(kVideoDensities[i], kVideoSplatSize);
        return;
    }
    const KxCVideoPreset& p = kQuiltedVideoPresets[i];
    Apply_Shared_Preset(p.Density, p.Splat_Size);
    Apply_Quilted_Preset(p.Break_Degree, p.Gap, p.Floor, p.Background_Scale);
}

void KxCOVParam::set_Classic(bool v)
{
    Store_Classic(v);
    set_Difficulty(Difficulty());
}

template <>
const KxCClassDesc& Describe<KxCOIBrkParam>()
{
    using T = KxCOIBrkParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Nested("KxCOIBrkParam")
        .Inherit<KxCFilterParam>()
        .Value("Degree", &T::Degree, &T::set_Degree)
        .Value("Gap", &T::Gap, &T::set_Gap).Within(KxCOIBrkParam::Gap_Bounds)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCOIParam>()
{
    using T = KxCOIParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCOIParam")
        .Category("Render").Value("Render_Mode", &T::Render_Mode, &T::set_Render_Mode)
        .Category("Sampling")
        .Value("Density", &T::Density, &T::set_Density).Within(KxCOIParam::Density_Bounds)
        .Value("Splat_Size", &T::Splat_Size, &T::set_Splat_Size).Within(KxCSummaryParam::Splat_Size_Bounds)
        .Value("Floor", &T::Floor, &T::set_Floor).Within(KxCSummaryParam::Floor_Bounds)
        .Value("Background_Scale", &T::Background_Scale, &T::set_Background_Scale).Within(KxCSummaryParam::Background_Scale_Bounds)
        .Category("Perturbation")
        .Object("Silhouette_Break", &T::Silhouette_Break)
        .Object("Silhouette_Perturb", &T::Silhouette_Perturb)
        .Object("Splat_Perturb", &T::Splat_Perturb)
        .Object("Stamp_Perturb", &T::Stamp_Perturb)
        .Category("Difficulty").Value("Difficulty", &T::Difficulty, &T::set_Difficulty)
        .Value("Classic", &T::Classic, &T::set_Classic)
        .Value("Best_Of", &T::Best_Of, &T::set_Best_Of).Within(KxCOIParam::Best_Of_Bounds)
        .Build();
    return desc;
}

template <>
const KxCClassDesc& Describe<KxCOVParam>()
{
    using T = KxCOVParam;
    static const KxCClassDesc desc = KxCClassBuilder<T>::Top_Level("KxCOVParam")
        .Category("Render").Value("Render_Mode", &T::Render_Mode, &T::set_Render_Mode)
        .Category("Sampling")
        .Value("Density", &T::Density, &T::set_Density).Within(KxCOVParam::Density_Bounds)
        .Value("Splat_Size", &T::Splat_Size, &T::set_Splat_Size).Within(KxCSummaryParam::Splat_Size_Bounds)
        .Value("Floor", &T::Floor, &T::set_Floor).Within(KxCSummaryParam::Floor_Bounds)
        .Value("Background_Scale", &T::Background_Scale, &T::set_Background_Scale).Within(KxCSummaryParam::Background_Scale_Bounds)
        .Category("Perturbation")
        .Object("Silhouette_Break", &T::Silhouette_Break)
        .Object("Splat_Perturb", &T::Splat_Perturb)
        .Object("Stamp_Perturb", &T::Stamp_Perturb)
        .Category("Difficulty").Value("Difficulty", &T::Difficulty, &T::set_Difficulty)
        .Value("Classic", &T::Classic, &T::set_Classic)
        .Build();
    return desc;
}

} // namespace OrvaneImage
