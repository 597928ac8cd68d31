#include "pipeline/driver/KxOVFile.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "util/KxSmallFile.h"

namespace OrvaneImage {

namespace {

constexpr int kLines = 6;
const char* const kLine_Names[kLines] = {"base name", "first keyframe", "last keyframe", "gap",
                                         "interpolated frames", "camera file"};

// A line of blanks only comes back empty, which the reader then reports as a missing line.
std::string Trimmed(const std::string& text)
{
    // Blanks and the carriage returns of a file written on Windows.
    const char* blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool Parse_Int(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    // Only text consumed to its end passes: "12x" and "1.5" fail, "-3" passes, a leading "+"
    // fails, and a value beyond int's range fails too.
    return r.ec == std::errc() && r.ptr == end;
}

// Counts the keyframes of the list without building it.
long long Keyframe_Count(const KxCOVFile& ov)
{
    // Example: First 1, Last 10, Gap 2 gives step 3 and span 9, so ceil(9/3) = 3 names below Last
    // (1, 4, 7) plus Last itself makes 4. The long long arithmetic keeps Last - First from
    // overflowing int.
    if (ov.First >= ov.Last) return 1;
    const long long span = static_cast<long long>(ov.Last) - ov.First, step = ov.Gap + 1LL;
    return (span + step - 1) / step + 1;
}

} // namespace

KxCStatus Read_OV_File(const std::string& path, KxCOVFile& ov)
{
    const std::string name = std::filesystem::path(path).filename().string();
    std::string text;
    if (KxCStatus read = Read_Small_File(path, text); !read) return read.Within(name);
    std::istringstream in(text);
    std::string lines[kLines];
    for (int i = 0; i < kLines; ++i) {
        std::getline(in, lines[i]);
        lines[i] = Trimmed(lines[i]);
        // The stream failing means the file has fewer than six lines.
        if (!in || lines[i].empty())
            return KxCStatus::Input(name + ": line " + std::to_string(i + 1) + " (" + kLine_Names[i] + ") is missing");
    }
    auto wrong = [&](int line, const std::string& what) {
        return KxCStatus::Input(name + ": line " + std::to_string(line + 1) + " (" + kLine_Names[line] + "): " + what);
    };
    // The numbers are written straight into ov, so a later failure leaves ov partly filled.
    int* numbers[] = {&ov.First, &ov.Last, &ov.Gap, &ov.Inter_Frames};
    for (int i = 1; i <= 4; ++i)
        if (!Parse_Int(lines[i], *numbers[i - 1])) return wrong(i, "'" + lines[i] + "' is not a whole decimal number");
    ov.Base = lines[0];
    ov.Camera = lines[5];
    if (ov.Gap < 0) return wrong(3, std::to_string(ov.Gap) + " is negative");
    if (ov.Inter_Frames > kMax_Inter_Frames)
        return wrong(4, std::to_string(ov.Inter_Frames) + " is more than " + std::to_string(kMax_Inter_Frames));
    // This check runs after the gap check, so the step is at least 1 and the count is finite.
    if (Keyframe_Count(ov) > kMax_Keyframes)
        return wrong(2, std::to_string(Keyframe_Count(ov)) + " keyframes are more than " + std::to_string(kMax_Keyframes));
    return {};
}

std::vector<std::string> OV_Keyframes(const KxCOVFile& ov, const std::string& folder)
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(Keyframe_Count(ov)));
    // The folder joined once: a description may list a hundred thousand keyframes.
    const std::string prefix = (std::filesystem::path(folder) / ov.Base).string() + "_";
    auto add = [&](long long n) { names.push_back(prefix + std::to_string(n) + ".obj"); };
    // n is a long long, so adding the step near INT_MAX cannot overflow before the comparison with
    // Last.
    for (long long n = ov.First; n < ov.Last; n += ov.Gap + 1LL) add(n);
    add(ov.Last);
    return names;
}

} // namespace OrvaneImage
