// Saving result pictures: bitmaps replaced whole, the tracer found and run on
// them without a shell, and nothing left behind when anything fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "output/KxCTempFile.h"
#include "output/KxPictureFiles.h"
#include "output/KxTracer.h"
#include "test_support.h"

namespace {

/// The status's reason into error; true when it is done.
bool Kept(const KxCStatus& status, std::string& error)
{
    // The reason is copied whether or not the status is Ok, so error always reflects the latest
    // call.
    error = status.Reason();
    return status.Ok();
}

using namespace orvane_test;
using OrvaneImage::Find_Tracer;
using OrvaneImage::Trace_Picture;
using OrvaneImage::Write_Picture;

// Colours are in OpenCV's BGR order, so kBlue is (255, 0, 0).
const cv::Vec3b kBlack(0, 0, 0), kWhite(255, 255, 255), kBlue(255, 0, 0);

/// 64 x 48 white, a black disc of radius 15 in the middle and a blue 4 x 4
/// mark in the top-left corner, so flips and swapped channels show.
cv::Mat Disc_Picture()
{
    cv::Mat bgr(48, 64, CV_8UC3, cv::Scalar(255, 255, 255));
    cv::circle(bgr, {32, 24}, 15, cv::Scalar(0, 0, 0), cv::FILLED);
    // A mark read back with its channels swapped would come out red instead of blue at (0, 0).
    bgr(cv::Rect(0, 0, 4, 4)).setTo(cv::Scalar(255, 0, 0));
    return bgr;
}

// rfind at position 0 can only match at the start, so this is a prefix test.
bool Starts_With(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

/// Sets $PATH for one test and puts back what it was.
class PathGuard {
public:
    explicit PathGuard(const std::string& path)
    {
        // PATH is remembered only when it is set; the destructor puts it back, or unsets it, so a
        // test that began without PATH ends without one.
        if (const char* old = std::getenv("PATH")) m_Old = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~PathGuard() { m_Old ? setenv("PATH", m_Old->c_str(), 1) : unsetenv("PATH"); }

private:
    std::optional<std::string> m_Old;
};

/// Works in a folder for one test and goes back to where it was.
class CwdGuard {
public:
    // m_Old is initialised from the current folder before the body changes it, so the destructor
    // can go back.
    explicit CwdGuard(const fs::path& folder) : m_Old(fs::current_path()) { fs::current_path(folder); }
    ~CwdGuard() { fs::current_path(m_Old); }

private:
    fs::path m_Old;
};

// ---------------------------------------------------------------- bitmaps

TEST(ResultFilePicture, FormatFollowsTheExtensionAndReadsBackAsDrawn)
{
    struct Case { const char* name; std::string magic; };
    // The format follows the extension regardless of case, so DISC.PNG is written as PNG.
    const Case cases[] = {{"disc.png", "\x89PNG"}, {"disc.bmp", "BM"}, {"DISC.PNG", "\x89PNG"}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        std::string error;
        ASSERT_TRUE(Kept(Write_Picture(path.string(), Disc_Picture()), error)) << error;
        EXPECT_TRUE(Starts_With(Read_File(path), c.magic));
        const cv::Mat back = cv::imread(path.string(), cv::IMREAD_UNCHANGED);
        ASSERT_EQ(back.size(), cv::Size(64, 48));
        ASSERT_EQ(back.channels(), 3);
        // at takes row, then column: (24, 32) is the disc's centre, (47, 63) the white
        // bottom-right corner and (0, 0) the blue mark.
        EXPECT_EQ(back.at<cv::Vec3b>(24, 32), kBlack);
        EXPECT_EQ(back.at<cv::Vec3b>(47, 63), kWhite);
        EXPECT_EQ(back.at<cv::Vec3b>(0, 0), kBlue);
    }
    // Only the three pictures remain, so no temporary copy is left behind; the names differing
    // only in case must stay separate entries.
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"disc.png", "disc.bmp", "DISC.PNG"}));
}

// The pictures keep the bytes they had when OpenCV's codecs wrote them: PNG at its fastest
// compression with the "sub" filter, BMP rows padded to 4 bytes (odd widths pad).
TEST(ResultFilePicture, BytesAreTheOnesOpenCVsEncodersWrite)
{
    // Odd widths (61, 401 and 1) exercise BMP's row padding, and noise compresses poorly in PNG;
    // each picture's bytes from Encode_Picture must equal cv::imencode's with its default
    // settings.
    cv::Mat noise(37, 61, CV_8UC3);
    cv::RNG(7).fill(noise, cv::RNG::UNIFORM, 0, 256);
    cv::Mat smooth(300, 401, CV_8UC3, cv::Scalar(255, 255, 255));
    cv::circle(smooth, {200, 150}, 120, cv::Scalar(20, 90, 200), cv::FILLED);
    const cv::Mat pictures[] = {Disc_Picture(), noise, smooth, cv::Mat(1, 1, CV_8UC3, cv::Scalar(1, 2, 3))};
    for (const cv::Mat& picture : pictures) {
        for (const std::string type : {".png", ".bmp"}) {
            SCOPED_TRACE(type + " " + std::to_string(picture.cols) + "x" + std::to_string(picture.rows));
            std::vector<unsigned char> ours, theirs;
            std::string error;
            ASSERT_TRUE(OrvaneImage::Encode_Picture(picture, type, ours, error)) << error;
            ASSERT_TRUE(cv::imencode(type, picture, theirs));
            EXPECT_EQ(ours, theirs);
        }
    }
}

// An unknown extension, including none, is refused with its quoted name, and an empty or
// single-channel picture is refused. Nothing is created in the folder.
TEST(ResultFilePicture, RefusesOtherTypesAndPicturesThatAreNotEightBitBgr)
{
    struct Case { const char* name; cv::Mat picture; std::string expect; };
    const Case cases[] = {
        {"disc.xyz", Disc_Picture(), "unsupported picture type '.xyz'"},
        {"disc.jpg", Disc_Picture(), "unsupported picture type '.jpg'"},
        {"disc", Disc_Picture(), "unsupported picture type ''"},
        {"empty.png", cv::Mat(), "empty or not 8-bit BGR"},
        {"grey.png", cv::Mat(48, 64, CV_8UC1, cv::Scalar(0)), "empty or not 8-bit BGR"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Kept(Write_Picture((dir / c.name).string(), c.picture), error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST(ResultFilePicture, UnwritablePlacesFailNamingPathAndReasonLeavingNothing)
{
    struct Case { const char* name; int reason; };
    // A missing parent gives ENOENT, a parent that is a plain file gives ENOTDIR, and a target
    // that is a folder gives EISDIR.
    const Case cases[] = {{"missing/disc.png", ENOENT}, {"plain.txt/disc.png", ENOTDIR}, {"taken.png", EISDIR}};
    TempDir dir;
    Write_File(dir / "plain.txt", "x");
    fs::create_directory(dir / "taken.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        std::string error;
        EXPECT_FALSE(Kept(Write_Picture(path, Disc_Picture()), error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The error must contain both the path and the system's wording for the expected errno.
        EXPECT_NE(error.find(std::strerror(c.reason)), std::string::npos) << error;
    }
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"plain.txt", "taken.png"}));
    // Even after a failed write beneath it, plain.txt keeps its content.
    EXPECT_EQ(Read_File(dir / "plain.txt"), "x");
}

TEST(ResultFilePicture, OverwritingReplacesTheFileWholeAndAFailedWriteKeepsIt)
{
    TempDir dir;
    const fs::path path = dir / "disc.png";
    // A 100000-byte file stands in place first, so a write that only overwrote the start would
    // leave old bytes at the end.
    Write_File(path, std::string(100000, 'x'));
    std::string error;
    ASSERT_TRUE(Kept(Write_Picture(path.string(), Disc_Picture()), error)) << error;
    std::vector<unsigned char> expected;
    ASSERT_TRUE(cv::imencode(".png", Disc_Picture(), expected));
    const std::string written = Read_File(path);
    EXPECT_EQ(written, std::string(expected.begin(), expected.end()));

    // The failed write must leave the earlier PNG byte for byte and add no temporary.
    EXPECT_FALSE(Kept(Write_Picture(path.string(), cv::Mat()), error));
    EXPECT_EQ(Read_File(path), written);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"disc.png"});
}

TEST(ResultFilePicture, GetsTheModeOfAnyNewFileNotAPrivateOne)
{
    TempDir dir;
    // Under umask 022 an ordinary new file gets 0644, whereas a private temporary would keep 0600.
    const mode_t old_mask = umask(022);
    std::string error;
    const bool written = Kept(Write_Picture((dir / "disc.png").string(), Disc_Picture()), error);
    // The mask is restored before the assertion, since a failing ASSERT returns at once and would
    // otherwise leave it changed for later tests.
    umask(old_mask);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(fs::status(dir / "disc.png").permissions(), fs::perms(0644));
}

/// A process id that was in use and is not any more.
long Dead_Pid()
{
    const pid_t pid = fork();
    // The child exits at once, and waitpid reaps it, so its id is free rather than held by a
    // zombie.
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(ResultFilePicture, AWriteRemovesHiddenCopiesOfDeadRunsOnTheHostAndNothingElse)
{
    using OrvaneImage::Temporary_Name;
    TempDir dir;
    const long dead = Dead_Pid();
    std::string elsewhere = Temporary_Name("a.png", dead, "0");
    // 8 is the length of "~orvane.", so host is where the host field begins. That field, up to the
    // next dot, is replaced to name another machine.
    const std::size_t host = elsewhere.find("~orvane.") + 8;
    elsewhere.replace(host, elsewhere.find('.', host) - host, "no-such-host-0");
    const std::set<std::string> kept = {
        Temporary_Name("a.png", getppid(), "0"), // a live run's copy
        elsewhere,                               // another machine sharing the folder
        ".a.png." + std::to_string(dead) + ".0", // look-alikes of other programs
        "a.png~orvane.x." + std::to_string(dead) + ".0",
    };
    for (const std::string& name : kept) Write_File(dir / name, "x");
    Write_File(dir / Temporary_Name("a.png", dead, "0"), "stale");
    // A tracer's temporary from a dead run, with its "XXXXXX.eps" suffix, is removed as well.
    Write_File(dir / Temporary_Name("b.png", dead, "XXXXXX.eps"), "stale");
    std::string error;
    ASSERT_TRUE(Kept(Write_Picture((dir / "disc.png").string(), Disc_Picture()), error)) << error;
    std::set<std::string> expected = kept;
    expected.insert("disc.png");
    EXPECT_EQ(Entries(dir.path()), expected);
}

// ---------------------------------------------------------------- tracer lookup

enum class Entry { None, Executable, Plain, Folder };

/// Puts a "potrace" of the given kind into folder, which is made when missing
/// unless there is to be nothing in it.
void Make_Potrace(const fs::path& folder, Entry kind)
{
    // None creates nothing, not even the folder. Folder makes a directory named potrace, and
    // otherwise a script is written with or without its execute bits.
    if (kind == Entry::None) return;
    fs::create_directories(folder);
    if (kind == Entry::Folder) fs::create_directory(folder / "potrace");
    else Write_Script(folder / "potrace", "exit 0", fs::perms(kind == Entry::Executable ? 0755 : 0644));
}

// An executable potrace in app's utils folder wins; otherwise the first PATH folder holding an
// executable regular file is used, while plain files and folders are skipped. An empty PATH finds
// nothing.
TEST(ResultFileTracerLookup, BundledExecutableFirstThenFirstExecutableOnPath)
{
    struct Case { const char* what; Entry bundled; std::vector<Entry> path; std::string expect; };
    const Case cases[] = {
        {"bundled wins over PATH", Entry::Executable, {Entry::Executable}, "utils"},
        {"plain bundled file skipped", Entry::Plain, {Entry::Executable}, "p0"},
        {"first executable file on PATH", Entry::Folder, {Entry::None, Entry::Plain, Entry::Folder, Entry::Executable, Entry::Executable}, "p3"},
        {"none anywhere, no app folder", Entry::None, {Entry::None}, ""},
        {"empty PATH is not the current folder", Entry::Plain, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // A tracer in the working folder must never be picked up.
        Make_Potrace(dir / "cwd", Entry::Executable);
        CwdGuard cwd(dir / "cwd");
        const std::string app = (dir / "app").string();
        Make_Potrace(dir / "app" / "utils", c.bundled);
        std::string path_var;
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            const fs::path folder = dir / ("p" + std::to_string(i));
            fs::create_directory(folder);
            Make_Potrace(folder, c.path[i]);
            // Folders are joined with ':'; an empty list leaves PATH empty.
            path_var += (i ? ":" : "") + folder.string();
        }
        PathGuard guard(path_var);
        // "utils" stands for the bundled tracer, an empty name for no tracer at all, and any other
        // name for that PATH folder's potrace.
        const std::string expect = c.expect == "utils" ? app + "/utils/potrace"
                                   : c.expect.empty()  ? ""
                                                       : (dir / c.expect / "potrace").string();
        EXPECT_EQ(Find_Tracer(app), expect);
    }
}

// ---------------------------------------------------------------- tracing with stand-in tracers

/// Checks its bitmap (the last argument) is in its working folder, then
/// writes that folder and its arguments into the -o file.
const char* const kRecordingTracer =
    "for a; do bmp=$a; done\n"
    "[ -s \"$bmp\" ] || exit 5\n"
    "args=\"$*\"\n"
    "while [ \"$1\" != -o ]; do shift; done\n"
    "printf '%s\\n%s\\n' \"$(pwd -P)\" \"$args\" > \"$2\"";

/// Writes part of its output, then fails.
const char* const kHalfTracer =
    "while [ \"$1\" != -o ]; do shift; done\n"
    "echo half > \"$2\"\n"
    "exit 1";

TEST(ResultFileTraceRun, TracerRunsInTheOutputFolderOnAPageOfThePicturesSize)
{
    TempDir dir;
    Write_Script(dir / "tracer", kRecordingTracer);
    fs::create_directory(dir / "out");
    // The mask is set so the traced file's mode can be checked against 0644, and it is restored
    // before asserting.
    const mode_t old_mask = umask(022);
    std::string error;
    const bool traced = Kept(Trace_Picture((dir / "tracer").string(), Disc_Picture(), (dir / "out" / "disc.svg").string()), error);
    umask(old_mask);
    ASSERT_TRUE(traced) << error;
    std::istringstream record(Read_File(dir / "out" / "disc.svg"));
    std::string folder, args;
    std::getline(record, folder);
    std::getline(record, args);
    // Compared with the canonical path, because pwd -P resolves any links in the temporary folder.
    EXPECT_EQ(folder, fs::canonical(dir / "out").string());
    // A 64 x 48 pixel picture must become a 64 x 48 pt page; the bitmap's path after -o is not
    // checked.
    EXPECT_TRUE(Starts_With(args, "-b svg -W 64pt -H 48pt -t 10 -o ")) << args;
    // Only the traced file remains, so the bitmap handed to the tracer was removed.
    EXPECT_EQ(Entries(dir / "out"), std::set<std::string>{"disc.svg"});
    EXPECT_EQ(fs::status(dir / "out" / "disc.svg").permissions(), fs::perms(0644));
}

// Each failure must leave neither the target nor any temporary. kill -9 $$ kills the script's own
// shell, giving signal 9, and .png is refused because it is not a vector type.
TEST(ResultFileTraceRun, FailuresLeaveNoTargetAndNoTemporaries)
{
    struct Case { const char* what; std::string script; fs::perms mode; const char* target; std::string expect; };
    const Case cases[] = {
        {"exits 3", "exit 3", fs::perms(0755), "disc.eps", "tracer failed (exit status 3)"},
        {"killed", "kill -9 $$", fs::perms(0755), "disc.eps", "tracer killed by signal 9"},
        {"writes half, then fails", kHalfTracer, fs::perms(0755), "disc.pdf", "tracer failed (exit status 1)"},
        {"not executable", "exit 0", fs::perms(0644), "disc.eps", "cannot run tracer"},
        {"unsupported type", kRecordingTracer, fs::perms(0755), "disc.png", "unsupported vector type '.png'"},
        {"missing folder", kRecordingTracer, fs::perms(0755), "missing/disc.eps", std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Write_Script(dir / "tracer", c.script, c.mode);
        fs::create_directory(dir / "out");
        const fs::path target = dir / "out" / c.target;
        std::string error;
        EXPECT_FALSE(Kept(Trace_Picture((dir / "tracer").string(), Disc_Picture(), target.string()), error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        // Every error must begin with "cannot write '<target>': ", followed by the reason.
        EXPECT_EQ(error.rfind("cannot write '" + target.string() + "': ", 0), 0u) << error; // names the file
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(Entries(dir / "out").empty());
    }
}

TEST(ResultFileTraceRun, NoTracerIsReportedAsSuch)
{
    TempDir dir;
    std::string error;
    // An empty tracer path is refused with this exact message, and nothing is created.
    EXPECT_FALSE(Kept(Trace_Picture("", Disc_Picture(), (dir / "disc.eps").string()), error));
    EXPECT_EQ(error, "cannot write '" + (dir / "disc.eps").string() + "': tracer not found");
    EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST(ResultFileTraceRun, FailedTracingLeavesAnExistingTargetUntouched)
{
    // Both a plain failure and one that first writes partial output must leave the existing target
    // untouched.
    for (const char* script : {"exit 3", kHalfTracer}) {
        SCOPED_TRACE(script);
        TempDir dir;
        Write_Script(dir / "tracer", script);
        fs::create_directory(dir / "out");
        Write_File(dir / "out" / "disc.eps", "old");
        std::string error;
        EXPECT_FALSE(Kept(Trace_Picture((dir / "tracer").string(), Disc_Picture(), (dir / "out" / "disc.eps").string()), error));
        EXPECT_EQ(Read_File(dir / "out" / "disc.eps"), "old");
        EXPECT_EQ(Entries(dir / "out"), std::set<std::string>{"disc.eps"});
    }
}

// ---------------------------------------------------------------- tracing with potrace

/// A test with the installed potrace; skipped where there is none.
class ResultFilePotrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a nonexistent app folder, only PATH can supply potrace, so a missing install skips
        // the test instead of failing it.
        tracer = Find_Tracer("/nonexistent");
        if (tracer.empty()) GTEST_SKIP() << "potrace is not installed";
    }

    /// Traces the picture into path, asserting it succeeds.
    void Trace(const cv::Mat& bgr, const fs::path& path)
    {
        std::string error;
        ASSERT_TRUE(Kept(Trace_Picture(tracer, bgr, path.string()), error)) << error;
    }

    std::string tracer;
    // A fresh folder for each test, living as long as the fixture.
    TempDir dir;
};

TEST_F(ResultFilePotrace, EachVectorTypeHoldsTheDrawingOnAPageOfThePicturesSize)
{
    struct Case { const char* type; const char* magic; std::regex page; };
    const Case cases[] = {
        {".eps", "%!PS-Adobe", std::regex(R"(%%BoundingBox: 0 0 (\d+) (\d+))")},
        {".svg", "<?xml", std::regex(R"(<svg[^>]*width="([\d.]+)pt"[^>]*height="([\d.]+)pt")")},
        {".pdf", "%PDF-", std::regex(R"(/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\])")},
    };
    const cv::Mat blank(48, 64, CV_8UC3, cv::Scalar(255, 255, 255));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const fs::path disc = dir / (std::string("disc") + c.type), empty = dir / (std::string("blank") + c.type);
        Trace(Disc_Picture(), disc);
        Trace(blank, empty);
        const std::string text = Read_File(disc);
        EXPECT_TRUE(Starts_With(text, c.magic)) << text.substr(0, 40);
        std::smatch page;
        ASSERT_TRUE(std::regex_search(text, page, c.page));
        EXPECT_DOUBLE_EQ(std::stod(page[1]), 64.0);
        EXPECT_DOUBLE_EQ(std::stod(page[2]), 48.0);
        // The disc's outline makes the file larger than an empty page's.
        EXPECT_GT(fs::file_size(disc), fs::file_size(empty));
    }
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"disc.eps", "blank.eps", "disc.svg", "blank.svg",
                                                          "disc.pdf", "blank.pdf"}));
}

TEST_F(ResultFilePotrace, ShellCharactersInTheNameAreTakenLiterally)
{
    // The name holds spaces, semicolons, $(...) and backticks. Running in dir, any command passed
    // through a shell would create injected, dollar or tick there, but only the traced file may
    // appear.
    const std::string name = "a b;touch injected;$(touch dollar) `touch tick`.eps";
    CwdGuard cwd(dir.path());
    Trace(Disc_Picture(), dir / name);
    EXPECT_TRUE(Starts_With(Read_File(dir / name), "%!PS-Adobe"));
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{name});
}

TEST_F(ResultFilePotrace, RelativePathsStartAtTheCallersFolderWhichStaysPut)
{
    // Relative targets are resolved against the caller's folder, which must still be current after
    // each trace.
    CwdGuard cwd(dir.path());
    fs::create_directory("sub");
    const fs::path before = fs::current_path();
    Trace(Disc_Picture(), "sub/rel.eps");
    Trace(Disc_Picture(), "rel.svg");
    EXPECT_EQ(fs::current_path(), before);
    // Entries lists nested paths too, so sub/rel.eps shows up inside the sub folder.
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"sub", "sub/rel.eps", "rel.svg"}));
    EXPECT_TRUE(Starts_With(Read_File(dir / "sub" / "rel.eps"), "%!PS-Adobe"));
}

} // namespace
