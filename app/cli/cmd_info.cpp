// orvane info: load a model as the still-image open does and describe it.
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "KxCCommand.h"
#include "KxCParamSets.h"
#include "KxCliCommon.h"
#include "pipeline/driver/KxModelLoading.h"

namespace KxCli {

namespace {

void Print_Vec(const char* label, const KxUtils::Vec3d& v)
{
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
        Add_Resolution(m_Assignments);
        Add_Up_Axis("IOProp", m_Assignments);
        Add_Value("--fps", "N", "keyframes per second the clips are counted in, as orvane video\nmakes them (1 .. " + std::to_string(kMax_Fps) + ")",
                  "a whole number, 1 .. " + std::to_string(kMax_Fps),
                  [this](const std::string& text) { return Parse_Whole(text, 1, kMax_Fps, m_Fps); }, "12");
    }

    int Run() override;

private:
    std::string m_Model;
    std::vector<std::string> m_Assignments;
    int m_Fps = 12;
};

/// "  walk       : 1.00 s, 13 keyframes at 12 a second" for each clip.
void Print_Clips(const std::vector<KxMesh::KxCClip>& clips, int fps)
{
    std::cout << std::setw(13) << "Clips" << ": " << (clips.empty() ? "none" : std::to_string(clips.size())) << "\n";
    for (const KxMesh::KxCClip& clip : clips)
        std::cout << "  " << std::setw(11) << clip.Name << ": " << std::fixed << std::setprecision(2) << clip.Seconds
                  << " s, " << KxMesh::Clip_Keyframes(clip, fps) << " keyframes at " << fps << " a second\n"
                  << std::defaultfloat << std::setprecision(6);
}

/// "simplified from 416,002 vertices and 832,000 faces (edge 0.0023)" and the like.
std::string Working_Text(const KxMesh::KxCResolutionReport& r)
{
    using KxEnumAction = KxMesh::KxCResolutionReport::KxEnumAction;
    std::ostringstream out;
    static const char* const kDone[] = {"as read", "simplified", "refined", "refined and simplified"};
    out << kDone[static_cast<int>(r.Action)];
    if (r.Action != KxEnumAction::Kept)
        out << " from " << r.Vertices_Before << " vertices, " << r.Faces_Before << " faces (relative edge "
            << r.Edge_Before << ") to relative edge " << r.Edge_After;
    return out.str();
}

int KxCInfoCommand::Run()
{
    OrvaneImage::KxCIOProp io = OrvaneImage::Still_Image_Options();
    OrvaneImage::KxCPropTree tree;
    tree.Add_Root("IOProp", io);
    for (const auto& a : m_Assignments)
        if (const std::string error = Apply_Assignment(tree, a); !error.empty()) return Usage_Error(error);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<OrvaneImage::KxCAppMesh> mesh;
    const KxCStatus read = OrvaneImage::Load_Model_Mesh(m_Model, io, false, mesh);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!read) return Fail(Model_Problem(m_Model, read.Reason()), Exit_Input);
    std::cout << std::left << std::setw(13) << "Model" << ": " << m_Model << "\n"
              << std::setw(13) << "Vertices" << ": " << mesh->n_vertices() << "\n"
              << std::setw(13) << "Faces" << ": " << mesh->n_faces() << "\n"
              << std::setw(13) << "Edges" << ": " << mesh->n_edges() << "\n"
              << std::setw(13) << "Working mesh" << ": " << Working_Text(mesh->Working_Report()) << "\n";
    Print_Vec("Box min", mesh->get_AABB()->MinPoint());
    Print_Vec("Box max", mesh->get_AABB()->MaxPoint());
    Print_Vec("Box size", mesh->get_AABB()->Diagonal());
    std::cout << std::setw(13) << "Edge length" << ": min " << mesh->Min_Edge() << "  avg " << mesh->Avg_Edge()
              << "  max " << mesh->Max_Edge() << "\n"
              << std::setw(13) << "Load time" << ": " << std::fixed << std::setprecision(3) << seconds << " s\n"
              << std::defaultfloat << std::setprecision(6);
    Print_Clips(mesh->File_Animation().Clips, m_Fps);
    return Exit_Ok;
}

} // namespace

std::unique_ptr<KxCCommand> Add_Info_Command(CLI::App& app)
{
    return std::make_unique<KxCInfoCommand>(app);
}

} // namespace KxCli
