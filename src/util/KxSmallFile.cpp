#include "util/KxSmallFile.h"

#include <fstream>

#include "util/KxLimits.h"

namespace OrvaneImage {

bool Read_Small_File(const std::string& file, std::string& text, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    // One byte past the limit tells a file at the limit from a larger one.
    std::string content(kMax_Small_File_Bytes + 1, '\0');
    if (in) in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (!in && !in.eof()) {
        error = "cannot be read";
        return false;
    }
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMax_Small_File_Bytes) {
        error = "is larger than " + std::to_string(kMax_Small_File_Bytes) + " bytes";
        return false;
    }
    text = std::move(content);
    return true;
}

} // namespace OrvaneImage
