#pragma once
// Saving a text (a report) as a file, whole or not at all.
#include <string>

#include "util/KxCStatus.h"

namespace OrvaneImage {

/// Writes text to path, replacing the file whole: on any failure it is left as it was,
/// nothing else is left behind, and the failure says why, naming the path.
KxCStatus Write_Text_File(const std::string& path, const std::string& text);

} // namespace OrvaneImage
