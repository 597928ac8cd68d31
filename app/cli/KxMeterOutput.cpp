#include "KxMeterOutput.h"

#include <iostream>

#include "KxCCommand.h"
#include "KxCliCommon.h"
#include "meter/KxMeterText.h"
#include "output/KxTextFiles.h"

namespace KxCli {

int Show_Meter_Report(const KxCCommand& command, const OrvaneImage::KxCMeterReport& report,
                      const std::string& json_file)
{
    if (json_file == "-") {
        std::cout << OrvaneImage::Meter_Json(report) << std::flush;
        return Exit_Ok;
    }
    std::cout << OrvaneImage::Meter_Table(report) << std::flush;
    if (json_file.empty()) return Exit_Ok;
    if (const KxCStatus written = OrvaneImage::Write_Text_File(json_file, OrvaneImage::Meter_Json(report)); !written)
        return command.Fail(written.Reason(), Exit_Failure);
    return Exit_Ok;
}

} // namespace KxCli
