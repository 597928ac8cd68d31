// orvane info: load a model as the still-image open does and describe it.
#include <iomanip>
#include <iostream>
#include <sstream>

#include "KxCCommand.h"
#include "KxCConsoleProgress.h"
#include "KxCliCommon.h"

namespace KxCli {

namespace {

// Implements the "info" subcommand, which loads a model with the resolution, up-axis and --fps
// settings held in m_Load and prints one "label: value" line per fact. Run makes a single
// orvane::inspect call and exits with that status's code on failure. Otherwise it prints counts,
// the working-mesh text, the bounding box and its size, edge statistics, the load time and the
// clips. The helpers share a 13-column left-aligned label layout. Streams switch to fixed notation
// only for a few values and are set back to the default six-digit form afterwards.
void Print_Vec(const char* label, const double v[3])
{
    // The label is padded to 13 columns, so its colon lines up with the lines Run prints.
    std::cout << std::left << std::setw(13) << label << ": " << v[0] << " " << v[1] << " " << v[2] << "\n";
}

class KxCInfoCommand : public KxCCommand {
public:
    explicit KxCInfoCommand(CLI::App& app)
        : KxCCommand(app, "info", "load a model and print its counts, box and edge statistics",
                     "Loads MODEL the way a still image is opened: brought to its working resolution,\n"
                     "centred, scaled so that its largest side is 1, dropped onto the ground plane y = 0.\n"
                     "Prints the mesh as read and the working mesh, its bounding box, edge-length\n"
                     "statistics, the load time and the animations (clips) the file holds.\n\n"
                     "Exit status: 0 success, 2 usage error, 3 the model cannot be read.")
    {
        Add_Positional("MODEL", "the model: OBJ, OFF, PLY, STL, OM, glTF, FBX, Collada, 3DS, MD2,\nMD3 or another type Assimp reads", m_Model);
        Add_Resolution(m_Load);
        Add_Up_Axis(m_Load);
        const int max_fps = orvane::limits().max_fps;
        // The value goes to m_Load.fps, with a range of 1 .. max_fps and a default of "12"; it
        // sets the rate at which clip keyframes are counted.
        Add_Value("--fps", "N", "keyframes per second the clips are counted in, as orvane video\nmakes them (1 .. " + std::to_string(max_fps) + ")",
                  "a whole number, 1 .. " + std::to_string(max_fps),
                  [this, max_fps](const std::string& text) { return Parse_Whole(text, 1, max_fps, m_Load.fps); }, "12");
    }

    int Run() override;

private:
    std::string m_Model;
    orvane::LoadOptions m_Load;
};

/// "  walk       : 1.00 s, 13 keyframes at 12 a second" for each clip.
void Print_Clips(const std::vector<orvane::Clip>& clips, int fps)
{
    // An empty clip list prints "none" rather than 0.
    std::cout << std::setw(13) << "Clips" << ": " << (clips.empty() ? "none" : std::to_string(clips.size())) << "\n";
    for (const orvane::Clip& clip : clips)
        std::cout << "  " << std::setw(11) << clip.name << ": " << std::fixed << std::setprecision(2) << clip.seconds
                  << " s, " << clip.keyframes << " keyframes at " << fps << " a second\n"
                  << std::defaultfloat << std::setprecision(6);
}

/// "simplified from 416,002 vertices and 832,000 faces (edge 0.0023)" and the like.
std::string Working_Text(const orvane::ModelInfo& info)
{
    std::ostringstream out;
    out << info.working;
    // Only the text "as read" skips the before and after figures; any other working description
    // gets the vertex and face counts and both relative edge lengths appended.
    if (info.working != "as read")
        out << " from " << info.vertices_before << " vertices, " << info.faces_before << " faces (relative edge "
            << info.edge_before << ") to relative edge " << info.edge_after;
    return out.str();
}

int KxCInfoCommand::Run()
{
    // Loading and measuring all happen in this one call; its status alone decides between failure
    // and printing.
    const orvane::ModelInfo info = orvane::inspect(m_Model, m_Load, Console());
    if (!info.status) return Fail(info.status.reason(), Exit_Of(info.status));
    // Size per axis is max minus min: a min of (-0.5, 0, -0.2) and a max of (0.5, 0.8, 0.2) give
    // "0.5 0.8 0.4" as 1 0.8 0.4.
    const double size[3] = {info.box_max[0] - info.box_min[0], info.box_max[1] - info.box_min[1],
                            info.box_max[2] - info.box_min[2]};
    std::cout << std::left << std::setw(13) << "Model" << ": " << m_Model << "\n"
              << std::setw(13) << "Vertices" << ": " << info.vertices << "\n"
              << std::setw(13) << "Faces" << ": " << info.faces << "\n"
              << std::setw(13) << "Edges" << ": " << info.edges << "\n"
              << std::setw(13) << "Working mesh" << ": " << Working_Text(info) << "\n";
    Print_Vec("Box min", info.box_min);
    Print_Vec("Box max", info.box_max);
    Print_Vec("Box size", size);
    std::cout << std::setw(13) << "Edge length" << ": min " << info.edge_min << "  avg " << info.edge_avg
              << "  max " << info.edge_max << "\n"
              << std::setw(13) << "Load time" << ": " << std::fixed << std::setprecision(3) << info.seconds << " s\n"
              << std::defaultfloat << std::setprecision(6);
    Print_Clips(info.clips, m_Load.fps);
    return Exit_Ok;
}

} // namespace

std::unique_ptr<KxCCommand> Add_Info_Command(CLI::App& app)
{
    // The constructor declares MODEL, the load options and --fps on app.
    return std::make_unique<KxCInfoCommand>(app);
}

} // namespace KxCli
