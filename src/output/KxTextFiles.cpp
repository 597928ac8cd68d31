#include "output/KxTextFiles.h"

#include <vector>

#include "output/KxCTempFile.h"

namespace OrvaneImage {

bool Write_Text_File(const std::string& path, const std::string& text, std::string& error)
{
    return Write_Whole_File(path, std::vector<unsigned char>(text.begin(), text.end()), error);
}

} // namespace OrvaneImage
