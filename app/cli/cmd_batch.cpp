// orvane batch: a set of pictures from a manifest, each with its mask, a JSON sidecar saying how
// it was made and what the meter finds, and an index of them all; in worker processes, each
// with one GL context and each model it meets loaded once.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "KxCBatchManifest.h"
#include "KxCCommand.h"
#include "KxCConsoleProgress.h"
#include "KxCWorkerPool.h"
#include "KxCliCommon.h"

namespace KxCli {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// This is the upper bound of -j, used both in its check and in its help text.
constexpr int kMax_Workers = 64;

/// The files of a row in the output folder.
struct KxCRowFiles {
    fs::path Picture, Mask, Sidecar;
};

KxCRowFiles Files_Of(const fs::path& folder, const KxCBatchRow& row)
{
    // The names come only from row.Name, so two rows with the same name would share files.
    return {folder / (row.Name + ".png"), folder / (row.Name + "_mask.png"), folder / (row.Name + ".json")};
}

/// True when the row's files are all there: written whole or not at all, the sidecar last.
bool Already_Made(const KxCRowFiles& files)
{
    // Any error counts as missing, and the row is made again. The sidecar is tested first, because
    // it is the last file a row writes.
    std::error_code error;
    return fs::exists(files.Sidecar, error) && fs::exists(files.Picture, error) && fs::exists(files.Mask, error);
}

json Pose_Json(const orvane::Pose& pose)
{
    return {{"eye", pose.eye},           {"center", pose.center},
            {"up", pose.up},             {"fov", pose.fov},
            {"zoom", pose.zoom},         {"rotation", pose.rotation},
            {"translation", pose.translation}, {"view_file", pose.view_file}};
}

/// The row's sidecar: what it was made from, how and what came of it.
json Sidecar(const KxCBatchRow& row, const KxCRowFiles& files, const orvane::Picture& picture, double load_seconds,
             double seconds)
{
    // Only parameters whose object flag is false go into the sidecar, keyed by their dotted path.
    json parameters = json::object();
    for (const orvane::Parameter& p : picture.parameters)
        if (!p.object) parameters[p.path] = p.value;
    json meter;
    // The meter stays JSON null when the report's status is not ok, for instance under --no-score.
    if (picture.report.status) meter = json::parse(picture.report.json());
    const orvane::Times& t = picture.times;
    const orvane::Counts& n = picture.counts;
    return {
        {"row", row.Number},
        {"line", row.Line},
        {"name", row.Name},
        {"inputs",
         {{"model", row.Model},
          {"view", row.View_Text},
          {"difficulty", orvane::name(row.Options.difficulty)},
          {"size", {row.View.width, row.View.height}},
          {"seed", row.Options.seed},
          {"classic", row.Options.classic},
          {"set", row.Settings}}},
        {"files",
         {{"picture", files.Picture.filename().string()},
          {"mask", files.Mask.filename().string()}}},
        {"seed", picture.seed},
        {"camera", Pose_Json(picture.camera)},
        {"light", Pose_Json(picture.light)},
        {"parameters", parameters},
        {"meter", meter},
        {"counts",
         {{"splats", n.splats}, {"splat_grids", n.splat_grids}, {"windows", n.windows}, {"stamps", n.stamps},
          {"object_pixels", n.object_pixels}}},
        {"times",
         {{"load", load_seconds}, {"sample", t.sample}, {"parameterize", t.parameterize}, {"analyze", t.analyze},
          {"stamp", t.stamp}, {"generation", t.total}, {"row", seconds}}},
    };
}

/// The log of a worker's context: its warnings, kept for the row that gave them.
struct KxCRowLog : orvane::Listener {
    std::vector<std::string> Warnings;
    // Only warnings are kept, and Make clears them before each row, so each answer carries just
    // that row's warnings.
    void log(orvane::LogKind kind, const std::string& line) override
    {
        if (kind == orvane::LogKind::Warning) Warnings.push_back(line);
    }
};

/// What a worker process keeps between its rows: one context and the models it loaded.
class KxCBatchWorker {
public:
    // rows is held by reference. The worker is built in the parent before the fork, so each worker
    // process works on its own copy of the rows and of this object.
    KxCBatchWorker(const std::vector<KxCBatchRow>& rows, fs::path folder, bool score)
        : m_Rows(rows), m_Folder(std::move(folder)), m_Score(score)
    {
    }

    /// Makes row job and writes its files; the answer as one line of JSON.
    std::string Make(int job);

private:
    std::string Make_Row(const KxCBatchRow& row, double& load_seconds);

    const std::vector<KxCBatchRow>& m_Rows;
    fs::path m_Folder;
    bool m_Score;
    KxCRowLog m_Log;
    std::unique_ptr<orvane::Context> mp_Context;
    std::map<std::string, orvane::Model> m_Models;
};

// The answer is one line, such as {"ok":true,"reason":"","warnings":[],"seconds":1.2}, which
// KxCBatchCommand::Ended parses back.
std::string KxCBatchWorker::Make(int job)
{
    const auto start = std::chrono::steady_clock::now();
    m_Log.Warnings.clear();
    double load_seconds = 0;
    // job indexes m_Rows directly; Pick only hands out indices taken from the queue built over
    // m_Rows.
    const std::string why = Make_Row(m_Rows[static_cast<std::size_t>(job)], load_seconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return json{{"ok", why.empty()}, {"reason", why}, {"warnings", m_Log.Warnings}, {"seconds", seconds}}.dump();
}

// "" when the row's files are written, else why not.
std::string KxCBatchWorker::Make_Row(const KxCBatchRow& row, double& load_seconds)
{
    // The row's own time includes any model load, so "row" in the sidecar can exceed "generation".
    const auto start = std::chrono::steady_clock::now();
    // A row the manifest already found faulty fails before any context is opened.
    if (!row.Problem.empty()) return row.Problem;
    // The context is made lazily at the first real row, inside the worker process, so each worker
    // has its own.
    if (!mp_Context) mp_Context = std::make_unique<orvane::Context>(orvane::ContextOptions{&m_Log, ""});
    if (!mp_Context->status()) return mp_Context->status().reason();
    auto known = m_Models.find(row.Model_Key());
    if (known == m_Models.end()) {
        // A load is stored even when it fails, so later rows of the same key get the same reason
        // without another attempt.
        known = m_Models.emplace(row.Model_Key(), orvane::load(*mp_Context, row.Model_Path, row.Load)).first;
        // Only the row that triggers a load records its seconds; rows that reuse the model report
        // 0.
        load_seconds = known->second.info().seconds;
    }
    const orvane::Model& model = known->second;
    if (!model.status()) return model.status().reason();
    orvane::Options options = row.Options;
    // The command's --no-score choice overrides any score setting the row's options carry.
    options.score = m_Score;
    const orvane::Picture picture = orvane::generate(model, row.View, options);
    if (!picture.status) return picture.status.reason();
    const KxCRowFiles files = Files_Of(m_Folder, row);
    if (const orvane::Status saved = orvane::save(picture, files.Picture.string()); !saved) return saved.reason();
    // The picture, then the mask, then the sidecar: the sidecar is written last because
    // Already_Made relies on it to mark a finished row.
    if (const orvane::Status saved = orvane::save(picture.mask, files.Mask.string()); !saved) return saved.reason();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const json sidecar = Sidecar(row, files, picture, load_seconds, seconds);
    if (const orvane::Status saved = orvane::write_text_file(files.Sidecar.string(), sidecar.dump(2) + "\n"); !saved)
        return saved.reason();
    return "";
}

/// How a row ended.
struct KxCRowEnd {
    // Pending is the starting state. Run sets Already for finished rows, and Ended sets Made or
    // Failed.
    enum class Kind { Pending, Made, Already, Failed } State = Kind::Pending;
    std::string Reason;
};

/// A CSV field, quoted when it must be.
std::string Csv(const std::string& text)
{
    // A field is quoted only when it holds a comma, a quote or a line end.
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // Inner quotes are doubled, so a"b,c becomes "a""b,c".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Csv(const json& value)
{
    // Null figures, as under --no-score or for failed rows, become empty cells.
    if (value.is_null()) return "";
    if (value.is_number_float()) {
        char text[32];
        // Floats are cut to four decimals, for example 2.71828 becomes 2.7183. Integers and
        // booleans come out through dump, as 12 or true.
        std::snprintf(text, sizeof text, "%.4f", value.get<double>());
        return text;
    }
    return value.is_string() ? Csv(value.get<std::string>()) : value.dump();
}

class KxCBatchCommand : public KxCCommand {
public:
    explicit KxCBatchCommand(CLI::App& app);
    int Run() override;

private:
    int Pick(int worker);
    void Ended(int job, const std::string& answer);
    void Lost(int job, const std::string& why);
    void Show_Progress();
    std::string Index() const;
    std::string Summary() const;

    std::string m_Manifest, m_Out;
    int m_Jobs = 1;
    bool m_No_Score = false;
    std::vector<KxCBatchRow> m_Rows;
    std::vector<KxCRowEnd> m_Ends;
    std::vector<int> m_Queue; // rows still to make, in order
    std::vector<std::set<std::string>> m_Loaded; // the models each worker has loaded
    std::chrono::steady_clock::time_point m_Start;
    int m_To_Make = 0, m_Ended = 0;
};

KxCBatchCommand::KxCBatchCommand(CLI::App& app)
    : KxCCommand(app, "batch", "make a set of pictures from a manifest, with sidecars and an index",
                 "Reads MANIFEST, one picture per row: CSV with a header line, or JSON lines (one object a\n"
                 "line). Columns (keys): model (required; paths are taken from the manifest's folder),\n"
                 "view (front, YAW,PITCH or a .view camera file), difficulty, size (WxH), seed,\n"
                 "set (PATH=VALUE settings separated by ';', or a JSON array), classic, name.\n"
                 "Writes DIR/NAME.png, its object mask DIR/NAME_mask.png and DIR/NAME.json (the inputs,\n"
                 "camera, light, parameters, seed, the meter's figures, the counts and times), then\n"
                 "DIR/index.csv. NAME is NNNN_MODEL unless the row names it. Rows whose files are all\n"
                 "there are skipped, so a batch stopped part way goes on where it stopped; a row that\n"
                 "fails is named and the others go on. Every file is written whole or not at all.\n\n"
                 "Exit status: 0 every picture made, 1 a row failed, 2 usage error, 3 an unreadable\n"
                 "manifest or an output folder that cannot be made.")
{
    Add_Positional("MANIFEST", "the pictures to make: a .csv file with a header line or a .jsonl file", m_Manifest);
    // The -o callback refuses an empty folder name; Run still checks that -o was given at all.
    Add_Value("-o", "DIR", "the folder of the pictures, sidecars and index (made when missing)", "a folder name",
              [this](const std::string& text) {
                  m_Out = text;
                  return !text.empty();
              });
    Add_Value("-j", "N",
              "worker processes, 1 .. " + std::to_string(kMax_Workers) +
                  ", each with its own GL context and its own\nloaded models",
              "a whole number, 1 .. " + std::to_string(kMax_Workers),
              [this](const std::string& text) { return Parse_Whole(text, 1, kMax_Workers, m_Jobs); }, "1");
    Add_Flag("--no-score", "leave out the camouflage meter (its figures in the sidecars are null)",
             [this] { m_No_Score = true; });
}

// It returns -1 when nothing is queued, which tells the pool this worker is finished.
int KxCBatchCommand::Pick(int worker)
{
    if (m_Queue.empty()) return -1;
    // A row of a model the worker has loaded first, so that each loads as few as it can.
    auto chosen = m_Queue.begin();
    // The first queued row whose model this worker has loaded is taken, otherwise the head of the
    // queue. For example, with a queue of rows 3, 4 and 5, where only row 5's model is known to
    // the worker, row 5 goes first.
    for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it)
        if (m_Loaded[static_cast<std::size_t>(worker)].count(m_Rows[static_cast<std::size_t>(*it)].Model_Key())) {
            chosen = it;
            break;
        }
    const int job = *chosen;
    m_Queue.erase(chosen);
    // The model is recorded before the row is made, so the worker's next pick already prefers it.
    m_Loaded[static_cast<std::size_t>(worker)].insert(m_Rows[static_cast<std::size_t>(job)].Model_Key());
    return job;
}

void KxCBatchCommand::Ended(int job, const std::string& answer)
{
    // The parse never throws; a malformed answer comes back discarded and counts as a failure.
    const json a = json::parse(answer, nullptr, false);
    KxCRowEnd& end = m_Ends[static_cast<std::size_t>(job)];
    const KxCBatchRow& row = m_Rows[static_cast<std::size_t>(job)];
    if (!a.is_discarded())
        for (const auto& w : a.value("warnings", json::array())) Console()->Log_Line(orvane::LogKind::Warning, w.get<std::string>());
    if (!a.is_discarded() && a.value("ok", false)) {
        end.State = KxCRowEnd::Kind::Made;
    } else {
        end.State = KxCRowEnd::Kind::Failed;
        end.Reason = a.is_discarded() ? "its worker gave no answer" : a.value("reason", std::string());
        // Fail reports the row right away, and the batch goes on; the exit status is decided later
        // from m_Ends.
        Fail("row " + std::to_string(row.Number) + " (line " + std::to_string(row.Line) + ", " + row.Name +
                 "): " + end.Reason,
             Exit_Failure);
    }
    ++m_Ended;
    Show_Progress();
}

void KxCBatchCommand::Lost(int job, const std::string& why)
{
    // A lost job is turned into a failed answer, so it is counted and reported the same way as
    // one.
    Ended(job, json{{"ok", false}, {"reason", why}}.dump());
}

void KxCBatchCommand::Show_Progress()
{
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
    // For example, 10 rows ended in 20 s give 0.50 pictures/s. With 40 to make, the remaining 30
    // at 2 s each leave 60 s.
    const double rate = spent > 0 ? m_Ended / spent : 0.0;
    const int left = m_Ended > 0 ? static_cast<int>(std::ceil(spent / m_Ended * (m_To_Make - m_Ended))) : 0;
    // The counter is padded to the width of the total, so the line keeps its length as it grows.
    const int digits = static_cast<int>(std::to_string(m_To_Make).size());
    char text[128];
    std::snprintf(text, sizeof text, "Picture %*d/%d %6.2f pictures/s %5d s left", digits, m_Ended, m_To_Make, rate,
                  left);
    // The first call, made before any row ends, sets up the bar; later calls only move it.
    if (m_Ended == 0) Console()->ProgressBar_Init(text, 0, m_To_Make, 0);
    else Console()->ProgressBar_Update(text, m_Ended);
}

int KxCBatchCommand::Run()
{
    if (m_Out.empty()) return Usage_Error("missing -o");
    if (const orvane::Status read = Read_Manifest(m_Manifest, m_Rows); !read) return Fail(read.reason(), Exit_Of(read));
    std::error_code error;
    // The error from create_directories is ignored; whether a folder now exists is what decides.
    fs::create_directories(m_Out, error);
    if (!fs::is_directory(m_Out, error)) return Fail("the folder '" + m_Out + "' cannot be made", Exit_Input);
    m_Ends.resize(m_Rows.size());
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        // Rows already on disk are never queued, so a rerun makes only what is missing.
        if (Already_Made(Files_Of(m_Out, m_Rows[i]))) m_Ends[i].State = KxCRowEnd::Kind::Already;
        else m_Queue.push_back(static_cast<int>(i));
    }
    m_To_Make = static_cast<int>(m_Queue.size());
    // There are never more workers than rows to make, and never fewer than one. For example, -j 8
    // with 3 rows gives 3.
    const int workers = std::min(m_Jobs, std::max(1, m_To_Make));
    m_Loaded.assign(static_cast<std::size_t>(workers), {});
    m_Start = std::chrono::steady_clock::now();
    if (m_To_Make > 0) {
        KxCBatchWorker worker(m_Rows, m_Out, !m_No_Score);
        // The pool's work captures this local worker object; each forked process runs on its own
        // copy of it.
        KxCWorkerPool pool(workers, [&worker](int job) { return worker.Make(job); });
        // This initialises the bar at zero before the first job is handed out.
        Show_Progress();
        std::string why;
        if (!pool.Run([this](int w) { return Pick(w); }, [this](int job, const std::string& a) { Ended(job, a); },
                      [this](int job, const std::string& w) { Lost(job, w); }, why))
            return Fail(why, Exit_Failure);
    }
    // The index is written even when rows failed, so it always lists every row.
    const std::string index = (fs::path(m_Out) / "index.csv").string();
    if (const orvane::Status written = orvane::write_text_file(index, Index()); !written)
        return Fail(written.reason(), Exit_Failure);
    std::cout << Summary() << "; wrote " << index << std::endl;
    // Any failed row makes the exit status 1, after the index and the summary are written.
    for (const KxCRowEnd& end : m_Ends)
        if (end.State == KxCRowEnd::Kind::Failed) return Exit_Failure;
    return Exit_Ok;
}

// The index: one line a row, in manifest order, with its files, inputs, figures and time.
std::string KxCBatchCommand::Index() const
{
    std::string text = "row,line,name,status,picture,mask,sidecar,model,view,difficulty,size,seed,classic,set,"
                       "score,adversary,halo,shape_z,seconds,reason\n";
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const KxCBatchRow& row = m_Rows[i];
        const KxCRowEnd& end = m_Ends[i];
        const KxCRowFiles files = Files_Of(m_Out, row);
        json sidecar;
        if (end.State != KxCRowEnd::Kind::Failed) {
            std::ifstream in(files.Sidecar);
            // Made and already-made rows take their figures from the sidecar on disk. An
            // unreadable one leaves them empty.
            sidecar = json::parse(in, nullptr, false);
            if (sidecar.is_discarded()) sidecar = json();
        }
        const json meter = sidecar.is_object() ? sidecar.value("meter", json()) : json();
        const auto figure = [&meter](const char* group, const char* key) {
            // A figure is empty unless the meter holds that group as an object.
            return meter.is_object() && meter.contains(group) && meter[group].is_object() ? meter[group].value(key, json())
                                                                                         : json();
        };
        std::string settings;
        for (const std::string& s : row.Settings) settings += (settings.empty() ? "" : ";") + s;
        const bool made = end.State != KxCRowEnd::Kind::Failed;
        // A row that is not failed shows its file names; a failed one shows three empty cells
        // instead.
        const char* status = end.State == KxCRowEnd::Kind::Made ? "made" : made ? "already made" : "failed";
        text += std::to_string(row.Number) + "," + std::to_string(row.Line) + "," + Csv(row.Name) + "," + status + "," +
                (made ? Csv(files.Picture.filename().string()) + "," + Csv(files.Mask.filename().string()) + "," +
                            Csv(files.Sidecar.filename().string())
                      : std::string(",,")) +
                "," + Csv(row.Model) + "," + Csv(row.View_Text) + "," + orvane::name(row.Options.difficulty) + "," +
                std::to_string(row.View.width) + "x" + std::to_string(row.View.height) + "," +
                std::to_string(row.Options.seed) + "," + (row.Options.classic ? "true" : "false") + "," + Csv(settings) +
                "," + Csv(figure("local", "score")) + "," + Csv(figure("local", "adversary")) + "," +
                Csv(figure("halo", "halo")) + "," + Csv(figure("shape", "z")) + "," +
                Csv(sidecar.is_object() ? sidecar["times"].value("row", json()) : json()) + "," + Csv(end.Reason) + "\n";
    }
    return text;
}

// "Pictures made: 38 of 40 (2 already there), failed: 2; 1.90 pictures/s".
std::string KxCBatchCommand::Summary() const
{
    int made = 0, already = 0, failed = 0;
    for (const KxCRowEnd& end : m_Ends) {
        // Each state adds 1 to its own counter, since a bool converts to 0 or 1.
        made += end.State == KxCRowEnd::Kind::Made;
        already += end.State == KxCRowEnd::Kind::Already;
        failed += end.State == KxCRowEnd::Kind::Failed;
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
    char rate[64];
    // The rate counts only pictures made in this run, not those already there.
    std::snprintf(rate, sizeof rate, "%.2f pictures/s", spent > 0 ? made / spent : 0.0);
    // The total is every manifest row, including those already made.
    return "Pictures made: " + std::to_string(made) + " of " + std::to_string(m_Rows.size()) +
           (already ? " (" + std::to_string(already) + " already there)" : "") +
           ", failed: " + (failed ? std::to_string(failed) : "none") + "; " + rate;
}

} // namespace

std::unique_ptr<KxCCommand> Add_Batch_Command(CLI::App& app)
{
    // The command's options are declared on app as its constructor runs.
    return std::make_unique<KxCBatchCommand>(app);
}

} // namespace KxCli
