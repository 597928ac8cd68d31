// Parameters: the listing of a fresh still model's sets, and the checks of the options.
#include <cmath>

#include "api/KxApiWork.h"
#include "params/KxParamMapping.h"
#include "params/KxCSummaryParams.h"
#include "util/KxLimits.h"

namespace orvane {

using namespace OrvaneImage;

namespace {

// Every refusal of these checks is a usage error.
Status Usage(const std::string& reason) { return Status(Code::Usage, reason); }

} // namespace

// Lists the sets of a fresh still model. The tree is built over the sets before they change, so
// the listing taken at the end shows the difficulty, the classic flag, the app-level copy and the
// settings applied.
Parameters parameters(const Options& options)
{
    Parameters listed;
    detail::KxCFreshSets sets;
    KxCPropTree tree;
    Add_Param_Roots(tree, sets.Roots());
    const auto difficulty = static_cast<KxEnumDifficulty>(options.difficulty);
    sets.OIParam.set_Classic(options.classic);
    sets.OVParam.set_Classic(options.classic);
    sets.OIParam.set_Difficulty(difficulty);
    sets.OVParam.set_Difficulty(difficulty);
    // As activating a still model does.
    Param_Sys2App(sets.OIParam, sets.MeshParam, sets.AppParam, sets.AppProp);
    // Settings aimed at sets not among these roots are skipped by Apply_Settings rather than
    // refused.
    if (const KxCStatus set = detail::Apply_Settings(options.settings, sets.Roots()); !set) {
        listed.status = detail::To_Status(set);
        return listed;
    }
    listed.rows = detail::To_Parameters(tree);
    return listed;
}

Status check(const LoadOptions& options)
{
    std::vector<std::string> settings;
    // The settings are built as loading builds them, from resolution, up axis and the given
    // settings, so each is checked in the form it will be applied in.
    if (const KxCStatus made = detail::Load_Settings(options, "IOProp", settings); !made) return detail::To_Status(made);
    if (const KxCStatus valid = detail::Check_Settings(settings, detail::KxEnumSettings::Load); !valid)
        return detail::To_Status(valid);
    if (options.fps < 1 || options.fps > kMax_Fps)
        return Usage("fps " + std::to_string(options.fps) + ": expected 1 .. " + std::to_string(kMax_Fps));
    // An inter_frames of -1 is allowed and means the animation description decides.
    if (options.inter_frames < -1 || options.inter_frames > kMax_Inter_Frames)
        return Usage("inter frames " + std::to_string(options.inter_frames) + ": expected 0 .. " +
                     std::to_string(kMax_Inter_Frames) + " (or -1: the description's)");
    return {};
}

Status check(const View& view)
{
    if (const std::string problem = View_Size_Problem(view.width, view.height); !problem.empty()) return Usage(problem);
    if (!std::isfinite(view.yaw)) return Usage("the yaw is not a number");
    // The test is written negated so that a NaN pitch fails it: !(NaN <= limit) is true, and the
    // pitch is refused.
    if (!(std::abs(view.pitch) <= kMax_Pitch))
        return Usage("the pitch must lie within -" + std::to_string(kMax_Pitch) + " .. " + std::to_string(kMax_Pitch) +
                     " degrees");
    return {};
}

Status check(const Options& options)
{
    const int difficulty = static_cast<int>(options.difficulty), mode = static_cast<int>(options.mode);
    // difficulty and mode are read as integers, so only the values 0, 1 and 2 pass.
    if (difficulty < 0 || difficulty > 2) return Usage("no such difficulty: " + std::to_string(difficulty));
    if (mode < 0 || mode > 2) return Usage("no such mode: " + std::to_string(mode));
    // The seed is unsigned, so only its upper bound needs checking.
    if (options.seed > static_cast<unsigned int>(kMax_Seed))
        return Usage("the seed must lie within 0 .. " + std::to_string(kMax_Seed));
    if (options.best_of < 1 || options.best_of > kMax_Best_Of)
        return Usage("best of " + std::to_string(options.best_of) + ": expected 1 .. " + std::to_string(kMax_Best_Of));
    // A Scene picture has no object mask, so scoring it is refused before any work is done.
    if (options.score && options.mode == Mode::Scene) return Usage("the scene mode makes no camouflage picture to score");
    return detail::To_Status(detail::Check_Settings(options.settings, detail::KxEnumSettings::Generate));
}

} // namespace orvane
