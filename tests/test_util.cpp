/*
 * Checks the utility layer piece by piece: the labelled timer driven by a fake tick clock, the
 * debug message format, the cross-thread call queue, pointer-vector cleanup, per-type singletons,
 * and context states that give a bound thread its own singletons, seed and random sequence. It
 * also checks file-name splitting, UTF-16 to UTF-8 conversion, and the seeded generator with its
 * shuffle. Timer tests share one fixture whose clock reads the global g_Now, so each test sets
 * g_Now before every Start or End to fix the elapsed ticks. Random tests reseed first, because the
 * sequence belongs to whatever context state the thread is bound to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include <atomic>
#include <thread>

#include "util/AppGlobal.h"
#include "util/KxCCallQueue.h"
#include "util/KxCContextState.h"
#include "util/KxCSingleton.h"
#include "util/KxCTimer.h"
#include "util/KxDebug.h"
#include "util/KxPtrVector.h"
#include "util/KxRandom.h"
#include "util/KxString.h"

using KxUtils::KxCTimer;

namespace {

// The tick the fake clock returns; tests assign it directly to place each Start and End at a known
// time.
std::uint32_t g_Now = 0;
std::uint32_t Fake_Clock() { return g_Now; }

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is swapped before any label is started, so every stamp the timer takes comes
        // from g_Now rather than a real clock.
        timer.set_Clock(&Fake_Clock);
        g_Now = 0;
    }
    KxCTimer timer;
};

TEST_F(TimerTest, ListsLabelsInFirstStartOrderWithSecondsInDefaultFormat)
{
    // Labels are listed by first Start: the outer label starts at tick 0 and ends at 1244, printed
    // as 1.244, and Sample runs from 10 to 1244, so 1234 ticks are printed as 1.234, a thousand
    // ticks to a printed second.
    timer.Start("Create orvane image");
    g_Now = 10;
    timer.Start("Sample");
    g_Now = 1244;
    timer.End("Sample");
    timer.End("Create orvane image");
    testing::internal::CaptureStdout();
    timer.ShowAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Create orvane image Timing : 1.244\nSample Timing : 1.234\n");
}

TEST_F(TimerTest, RestartMeasuresFromTheSecondStartAndWrapsSafely)
{
    // The start is set just below the 32-bit limit so that the end stamp lands after the counter
    // wraps.
    g_Now = 0xFFFFFFF0u;
    timer.Start("Stamp");
    g_Now = 0xFFFFFFFAu;
    // A second Start of the same label moves its start stamp instead of adding a new entry.
    timer.Start("Stamp");
    g_Now = 5; // the 32-bit tick counter wrapped
    timer.End("Stamp");
    // Measured from the second Start: 5 - 0xFFFFFFFA in 32-bit unsigned arithmetic is 6 + 5 = 11
    // ticks, not a huge difference.
    EXPECT_EQ(timer.Elapsed("Stamp"), 11u);
}

TEST_F(TimerTest, UnknownLabelsPrintNoLabelFoundAndChangeNothing)
{
    timer.Start("Sample");
    testing::internal::CaptureStderr();
    // End and Show of a label never started each write one error line to stderr and leave the
    // label list as it was.
    timer.End("Analyze");
    timer.Show("Analyze");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "KxCTimer::End : no label found\nKxCTimer::ShowTime : no label found\n");
    EXPECT_EQ(timer.Labels(), std::vector<std::string>{"Sample"});
    EXPECT_EQ(timer.Find(""), -1);
}

TEST_F(TimerTest, ClearForgetsEverything)
{
    timer.Start("Sample");
    timer.End("Sample");
    // After Clear, ShowAll prints nothing and Find no longer sees the label.
    timer.Clear();
    testing::internal::CaptureStdout();
    timer.ShowAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(timer.Find("Sample"), -1);
}

TEST(DebugMsg, WritesClassFunctionAndMessage)
{
    testing::internal::CaptureStderr();
    Throw_Debug_Msg("Form1", "OrvImg_Sample", "sampler->Sample() failed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Form1::OrvImg_Sample: sampler->Sample() failed\n");
}

// Counts live instances through a virtual destructor, so the pointer-vector test can see whether
// each element was deleted.
struct Counted {
    static int alive;
    Counted() { ++alive; }
    virtual ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(CallQueue, CallsPostedFromAWorkerRunOnTheOwnerInOrder)
{
    KxCCallQueue queue;
    std::atomic<int> wakes{0};
    // The wake handler counts Posts, so its total can be checked against the number of calls
    // posted.
    queue.set_Wake_Handler([&wakes] { ++wakes; });
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    bool done = false;
    std::thread worker([&] {
        EXPECT_FALSE(queue.On_Owner_Thread());
        // The worker only posts; each call records its index and the thread it ran on, to show
        // that it ran on the owner.
        for (int i = 0; i < 100; ++i) queue.Post([&, i] { ran.push_back(i), threads.push_back(std::this_thread::get_id()); });
        queue.Post([&] { done = true; });
    });
    // Runs posted calls on this thread, which owns the queue, until the last posted call has set
    // done.
    queue.Run_Until([&] { return done; });
    worker.join();
    EXPECT_TRUE(queue.On_Owner_Thread());
    std::vector<int> in_order(100);
    std::iota(in_order.begin(), in_order.end(), 0);
    EXPECT_EQ(ran, in_order);
    EXPECT_EQ(std::count(threads.begin(), threads.end(), std::this_thread::get_id()), 100);
    // 101 is the 100 numbered posts plus the one that sets done, one wake each.
    EXPECT_EQ(wakes, 101);
    queue.Post([&] { ran.clear(); });
    // Discard drops the pending call before Run_Posted, so ran.clear() never runs and the hundred
    // entries remain.
    queue.Discard();
    queue.Run_Posted();
    EXPECT_EQ(ran.size(), 100u);
}

TEST(PtrVector, DeletesNonNullElementsAndEmpties)
{
    std::vector<Counted*> v{new Counted, nullptr, new Counted};
    // The null entry in the middle is skipped; both real objects are deleted and alive returns to
    // zero.
    KxUtils::Clear_Ptr_Vector(v);
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(Counted::alive, 0);
}

struct Service : KxCSingleton<Service> {
    // Starts at 7, so the 9 read back below proves that the same object was returned twice.
    int value = 7;
};

TEST(Singleton, OneInstancePerType)
{
    Service* a = Service::InstancePtr();
    a->value = 9;
    EXPECT_EQ(Service::InstancePtr(), a);
    EXPECT_EQ(Service::InstancePtr()->value, 9);
}

// What was process-wide belongs to a context state: a thread bound to one sees its instances,
// its seed and its random sequence, and a thread without a binding sees the process's.
TEST(ContextState, KeepsServicesSettingsAndSequencesApart)
{
    KxCContextState a, b;
    Service* in_process = Service::InstancePtr();
    const unsigned int process_seed = AppGlobal::g_Seed;
    Service* in_a = nullptr;
    {
        // While a is bound, InstancePtr and the globals resolve to a's copies, and the binding
        // undoes itself at scope exit.
        const KxCStateBinding bind_a(a);
        in_a = Service::InstancePtr();
        AppGlobal::g_Seed = 5;
        KxUtils::SRand(77);
        {
            const KxCStateBinding bind_b(b); // bindings nest
            EXPECT_NE(Service::InstancePtr(), in_a);
            // A fresh state's seed reads 1024 here, not the 5 just written into a.
            EXPECT_EQ(AppGlobal::g_Seed, 1024u);
            KxUtils::SRand(1);
        }
        EXPECT_EQ(Service::InstancePtr(), in_a);
        EXPECT_EQ(AppGlobal::g_Seed, 5u);
        // A separate state seeded with the same 77 gives the value that a's first draw should
        // match.
        KxCContextState lone;
        const KxCStateBinding bind_lone(lone);
        KxUtils::SRand(77);
        const int expected = KxUtils::Rand();
        // Binding a again over lone shows that a still holds its own sequence, untouched by b's
        // SRand(1) and not yet drawn from.
        const KxCStateBinding back_to_a(a);
        EXPECT_EQ(KxUtils::Rand(), expected); // b's reseed did not touch a's sequence
    }
    EXPECT_NE(in_a, in_process);
    EXPECT_EQ(Service::InstancePtr(), in_process);
    // After every binding has ended, the process's instance and seed are visible again, unchanged.
    EXPECT_EQ(AppGlobal::g_Seed, process_seed);
}

TEST(ContextState, TwoThreadsDrawTheirOwnSequencesAtOnce)
{
    // Each draw binds its own state, so the two threads below share no generator.
    const auto draw = [](unsigned int seed) {
        KxCContextState state;
        const KxCStateBinding binding(state);
        KxUtils::SRand(seed);
        std::vector<int> values(200000);
        for (int& v : values) v = KxUtils::Rand();
        return values;
    };
    // Sequential draws are the reference; matching them while running concurrently shows the
    // threads did not disturb each other's sequences.
    const std::vector<int> lone_1 = draw(1), lone_2 = draw(2);
    std::vector<int> on_1, on_2;
    std::thread t1([&] { on_1 = draw(1); }), t2([&] { on_2 = draw(2); });
    t1.join();
    t2.join();
    EXPECT_EQ(on_1, lone_1);
    EXPECT_EQ(on_2, lone_2);
}

TEST(FileNames, ExtensionAndPathWithoutExtension)
{
    struct Case {
        const char *name, *ext, *stem;
    } cases[] = {{"model.obj", ".obj", "model"},
                 {"dir/model.OBJ", ".OBJ", "dir/model"},
                 {"noext", "", "noext"},
                 {"dir.d/noext", "", "dir.d/noext"},
                 {"a.b.c", ".c", "a.b"}};
    // The extension is taken from the last dot; a dot in a directory name, as in dir.d/noext, does
    // not count.
    for (const auto& c : cases) {
        EXPECT_EQ(get_FileExt(c.name), c.ext) << c.name;
        EXPECT_EQ(get_FilePathWithoutExt(c.name), c.stem) << c.name;
    }
}

TEST(MarshalString, Utf16ToUtf8)
{
    std::string out;
    MarshalString(u"Z\u00fcrich \u6f22 \U0001F600", out);
    EXPECT_EQ(out, "Z\xC3\xBCrich \xE6\xBC\xA2 \xF0\x9F\x98\x80");
    // An unpaired leading surrogate is not dropped; it yields the three bytes shown.
    MarshalString(std::u16string(1, char16_t(0xD800)), out);
    EXPECT_EQ(out, "\xEF\xBF\xBD");
}

TEST(Random, ClassicSequenceFromSeedOne)
{
    KxUtils::SRand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int e : expected) EXPECT_EQ(KxUtils::Rand(), e);
}

TEST(Random, ValuesStayInRangeAndReseedingRepeats)
{
    KxUtils::SRand(1024);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) first.push_back(KxUtils::Rand());
    // Every one of a thousand draws falls between 0 and KX_RAND_MAX inclusive.
    EXPECT_GE(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_LE(*std::max_element(first.begin(), first.end()), KxUtils::KX_RAND_MAX);
    KxUtils::SRand(1024);
    for (int v : first) ASSERT_EQ(KxUtils::Rand(), v);
}

TEST(Random, ShuffleIsARepeatablePermutationDrawingOncePerPosition)
{
    std::vector<int> v(100);
    std::iota(v.begin(), v.end(), 0);
    KxUtils::SRand(1024);
    KxUtils::Random_Shuffle(v);
    // Drawn after the shuffle, so comparing it with the next hand-made draw shows that the shuffle
    // used exactly 99 draws.
    const int next_after_shuffle = KxUtils::Rand();

    // The same draws by hand: one per position 1..99, swap with R mod (i+1).
    std::vector<int> w(100);
    std::iota(w.begin(), w.end(), 0);
    KxUtils::SRand(1024);
    for (std::size_t i = 1; i < w.size(); ++i) std::swap(w[i], w[KxUtils::Rand() % (i + 1)]);
    EXPECT_EQ(v, w);
    EXPECT_EQ(KxUtils::Rand(), next_after_shuffle);

    // Sorting restores 0..99, so the shuffle only reordered the elements.
    std::sort(v.begin(), v.end());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(v[i], i);
}

TEST(Random, ShuffleOfALongListUsesWideDraws)
{
    std::vector<int> v(70000);
    std::iota(v.begin(), v.end(), 0);
    KxUtils::SRand(7);
    KxUtils::Random_Shuffle(v);
    // Positions beyond 32767 must be reachable by the swap partners.
    const auto moved_far = std::count_if(v.begin(), v.begin() + 1000, [](int x) { return x > 40000; });
    // With 70000 elements, a value above 40000 in the first thousand slots shows that swap
    // partners past 32767 were reached.
    EXPECT_GT(moved_far, 0);
    std::sort(v.begin(), v.end());
    // No adjacent duplicates after sorting: the long shuffle is still a permutation.
    EXPECT_TRUE(std::adjacent_find(v.begin(), v.end()) == v.end());
}

} // namespace
