/*
 * Shows a meter report in one of three ways: JSON alone on stdout for "-", the table alone when no
 * file is given, or the table plus a JSON file.
 */
#include "KxMeterOutput.h"

#include <iostream>

#include "KxCCommand.h"
#include "KxCliCommon.h"

namespace KxCli {

int Show_Meter_Report(const KxCCommand& command, const orvane::Report& report, const std::string& json_file)
{
    // With "-" the JSON replaces the table and no file is written, so stdout stays parseable.
    if (json_file == "-") {
        std::cout << report.json() << std::flush;
        return Exit_Ok;
    }
    std::cout << report.table() << std::flush;
    if (json_file.empty()) return Exit_Ok;
    // The table is already printed when the file write fails, so the failure only changes the exit
    // status.
    if (const orvane::Status written = orvane::write_text_file(json_file, report.json()); !written)
        return command.Fail(written.reason(), Exit_Failure);
    return Exit_Ok;
}

} // namespace KxCli
