#include "output/KxTextFiles.h"

#include <vector>

#include "output/KxCTempFile.h"

namespace OrvaneImage {

bool Write_Text_File(const std::string& path, const std::string& text, std::string& error)
{
    KxCTempFile temp;
    return temp.Create(path, "", error) && temp.Write_All(std::vector<unsigned char>(text.begin(), text.end()), error) &&
           temp.Move_Over_Target(error);
}

} // namespace OrvaneImage
