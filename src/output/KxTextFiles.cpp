/*
 * Saves a report by copying the text's bytes into a buffer for Write_Whole_File, and turns its
 * error message into a failed step.
 */
#include "output/KxTextFiles.h"

#include <vector>

#include "output/KxCTempFile.h"

namespace OrvaneImage {

KxCStatus Write_Text_File(const std::string& path, const std::string& text)
{
    std::string error;
    if (Write_Whole_File(path, std::vector<unsigned char>(text.begin(), text.end()), error)) return {};
    return KxCStatus::Step(error);
}

} // namespace OrvaneImage
