/*
 * Trims, splits and range-checks comma-separated number text, and writes bounds as readable text.
 */
#include "params/KxParamText.h"

namespace OrvaneImage {

std::string_view Trim_Blanks(std::string_view text)
{
    constexpr const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    // Empty or all-blank text gives an empty view.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    // " 1.5 " gives first 1 and last 3, so the result is "1.5".
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Split_Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = text.find(',');
        // Every comma yields a field, so "1,,2" gives three fields with an empty middle one, and
        // "" gives one empty field.
        fields.push_back(Trim_Blanks(text.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

bool Numbers_Within(std::string_view text, double lowest, double highest)
{
    for (std::string_view field : Split_Fields(text)) {
        double v = 0.0;
        // An empty field fails Parse_Number, so both "1,,2" and "" are rejected. Both bounds are
        // inclusive.
        if (!Parse_Number(field, v) || v < lowest || v > highest) return false;
    }
    return true;
}

std::string Bounds_Text(double lowest, double highest)
{
    // NaN and the infinities both count as no bound.
    const bool low = std::isfinite(lowest), high = std::isfinite(highest);
    if (low && high) return Format_Number(lowest) + " .. " + Format_Number(highest);
    if (low) return "at least " + Format_Number(lowest);
    if (high) return "at most " + Format_Number(highest);
    return "";
}

} // namespace OrvaneImage
