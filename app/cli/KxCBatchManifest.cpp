/*
 * Reads a batch manifest into rows, one row per kept line. Read_Manifest keeps the lines that are
 * not blank and do not start with '#'. It chooses JSON lines or CSV from the extension or from the
 * first kept line. It then turns each line into a map of column to text, plus a list of settings,
 * using either Json_Fields or Split_Csv against the header. Fill_Row converts that text into the
 * row's model path, view, options and load settings, keeping only the first bad value as the row's
 * Problem. Name_Rows then gives each unnamed row a numbered name and refuses the manifest when two
 * rows share a name.
 */
#include "KxCBatchManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "KxCCommand.h"
#include "KxCViewCommand.h"

namespace KxCli {

namespace {

namespace fs = std::filesystem;
using Fields = std::map<std::string, std::string>;

// The only column names and JSON keys accepted; both readers refuse anything else, and their
// refusal messages spell the same eight names out by hand, so a new column needs the set and both
// messages changed.
const std::set<std::string> kColumns = {"model", "view", "difficulty", "size", "seed", "set", "classic", "name"};

std::string Trimmed(const std::string& text)
{
    // Only spaces, tabs and carriage returns are stripped, so a CRLF file's lines lose their '\r';
    // an all-blank text gives "" because first is npos.
    const auto first = text.find_first_not_of(" \t\r"), last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::string Lower(std::string text)
{
    // The byte goes through unsigned char because std::tolower on a negative char other than EOF
    // is undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// The fields of one CSV line: commas between, double quotes around a field that holds commas
/// or quotes (a quote inside doubled). False for a quote left open.
bool Split_Csv(const std::string& line, std::vector<std::string>& fields)
{
    // Starts with one empty field, so an empty line yields one empty field and "a," yields "a" and
    // "".
    fields.assign(1, "");
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote adds one quote and skips the second: "say ""hi"""
            // gives say "hi".
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += line[++i];
            else if (c == '"') quoted = false;
            else fields.back() += c;
        } else if (c == '"') {
            // A quote opens quoting wherever it stands, also in the middle of a field, and adds no
            // character itself.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Trimming comes after unquoting, so blanks inside quotes at a field's ends are dropped too: "
    // a " quoted gives a.
    for (std::string& f : fields) f = Trimmed(f);
    // Each line is split alone, so a quoted field cannot go on to the next line; a line ending
    // inside quotes is refused.
    return !quoted;
}

/// "a;b;c" as its settings, blanks around each taken away.
std::vector<std::string> Split_Settings(const std::string& text)
{
    std::vector<std::string> settings;
    std::stringstream in(text);
    std::string one;
    // Blank pieces are skipped, so "a;;b;" gives a and b.
    while (std::getline(in, one, ';'))
        if (!Trimmed(one).empty()) settings.push_back(Trimmed(one));
    return settings;
}

/// A JSON value as the text a CSV field would hold.
std::string Text_Of(const std::string& key, const nlohmann::json& value)
{
    // Strings are taken as they stand, without the quotes dump would add.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Integers print without a decimal point; other numbers use their JSON text, so 1.5 stays 1.5.
    if (value.is_number_integer() || value.is_number_unsigned()) return std::to_string(value.get<long long>());
    if (value.is_number()) return value.dump();
    // Only the size key reads a two-element array as WxH: [640, 480] gives 640x480; the recursive
    // calls pass an empty key so nested values never get this treatment.
    if (key == "size" && value.is_array() && value.size() == 2) return Text_Of("", value[0]) + "x" + Text_Of("", value[1]);
    // A view object gives its camera file when it has one, else YAW,PITCH with 0 for a missing
    // angle: {"yaw": 30} gives 30,0, which Fill_Row then reads as an orbit.
    if (key == "view" && value.is_object()) {
        if (value.contains("camera")) return Text_Of("", value["camera"]);
        return Text_Of("", value.value("yaw", nlohmann::json(0))) + "," + Text_Of("", value.value("pitch", nlohmann::json(0)));
    }
    // Anything else, such as an array under another key, falls back to its compact JSON text.
    return value.dump();
}

/// The fields of a JSON line; false with why for a line that is no object or has an unknown key.
bool Json_Fields(const std::string& line, Fields& fields, std::vector<std::string>& settings, std::string& why)
{
    // Parsed without exceptions: malformed JSON comes back as a discarded value, so the line is
    // refused with a message rather than thrown.
    const nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
    if (row.is_discarded() || !row.is_object()) {
        why = "is no JSON object";
        return false;
    }
    // The first unknown key ends the line; fields taken before it are left behind, but the caller
    // then refuses the whole manifest.
    for (const auto& [key, value] : row.items()) {
        if (!kColumns.count(key)) {
            why = "has an unknown key '" + key + "' (known: model, view, difficulty, size, seed, set, classic, name)";
            return false;
        }
        // An array under set adds each element whole, so an element holding ';' stays one setting;
        // a string under set is split at ';' instead and replaces what was gathered.
        if (key == "set" && value.is_array()) {
            for (const auto& s : value) settings.push_back(Text_Of("", s));
            continue;
        }
        if (key == "set") settings = Split_Settings(Text_Of(key, value));
        else fields[key] = Text_Of(key, value);
    }
    return true;
}

/// The row's values from its fields; a value that cannot be read becomes the row's problem.
void Fill_Row(const Fields& fields, std::vector<std::string> settings, const fs::path& folder, KxCBatchRow& row)
{
    // A column the line did not give reads as "", which each check below treats as not given.
    const auto field = [&fields](const char* key) {
        const auto f = fields.find(key);
        return f == fields.end() ? std::string() : f->second;
    };
    // Only the first problem is kept; later checks still run and still fill the row's values.
    const auto problem = [&row](const std::string& why) {
        if (row.Problem.empty()) row.Problem = why;
    };
    row.Model = field("model");
    if (row.Model.empty()) problem("no model");
    // The model is found from the manifest's folder; with no model this is just the folder, but
    // the row already carries its problem.
    row.Model_Path = (folder / row.Model).lexically_normal().string();
    if (!field("view").empty()) row.View_Text = field("view");
    // View_Text stays "front" unless the line gave a view, and front leaves row.View untouched.
    if (const std::string& v = row.View_Text; v != "front") {
        double yaw = 0, pitch = 0;
        char comma = 0, extra = 0;
        // Exactly three conversions with a comma between means YAW,PITCH and nothing after:
        // "30,-15" sets yaw 30 and pitch -15, while "30,-15x" converts four and falls through to
        // the .view test.
        if (std::sscanf(v.c_str(), "%lf%c%lf%c", &yaw, &comma, &pitch, &extra) == 3 && comma == ',') {
            row.View.yaw = yaw;
            row.View.pitch = pitch;
        } else if (fs::path(v).extension() == ".view") {
            // A .view camera file is resolved from the manifest's folder like the model; any other
            // text becomes the row's problem.
            row.View.camera = (folder / v).lexically_normal().string();
        } else {
            problem("view '" + v + "': expected front, YAW,PITCH or a .view file");
        }
    }
    // Empty fields are skipped, so the options keep their defaults for columns the line left
    // blank.
    if (const std::string d = field("difficulty"); !d.empty() && !orvane::parse(d, row.Options.difficulty))
        problem("difficulty '" + d + "': expected easy, medium or hard");
    if (const std::string s = field("size"); !s.empty() && !Parse_Size(s, row.View.width, row.View.height))
        problem("size '" + s + "': expected WxH, each side " + std::to_string(orvane::limits().min_view_side) + " .. " +
                std::to_string(orvane::limits().max_view_side));
    if (const std::string s = field("seed"); !s.empty()) {
        int seed = 0;
        // Read through Parse_Whole's int overload, so a seed above max_seed or below zero is
        // refused instead of wrapping.
        if (Parse_Whole(s, 0, orvane::limits().max_seed, seed)) row.Options.seed = static_cast<unsigned int>(seed);
        else problem("seed '" + s + "': expected a whole number, 0 .. " + std::to_string(orvane::limits().max_seed));
    }
    // Compared in lower case, so TRUE, Yes and 1 are all accepted; false, 0 or no leave classic at
    // its default.
    if (const std::string c = Lower(field("classic")); !c.empty()) {
        if (c == "true" || c == "1" || c == "yes") row.Options.classic = true;
        else if (c != "false" && c != "0" && c != "no") problem("classic '" + c + "': expected true or false");
    }
    // The whole view is checked only while no problem was found, so this reason never hides an
    // earlier, more specific one.
    if (const std::string& v = row.View_Text; row.Problem.empty() && !orvane::check(row.View))
        problem("view '" + v + "': " + orvane::check(row.View).reason());
    row.Settings = std::move(settings);
    // Each setting is checked alone through orvane::parameters and is kept even when refused;
    // settings starting IOProp. or AIOProp. go to the load options, and so into Model_Key, the
    // rest to the picture's options.
    for (const std::string& s : row.Settings) {
        orvane::Options one;
        one.settings = {s};
        if (const orvane::Parameters p = orvane::parameters(one); !p.status) problem(p.status.reason());
        const bool load = s.rfind("IOProp.", 0) == 0 || s.rfind("AIOProp.", 0) == 0;
        (load ? row.Load.settings : row.Options.settings).push_back(s);
    }
    row.Name = field("name");
    // A name holding '/' or equal to . or .. is refused, so it stays a single path component.
    if (row.Name.find('/') != std::string::npos || row.Name == "." || row.Name == "..")
        problem("name '" + row.Name + "': not a file name");
}

/// Names the rows without one NNNN_MODEL (NNNN their number) and refuses two rows of one name.
orvane::Status Name_Rows(std::vector<KxCBatchRow>& rows, const std::string& manifest)
{
    // At least four digits, more when the row count has more: 12 rows give 0003_chair for row 3 of
    // chair.obj, and 12345 rows give 00003_chair.
    const int digits = std::max(4, static_cast<int>(std::to_string(rows.size()).size()));
    std::map<std::string, int> lines;
    for (KxCBatchRow& row : rows) {
        if (row.Name.empty()) {
            char number[16];
            std::snprintf(number, sizeof number, "%0*d", digits, row.Number);
            // The stem drops the model's folders and extension: models/chair.obj gives chair.
            row.Name = std::string(number) + "_" + fs::path(row.Model).stem().string();
        }
        // Given and made names share one map, so a given name can clash with a made one; the first
        // clash ends the naming and quotes both manifest lines.
        const auto [at, fresh] = lines.emplace(row.Name, row.Line);
        if (!fresh)
            return {orvane::Code::Input, manifest + ": lines " + std::to_string(at->second) + " and " +
                                             std::to_string(row.Line) + " both make '" + row.Name + "'"};
    }
    return {};
}

} // namespace

std::string KxCBatchRow::Model_Key() const
{
    // Rows that share path, resolution, up axis and the same load settings in the same order share
    // a key; View and Options do not enter it.
    std::string key = Model_Path + "\n" + Load.resolution + "\n" + Load.up;
    for (const std::string& s : Load.settings) key += "\n" + s;
    return key;
}

orvane::Status Read_Manifest(const std::string& file, std::vector<KxCBatchRow>& rows)
{
    rows.clear();
    // Messages about single lines use the bare file name; messages about the file as a whole use
    // the path as given.
    const std::string name = fs::path(file).filename().string();
    std::error_code error;
    // The error_code overloads keep a filesystem error from throwing; on such an error exists
    // reports false.
    if (!fs::exists(file, error)) return {orvane::Code::Input, "cannot read manifest '" + file + "': no such file"};
    if (!fs::is_regular_file(file, error)) return {orvane::Code::Input, "cannot read manifest '" + file + "': no regular file"};
    std::ifstream in(file);
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    // number counts every physical line, skipped ones included, so messages point at the real line
    // in the file.
    for (int number = 1; std::getline(in, line); ++number)
        if (const std::string t = Trimmed(line); !t.empty() && t[0] != '#') lines.emplace_back(number, t);
    // Only a stream error fails here; stopping at end of file is normal.
    if (in.bad()) return {orvane::Code::Input, "cannot read manifest '" + file + "'"};
    const std::string ext = Lower(fs::path(file).extension().string());
    // A JSON extension or .csv decides the format; any other file is JSON when its first kept line
    // starts with '{'.
    const bool json = ext == ".jsonl" || ext == ".ndjson" || ext == ".json" ||
                      (ext != ".csv" && !lines.empty() && lines.front().second[0] == '{');
    const fs::path folder = fs::path(file).parent_path();
    const auto refuse = [&](int number, const std::string& why) {
        return orvane::Status(orvane::Code::Input, name + ": line " + std::to_string(number) + " " + why);
    };
    std::vector<std::string> header;
    for (const auto& [number, text] : lines) {
        Fields fields;
        std::vector<std::string> settings;
        std::string why;
        if (json) {
            if (!Json_Fields(text, fields, settings, why)) return refuse(number, why);
        } else {
            std::vector<std::string> values;
            if (!Split_Csv(text, values)) return refuse(number, "leaves a quote open");
            // The first kept CSV line is the header; its names are lowered, so Model and MODEL
            // both mean model.
            if (header.empty()) {
                for (std::string& v : values) v = Lower(v);
                for (const std::string& column : values)
                    if (!kColumns.count(column))
                        return refuse(number, "names an unknown column '" + column +
                                                  "' (known: model, view, difficulty, size, seed, set, classic, name)");
                if (std::find(values.begin(), values.end(), "model") == values.end())
                    return refuse(number, "is a header without a model column");
                header = values;
                continue;
            }
            // A row may have fewer fields than the header; the columns past its end are simply not
            // given.
            if (values.size() > header.size()) return refuse(number, "has more fields than the header");
            for (std::size_t i = 0; i < values.size(); ++i)
                if (header[i] == "set") settings = Split_Settings(values[i]);
                else fields[header[i]] = values[i];
        }
        KxCBatchRow row;
        // Number counts rows only, skipping the header and comments, while Line keeps the file's
        // own line number.
        row.Number = static_cast<int>(rows.size()) + 1;
        row.Line = number;
        Fill_Row(fields, std::move(settings), folder, row);
        rows.push_back(std::move(row));
    }
    // A manifest of only a header, comments or blank lines is refused.
    if (rows.empty()) return {orvane::Code::Input, "manifest '" + file + "' names no picture"};
    return Name_Rows(rows, name);
}

} // namespace KxCli
