#pragma once
// The manifest of a batch: one picture per row, as CSV with a header line or
// as JSON lines. A row names its model and may give its view (front, an orbit
// "YAW,PITCH" or a camera file), difficulty, size, seed, settings, composition
// and name. Paths are taken from the manifest's folder.
#include <string>
#include <vector>

#include "orvane/orvane.h"

namespace KxCli {

/// One picture of a batch.
struct KxCBatchRow {
    int Number = 0;           ///< 1, 2, ... in manifest order
    int Line = 0;             ///< the manifest's line it stands on
    std::string Name;         ///< the pictures' name without extension: NNNN_MODEL unless given
    std::string Model;        ///< as given, and as found from the manifest's folder
    std::string Model_Path;
    std::string View_Text = "front";
    std::vector<std::string> Settings;
    orvane::LoadOptions Load;
    orvane::View View;
    orvane::Options Options;
    /// Why the row cannot be made as it stands ("size '64': expected WxH"); "" when it can.
    std::string Problem;

    /// The model's key among those a worker keeps loaded: its path and its load options.
    std::string Model_Key() const;
};

/// Reads the manifest file. A failure says why it cannot be read or is no manifest (a line
/// that is no JSON object, a CSV without a header naming a model column, an unknown column,
/// two rows of one name); a row's bad value is not one: the row keeps it as its Problem.
orvane::Status Read_Manifest(const std::string& file, std::vector<KxCBatchRow>& rows);

} // namespace KxCli
