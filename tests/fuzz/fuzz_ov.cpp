// An animation description file, read and turned into its keyframe list.
#include <cstdint>

#include "fuzz_support.h"
#include "pipeline/driver/KxOVFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OrvaneImage::KxCOVFile ov;
    if (OrvaneImage::Read_OV_File(orvane_fuzz::Input_File(data, size, ".ov"), ov))
        OrvaneImage::OV_Keyframes(ov, orvane_fuzz::Scratch_Folder());
    return 0;
}
