/*
 * Turns a meter report into text: a fixed-width table and one-line summaries for people, and
 * two-space indented JSON for programs, for one picture or a series of video frames. Format and
 * Cell build the printed numbers, and Cell prints "-" for NaN so that a figure that was not
 * measured still holds its column. Report_Json is shared by the single report and by each frame of
 * a series. Means folds a series once, and both the mean line and the series JSON take their
 * figures from it. Score_Size and Adversary_Size are used as indexes into Sizes only when the
 * matching figure is not NaN.
 */
#include "meter/KxMeterText.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace OrvaneImage {

namespace {

/// printf into a string.
template <class... Args>
std::string Format(const char* format, Args... args)
{
    // snprintf cuts output longer than 255 characters and always leaves a terminated string to
    // return.
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

/// A number with two decimals, or "-" when it was not measured.
std::string Cell(double value, int width)
{
    // Example: 0.734 at width 6 gives "  0.73" and NaN gives "     -", so the columns line up
    // either way.
    return std::isnan(value) ? Format("%*s", width, "-") : Format("%*.2f", width, value);
}

std::string Size_Label(const KxCWindowSize& s)
{
    // Example: Side 32 and Fraction 0.05 give "32 px (5 %)"; %g drops trailing zeros.
    return Format("%d px (%g %%)", s.Side, s.Fraction * 100.0);
}

std::string Local_Lines(const KxCMeterReport& r)
{
    std::string text = "Local: folded AUC of object windows against background windows (0.5 hides, 1.0 gives away)\n";
    text += Format("  %-14s %7s %7s %6s %6s %10s %6s %10s %10s %10s\n", "window", "object", "backgr.", "ink", "blobs",
                   "blob area", "edges", "coherence", "adversary", "chance sd");
    for (const KxCWindowSize& s : r.Sizes) {
        text += Format("  %-14s %7zu %7zu", Size_Label(s).c_str(), s.Object_Windows, s.Background_Windows);
        // One width per feature, in the header's column order from "ink" to "coherence", so each
        // value sits under its heading.
        const int widths[Feature_Count] = {6, 6, 10, 6, 10};
        for (int k = 0; k < Feature_Count; ++k) text += " " + Cell(s.AUC[k], widths[k]);
        text += " " + Cell(s.Adversary_AUC, 10) + " " + Cell(s.Chance_Sd, 10) + "\n";
    }
    // Score_Feature and Score_Size are read only when Score was measured.
    if (std::isnan(r.Score)) text += "Score: not measured (too few object or background windows)\n";
    else
        text += Format("Score %.2f: %s in %s windows\n", r.Score, Feature_Name(r.Score_Feature),
                       Size_Label(r.Sizes[r.Score_Size]).c_str());
    if (std::isnan(r.Adversary)) return text + "Adversary: not measured\n";
    return text + Format("Adversary %.2f: many features at once in %s windows\n", r.Adversary,
                         Size_Label(r.Sizes[r.Adversary_Size]).c_str());
}

nlohmann::json Report_Json(const KxCMeterReport& r)
{
    using nlohmann::json;
    json sizes = json::array();
    for (const KxCWindowSize& s : r.Sizes) {
        json auc;
        for (int k = 0; k < Feature_Count; ++k) auc[Feature_Key(static_cast<KxEnumFeature>(k))] = s.AUC[k];
        sizes.push_back({{"fraction", s.Fraction}, {"side", s.Side}, {"object_windows", s.Object_Windows},
                         {"background_windows", s.Background_Windows}, {"auc", auc},
                         {"adversary", s.Adversary_AUC}, {"chance_sd", s.Chance_Sd}});
    }
    // Feature and the sides are set to null here because Score_Feature and the size indexes mean
    // nothing when their figure is NaN; nlohmann's dump writes the NaN figures themselves as null.
    const bool scored = !std::isnan(r.Score), adversary = !std::isnan(r.Adversary);
    json local = {{"sizes", sizes}, {"score", r.Score},
                  {"feature", scored ? json(Feature_Key(r.Score_Feature)) : json()},
                  {"side", scored ? json(r.Sizes[r.Score_Size].Side) : json()},
                  {"adversary", r.Adversary},
                  {"adversary_side", adversary ? json(r.Sizes[r.Adversary_Size].Side) : json()}};
    const KxCHalo& h = r.Halo;
    const KxCShapeFigure& s = r.Shape;
    return {{"picture", {{"width", r.Picture.width}, {"height", r.Picture.height}}},
            {"object", {{"x", r.Object.x}, {"y", r.Object.y}, {"width", r.Object.width}, {"height", r.Object.height}}},
            {"local", local},
            {"halo", {{"inside", h.Inside}, {"band", h.Band}, {"beyond", h.Beyond}, {"halo", h.Contrast()}}},
            {"shape",
             {{"z", s.Z}, {"true_distance", s.True_Distance}, {"random_mean", s.Random_Mean},
              {"random_sd", s.Random_Sd}, {"cap", s.Cap}, {"placements", s.Placements}, {"points", s.Points}}}};
}

/// Means of score, adversary, halo and shape z, each over the frames that have it, and of the
/// changes between frames with the worst flicker and swing (NaN without changes).
struct KxMeans {
    double Score, Adversary, Halo, Z;
    double Motion, Flicker, Swing, Worst_Flicker, Worst_Swing;
};

/// The mean of the values that were measured; NaN when none was.
double Measured_Mean(const std::vector<double>& values)
{
    double sum = 0;
    int count = 0;
    for (double v : values)
        if (!std::isnan(v)) sum += v, ++count;
    return count > 0 ? sum / count : std::nan("");
}

KxMeans Means(const std::vector<KxCFrameReport>& frames)
{
    std::vector<double> score, adversary, halo, z, motion, flicker, swing;
    // Starting at NaN lets fmax take the first change's value, because fmax returns its other
    // argument when one is NaN; with no changed frame both stay NaN. Example: flickers 0.02 and
    // then 0.05 give a worst flicker of 0.05.
    double worst_flicker = std::nan(""), worst_swing = std::nan("");
    for (const KxCFrameReport& f : frames) {
        score.push_back(f.Report.Score);
        adversary.push_back(f.Report.Adversary);
        halo.push_back(f.Report.Halo.Contrast());
        z.push_back(f.Report.Shape.Z);
        // Frames without a change still count toward score, adversary, halo and z, but not toward
        // the change means.
        if (!f.Has_Change) continue;
        motion.push_back(f.Change.Motion);
        flicker.push_back(f.Change.Flicker);
        swing.push_back(f.Change.Coverage_Swing);
        worst_flicker = std::fmax(worst_flicker, f.Change.Flicker);
        worst_swing = std::fmax(worst_swing, f.Change.Coverage_Swing);
    }
    return {Measured_Mean(score),  Measured_Mean(adversary), Measured_Mean(halo),
            Measured_Mean(z),      Measured_Mean(motion),    Measured_Mean(flicker),
            Measured_Mean(swing),  worst_flicker,            worst_swing};
}

} // namespace

std::string Meter_Line(const KxCMeterReport& r)
{
    const std::string score = std::isnan(r.Score) ? "score -"
                                                  : Format("score %.2f (%s, %d px)", r.Score, Feature_Name(r.Score_Feature),
                                                           r.Sizes[r.Score_Size].Side);
    const std::string adversary = std::isnan(r.Adversary) ? ", adversary -"
                                                          : Format(", adversary %.2f (%d px)", r.Adversary,
                                                                   r.Sizes[r.Adversary_Size].Side);
    return score + adversary + ", halo" + Cell(r.Halo.Contrast(), 6) + Format(", shape z %.1f", r.Shape.Z);
}

std::string Meter_Frame_Line(const KxCFrameReport& f)
{
    const std::string line = Meter_Line(f.Report);
    // Without a change, only the report's own figures are printed.
    if (!f.Has_Change) return line;
    return line + Format(", flicker %.3f, coverage swing %.3f, motion", f.Change.Flicker, f.Change.Coverage_Swing) +
           Cell(f.Change.Motion, 5);
}

std::string Meter_Mean_Line(const std::vector<KxCFrameReport>& frames)
{
    const KxMeans m = Means(frames);
    const std::string line = Format("mean of %zu frames: score", frames.size()) + Cell(m.Score, 5) + ", adversary" +
                             Cell(m.Adversary, 5) + ", halo" + Cell(m.Halo, 6) + ", shape z" + Cell(m.Z, 5);
    // The flicker mean is NaN when no frame had a change, and then the whole change part is left
    // out; motion can still be NaN and then prints as "-".
    if (std::isnan(m.Flicker)) return line;
    return line + "; motion" + Cell(m.Motion, 5) +
           Format(", flicker %.3f (worst %.3f), coverage swing %.3f (worst %.3f)", m.Flicker, m.Worst_Flicker,
                  m.Swing, m.Worst_Swing);
}

std::string Meter_Series_Json(const std::vector<KxCFrameReport>& frames)
{
    using nlohmann::json;
    // Turns NaN into null explicitly, for the figures written here outside Report_Json.
    auto number = [](double v) { return std::isnan(v) ? json() : json(v); };
    json list = json::array();
    for (const KxCFrameReport& f : frames) {
        const json change = f.Has_Change ? json{{"flicker", f.Change.Flicker},
                                                {"coverage_swing", f.Change.Coverage_Swing},
                                                {"motion", number(f.Change.Motion)}}
                                         : json();
        // Each frame nests the full single-picture JSON from Report_Json; change is null for
        // frames that have none.
        list.push_back({{"frame", f.Frame}, {"report", Report_Json(f.Report)}, {"change", change}});
    }
    const KxMeans m = Means(frames);
    const json mean = {{"score", number(m.Score)},     {"adversary", number(m.Adversary)},
                       {"halo", number(m.Halo)},       {"z", number(m.Z)},
                       {"motion", number(m.Motion)},   {"flicker", number(m.Flicker)},
                       {"coverage_swing", number(m.Swing)}};
    const json worst = {{"flicker", number(m.Worst_Flicker)}, {"coverage_swing", number(m.Worst_Swing)}};
    json out = {{"frames", list}, {"mean", mean}, {"worst", worst}};
    return out.dump(2) + "\n";
}

std::string Meter_Table(const KxCMeterReport& r)
{
    const KxCHalo& h = r.Halo;
    const KxCShapeFigure& s = r.Shape;
    // The order of concatenation sets the table's sections: the header line, then Local_Lines,
    // then the halo and shape lines, each ending in a newline.
    return Format("Camouflage meter: picture %d x %d, object %d x %d at (%d, %d)\n", r.Picture.width,
                  r.Picture.height, r.Object.width, r.Object.height, r.Object.x, r.Object.y) +
           Local_Lines(r) +
           "Halo: ink" + Cell(h.Inside, 5) + " on the object," + Cell(h.Band, 5) +
           " within 10 % of its diagonal outside," + Cell(h.Beyond, 5) + " farther out (halo" +
           Cell(h.Contrast(), 6) + ")\n" +
           Format("Shape: silhouette to ink boundaries %.2f px, at %d random placements %.2f +- %.2f px: z = %.1f\n",
                  s.True_Distance, s.Placements, s.Random_Mean, s.Random_Sd, s.Z);
}

std::string Meter_Json(const KxCMeterReport& r) { return Report_Json(r).dump(2) + "\n"; }

} // namespace OrvaneImage
