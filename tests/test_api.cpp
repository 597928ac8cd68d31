// The library's public face: loading, pictures that depend on nothing but their
// inputs, two contexts on two threads, failures with their reasons, the meter,
// parameters and videos.
#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <thread>

#include "orvane/orvane.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

/// The log of a context, kept.
struct Kept_Log : orvane::Listener {
    // Only warnings are kept; log lines of any other kind are dropped.
    std::vector<std::string> warnings;
    std::vector<std::string> steps;
    void log(orvane::LogKind kind, const std::string& line) override
    {
        if (kind == orvane::LogKind::Warning) warnings.push_back(line);
    }
    // Step names in the order they run; the two counters are ignored.
    void step(const std::string& name, int, int) override { steps.push_back(name); }
};

// Bundles the three load fields that the failure table below varies.
orvane::LoadOptions Load_With(const std::string& resolution, const std::string& up = "",
                              const std::vector<std::string>& settings = {})
{
    orvane::LoadOptions options;
    options.resolution = resolution;
    options.up = up;
    options.settings = settings;
    return options;
}

// A small 240 × 180 view keeps pictures cheap; only yaw changes between tests.
orvane::View Small_View(double yaw = 0.0)
{
    orvane::View view;
    view.width = 240;
    view.height = 180;
    view.yaw = yaw;
    return view;
}

class Api : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body runs, so every test body can rely on a
        // working context and a loaded cow.
        ASSERT_TRUE(context.status()) << context.status().reason();
        cow = orvane::load(context, Bundled_Model("cow.obj"));
        ASSERT_TRUE(cow.status()) << cow.status().reason();
    }

    Kept_Log log;
    // log is declared before context, so it is built first and destroyed last, and the context
    // never reports into a destroyed listener.
    orvane::Context context{orvane::ContextOptions{&log, ""}};
    orvane::Model cow;
};

TEST_F(Api, APictureDependsOnlyOnItsModelViewAndOptions)
{
    orvane::Options hard;
    hard.difficulty = orvane::Difficulty::Hard;
    hard.settings = {"MeshParam.Sample.Importance.Density=60", "MeshProp.Sample_Mask.Contour=true"};
    const orvane::Picture first = orvane::generate(cow, Small_View(), hard);
    ASSERT_TRUE(first.status) << first.status.reason();
    // Loading in SetUp records no step, so these five are exactly the steps of this picture.
    EXPECT_EQ(log.steps, (std::vector<std::string>{"Sample", "Parameterize", "Texture", "Analyze", "Stamp"}));
    // Another view, another composition and other settings in between change nothing of it.
    orvane::Options classic;
    classic.classic = true;
    classic.seed = 7;
    classic.settings = {"OIParam.Density=30", "AppParam.Fix_Rand=false"};
    // A classic picture with its own seed, yaw and settings, made between the two hard ones.
    const orvane::Picture other = orvane::generate(cow, Small_View(40), classic);
    ASSERT_TRUE(other.status) << other.status.reason();
    EXPECT_NE(other.image.pixels, first.image.pixels);
    const orvane::Picture again = orvane::generate(cow, Small_View(), hard);
    ASSERT_TRUE(again.status);
    // The repeat matches byte for byte, so nothing from the picture in between carries into the
    // next call.
    EXPECT_EQ(again.image.pixels, first.image.pixels);
    EXPECT_EQ(again.mask.pixels, first.mask.pixels);
    EXPECT_EQ(again.camera.view_file, first.camera.view_file);

    EXPECT_EQ(first.image.width, 240);
    EXPECT_EQ(first.image.channels, 3);
    EXPECT_EQ(first.mask.channels, 1);
    // Loose lower bounds that any real hard picture of the cow clears.
    EXPECT_GT(first.counts.splats, 100);
    EXPECT_GT(first.counts.object_pixels, 1000);
    EXPECT_GT(first.counts.stamps, 0);
    // The total time includes the time spent sampling.
    EXPECT_GE(first.times.total, first.times.sample);
    const auto density = std::find_if(first.parameters.begin(), first.parameters.end(), [](const orvane::Parameter& p) {
        return p.path == "MeshParam.Sample.Importance.Density";
    });
    ASSERT_NE(density, first.parameters.end());
    // The parameter list gives back the setting's value as the text "60".
    EXPECT_EQ(density->value, "60");
}

// The steps spread their work over the cores: one core or several, the picture is the same.
TEST_F(Api, APictureIsTheSameOnOneCoreAndOnMany)
{
    orvane::Options hard;
    hard.difficulty = orvane::Difficulty::Hard;
    orvane::Picture one, many;
    // An arena of one thread against one of four: equal pixels show that the result does not
    // depend on how the work is split.
    tbb::task_arena(1).execute([&] { one = orvane::generate(cow, Small_View(), hard); });
    tbb::task_arena(4).execute([&] { many = orvane::generate(cow, Small_View(), hard); });
    ASSERT_TRUE(one.status) << one.status.reason();
    ASSERT_TRUE(many.status) << many.status.reason();
    EXPECT_EQ(one.image.pixels, many.image.pixels);
    EXPECT_EQ(one.mask.pixels, many.mask.pixels);
}

// Two contexts, each on a thread of its own and both at once, make the pictures each makes
// alone: no random sequence, no view, no service is shared.
TEST(ApiThreads, TwoContextsOnTwoThreadsMakeWhatEachMakesAlone)
{
    // Each call builds its own context and makes two pictures, at yaw and yaw + 20, so the second
    // picture depends on any state the first one leaves behind.
    const auto make = [](const std::string& model, double yaw, unsigned int seed) {
        orvane::Context context;
        orvane::Options options;
        options.seed = seed;
        options.difficulty = orvane::Difficulty::Medium;
        std::vector<std::vector<unsigned char>> pictures;
        const orvane::Model m = orvane::load(context, model);
        for (int i = 0; i < 2; ++i) pictures.push_back(orvane::generate(m, Small_View(yaw + 20 * i), options).image.pixels);
        return pictures;
    };
    const std::string cow = Bundled_Model("cow.obj"), cactus = std::string(ORVANE_SOURCE_DIR) + "/data/animations/cactus_0.obj";
    // References made one after the other, before any thread starts.
    const auto lone_a = make(cow, 0, 3), lone_b = make(cactus, 30, 9);
    ASSERT_FALSE(lone_a.front().empty());
    ASSERT_FALSE(lone_b.front().empty());
    std::vector<std::vector<unsigned char>> a, b;
    // Both contexts work at the same time on their own threads.
    std::thread ta([&] { a = make(cow, 0, 3); }), tb([&] { b = make(cactus, 30, 9); });
    ta.join();
    tb.join();
    // Both pictures of each run are compared whole, pixel vector by pixel vector.
    EXPECT_TRUE(a == lone_a);
    EXPECT_TRUE(b == lone_b);
}

TEST_F(Api, FailuresSayWhy)
{
    const struct {
        const char* path;
        orvane::LoadOptions options;
        orvane::Code code;
        const char* reason;
    } loads[] = {
        {"/nonexistent/cow.obj", {}, orvane::Code::Input, "cannot read model '/nonexistent/cow.obj': no such file"},
        {"cow.txt", {}, orvane::Code::Input, "cannot read model 'cow.txt': is no model file of a type the program reads"},
        {"cow.obj", Load_With("often"), orvane::Code::Usage, "resolution 'often': expected keep, auto or an edge length"},
        {"cow.obj", Load_With("auto", "+w"), orvane::Code::Usage, "up axis '+w': expected +y, -y, +z, -z, +x or -x"},
        {"cow.obj", Load_With("auto", "", {"OIParam.Density=30"}), orvane::Code::Usage,
         "setting 'OIParam.Density=30': not a load option"},
    };
    for (const auto& c : loads) {
        const orvane::Model m = orvane::load(context, c.path, c.options);
        EXPECT_EQ(m.status().code(), c.code) << c.path;
        // rfind(reason, 0) == 0 means the reason starts with the expected text; anything after it
        // is allowed.
        EXPECT_EQ(m.status().reason().rfind(c.reason, 0), 0u) << m.status().reason();
        // Generating from a model that failed to load returns that model's reason unchanged.
        EXPECT_EQ(orvane::generate(m).status.reason(), m.status().reason());
    }

    orvane::View away = Small_View();
    TempDir dir;
    // The eye sits at z = -5 and looks further along -z, toward z = -10.
    Write_File(dir / "away.view", "orvane-view 1\neye 0 0 -5\ncenter 0 0 -10\nup 0 1 0\nrotation 1 0 0 0\n"
                                  "translation 0 0 0\nzoom 1\n");
    away.camera = (dir / "away.view").string();
    const orvane::Picture nothing = orvane::generate(cow, away);
    // An empty view is a Failure rather than a usage error.
    EXPECT_EQ(nothing.status.code(), orvane::Code::Failure);
    EXPECT_EQ(nothing.status.reason(),
              "Nothing of the model is visible in this view: it lies outside the view or is seen edge-on.");
    // Even when the status is Failure, the image that was made is returned.
    EXPECT_FALSE(nothing.image.empty()); // what was made
    away.camera = (dir / "absent.view").string();
    EXPECT_EQ(orvane::generate(cow, away).status.reason(),
              "cannot read view file '" + away.camera + "': no such file");

    orvane::Options bad;
    // Zero is below the allowed range of 1 .. 10000 for this setting.
    bad.settings = {"OIParam.Density=0"};
    EXPECT_EQ(orvane::generate(cow, Small_View(), bad).status.reason(),
              "setting 'OIParam.Density=0': bad value '0' for 'OIParam.Density': expected a number of type int, 1 .. 10000");
    // Up_Axis is refused as a usage error when it is given to generate.
    bad.settings = {"IOProp.Up_Axis=Pos_Z"};
    EXPECT_EQ(orvane::generate(cow, Small_View(), bad).status.code(), orvane::Code::Usage);
    orvane::View huge = Small_View();
    huge.width = 100000;
    EXPECT_EQ(orvane::generate(cow, huge).status.code(), orvane::Code::Usage);
    // None of these failures is logged as a warning; if one were, its first line would be printed.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    // Nothing failed for good: the next picture is made.
    EXPECT_TRUE(orvane::generate(cow, Small_View()).status);
}

TEST_F(Api, ScoresAPictureAsTheMeterDoes)
{
    orvane::Options options;
    options.score = true;
    const orvane::Picture picture = orvane::generate(cow, Small_View(), options);
    ASSERT_TRUE(picture.status);
    ASSERT_TRUE(picture.report.status) << picture.report.status.reason();
    const orvane::Report again = orvane::score(picture.image, picture.mask);
    ASSERT_TRUE(again.status);
    // Scoring the returned image and mask again gives the same JSON as the report made with the
    // picture.
    EXPECT_EQ(again.json(), picture.report.json());
    EXPECT_GT(picture.report.score(), 0.5);
    EXPECT_NE(picture.report.table().find("Score"), std::string::npos);

    orvane::Image half = picture.mask;
    half.height /= 2;
    // The pixel buffer is cut down to the new one-channel size, so the mask is valid in itself and
    // differs from the image only in height; that mismatch is a usage error.
    half.pixels.resize(static_cast<std::size_t>(half.width) * half.height);
    EXPECT_EQ(orvane::score(picture.image, half).status.code(), orvane::Code::Usage);
    EXPECT_EQ(orvane::score_files("/nonexistent/a.png", "b.png").status.reason(),
              "cannot read picture '/nonexistent/a.png': cannot be opened");
    options.mode = orvane::Mode::Scene;
    // Scoring together with Scene mode is refused as a usage error.
    EXPECT_EQ(orvane::generate(cow, Small_View(), options).status.code(), orvane::Code::Usage);
}

TEST_F(Api, BestOfKeepsAVariantAndSavesWhole)
{
    orvane::Options options;
    options.best_of = 2;
    options.seed = 40;
    const orvane::Picture picture = orvane::generate(cow, Small_View(), options);
    ASSERT_TRUE(picture.status) << picture.status.reason();
    ASSERT_EQ(picture.variants.size(), 2u);
    // Variant i is made with seed + i, so the second variant has seed 41.
    EXPECT_EQ(picture.variants[1].seed, 41u);
    ASSERT_GE(picture.kept, 0);
    // The picture takes the seed of the variant it kept.
    EXPECT_EQ(picture.seed, picture.variants[static_cast<std::size_t>(picture.kept)].seed);
    EXPECT_TRUE(picture.variants[0].report.status);

    TempDir dir;
    std::string written;
    // The path actually written is reported through the out argument.
    ASSERT_TRUE(orvane::save(picture, (dir / "cow.png").string(), &written));
    EXPECT_EQ(written, (dir / "cow.png").string());
    // The saved file reads back as a picture that can be scored.
    EXPECT_EQ(orvane::score_files(written, written).status.code(), orvane::Code::Ok);
    // Saving into a folder that does not exist fails.
    EXPECT_FALSE(orvane::save(picture, (dir / "none" / "cow.png").string()));
    // The folder holds only the one saved file.
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"cow.png"}));
}

TEST(ApiParameters, ListsChecksAndRefuses)
{
    orvane::Options options;
    options.difficulty = orvane::Difficulty::Hard;
    options.settings = {"IOProp.Up_Axis=Pos_Z", "MeshParam.Sample.Importance.Density=80"};
    // Lists the values in effect after the difficulty and the settings are applied.
    const orvane::Parameters listed = orvane::parameters(options);
    ASSERT_TRUE(listed.status) << listed.status.reason();
    std::map<std::string, std::string> values;
    for (const auto& p : listed.rows) values[p.path] = p.value;
    EXPECT_EQ(values["OIParam.Difficulty"], "Hard");
    EXPECT_EQ(values["IOProp.Up_Axis"], "Pos_Z");
    EXPECT_EQ(values["MeshParam.Sample.Importance.Density"], "80");
    // This parameter is not in the list under these options.
    EXPECT_EQ(values.count("MeshParam.Decal.Jitter_Scale"), 0u);

    options.settings = {"MeshParam.Sample.Importance.Dens=80"};
    EXPECT_EQ(orvane::parameters(options).status.code(), orvane::Code::Usage);
    // A misspelt path is refused with a reason that starts by naming the setting as unknown.
    EXPECT_EQ(orvane::check(options).reason().rfind("setting 'MeshParam.Sample.Importance.Dens=80': unknown", 0), 0u);
    orvane::View view;
    // A pitch of 90 fails the view check, and an fps of 0 fails the load check.
    view.pitch = 90;
    EXPECT_FALSE(orvane::check(view));
    orvane::LoadOptions load;
    load.fps = 0;
    EXPECT_FALSE(orvane::check(load));

    orvane::Difficulty d = orvane::Difficulty::Easy;
    // Names are matched regardless of case; a name that only begins like a valid one is refused.
    EXPECT_TRUE(orvane::parse("HARD", d));
    EXPECT_EQ(d, orvane::Difficulty::Hard);
    EXPECT_FALSE(orvane::parse("harder", d));
    EXPECT_EQ(orvane::names<orvane::Mode>(), (std::vector<std::string>{"Develop", "Orvane", "Scene"}));
}

TEST(ApiModels, InspectsWithoutAContext)
{
    orvane::LoadOptions keep;
    keep.resolution = "keep";
    const orvane::ModelInfo info = orvane::inspect(Bundled_Model("cow.obj"), keep);
    ASSERT_TRUE(info.status) << info.status.reason();
    // With resolution "keep" the working mesh is described as "as read".
    EXPECT_EQ(info.working, "as read");
    EXPECT_GT(info.faces, 1000u);
    EXPECT_NEAR(info.box_min[1], 0.0, 1e-9); // dropped onto the ground
    EXPECT_EQ(orvane::inspect("/nonexistent/x.obj").status.reason(), "cannot read model '/nonexistent/x.obj': no such file");
}

TEST(ApiVideo, MakesRecordsAndCarriesFrames)
{
    orvane::Context context;
    ASSERT_TRUE(context.status());
    TempDir dir;
    orvane::Options options;
    options.settings = {"OVParam.Splat_Size=3"};
    options.score = true;
    orvane::VideoOptions frames;
    // Frames 2 through 4, both ends included, give a count of 3.
    frames.first = 2;
    frames.last = 4;
    // Each recorded frame is saved under this name with its index added as _NNN: cactus_002.png,
    // cactus_003.png, cactus_004.png.
    frames.record = (dir / "cactus.png").string();
    frames.scene_pictures = false;
    orvane::Video video = orvane::open_video(context, {std::string(ORVANE_SOURCE_DIR) + "/data/animations/cactus.ov"}, {},
                                             Small_View(), options, frames);
    ASSERT_TRUE(video.status()) << video.status().reason();
    EXPECT_EQ(video.count(), 3);
    std::vector<int> made;
    while (!video.done()) {
        const orvane::Frame frame = video.next();
        ASSERT_TRUE(frame.status) << frame.status.reason();
        EXPECT_TRUE(frame.recorded);
        EXPECT_TRUE(frame.report.status);
        // The first frame has nothing to carry over, so its value is NaN; each later frame carries
        // more than half from the one before.
        EXPECT_EQ(std::isnan(frame.carried), made.empty());
        if (!made.empty()) {
            EXPECT_GT(frame.carried, 0.5);
        }
        made.push_back(frame.index);
    }
    EXPECT_EQ(made, (std::vector<int>{2, 3, 4}));
    // Asking for a frame after the last one is a usage error.
    EXPECT_EQ(video.next().status.code(), orvane::Code::Usage);
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"cactus_002.png", "cactus_003.png", "cactus_004.png"}));

    // A last frame past the end of the animation is refused when the video is opened.
    frames.last = 400;
    EXPECT_EQ(orvane::open_video(context, {std::string(ORVANE_SOURCE_DIR) + "/data/animations/cactus.ov"}, {},
                                 Small_View(), {}, frames)
                  .status()
                  .code(),
              orvane::Code::Usage);
    // The reason names the file by its base name only.
    EXPECT_EQ(orvane::open_video(context, {"/nonexistent/walk.ov"}).status().reason(), "walk.ov: no such file");
}

} // namespace
