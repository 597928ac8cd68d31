#pragma once
// Where the command line puts the camouflage meter's report: the table on the
// standard output, the JSON into a file or in the table's place.
#include <string>

#include "orvane/orvane.h"

namespace KxCli {

class KxCCommand;

/// Prints the report's table, or its JSON instead when json_file is "-", and writes the JSON
/// to any other json_file given, whole or not at all. Exit_Ok, or command's failure when the
/// file cannot be written.
int Show_Meter_Report(const KxCCommand& command, const orvane::Report& report, const std::string& json_file);

} // namespace KxCli
