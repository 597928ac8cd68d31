#pragma once
// Reading a small text file (a view file, an animation description) whole, with a bound on
// its size, so that a huge file, a device or a pipe given in its place is refused instead
// of read into memory.
#include <string>

namespace OrvaneImage {

/// The content of file, at most kMax_Small_File_Bytes; false with error "cannot be read"
/// (missing, a folder, unreadable) or "is larger than N bytes".
bool Read_Small_File(const std::string& file, std::string& text, std::string& error);

} // namespace OrvaneImage
