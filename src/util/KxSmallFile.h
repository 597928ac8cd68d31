#pragma once
// Reading files given by a user: why one cannot be read, in words a user acts on, and
// reading a small text file (a view file, an animation description) whole, with a bound on
// its size, so that a huge file, a device or a pipe given in its place is refused instead
// of read into memory.
#include <string>

#include "util/KxCStatus.h"

namespace OrvaneImage {

/// "" when file is a regular file that can be opened for reading; else why not: "no such
/// file", "is a folder", "permission denied", "too many symbolic links" or the system's words.
std::string File_Problem(const std::string& file);

/// The content of file, at most kMax_Small_File_Bytes, into text; a failure (an input's)
/// gives File_Problem's reason, "cannot be read" or "is larger than N bytes".
KxCStatus Read_Small_File(const std::string& file, std::string& text);

} // namespace OrvaneImage
