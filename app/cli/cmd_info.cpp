// orvane info: load a model as the still-image open does and describe it.
#include <chrono>
#include <iomanip>
#include <iostream>

#include "KxCCommand.h"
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
                     "Loads MODEL the way a still image is opened: centred, scaled so that its largest\n"
                     "side is 1, dropped onto the ground plane y = 0. Prints its vertex, face and edge\n"
                     "counts, bounding box, edge-length statistics and the load time.\n\n"
                     "Exit status: 0 success, 2 usage error, 3 the model cannot be read.")
    {
        Add_Positional("MODEL", "the model: OBJ, OFF, PLY, STL or OM", m_Model);
    }

    int Run() override;

private:
    std::string m_Model;
};

int KxCInfoCommand::Run()
{
    const OrvaneImage::KxCIOProp io = OrvaneImage::Still_Image_Options();
    const auto start = std::chrono::steady_clock::now();
    auto mesh = OrvaneImage::Load_Model_Mesh(m_Model, io, false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!mesh) return Fail("cannot read model '" + m_Model + "'", Exit_Input);
    std::cout << std::left << std::setw(13) << "Model" << ": " << m_Model << "\n"
              << std::setw(13) << "Vertices" << ": " << mesh->n_vertices() << "\n"
              << std::setw(13) << "Faces" << ": " << mesh->n_faces() << "\n"
              << std::setw(13) << "Edges" << ": " << mesh->n_edges() << "\n";
    Print_Vec("Box min", mesh->get_AABB()->MinPoint());
    Print_Vec("Box max", mesh->get_AABB()->MaxPoint());
    Print_Vec("Box size", mesh->get_AABB()->Diagonal());
    std::cout << std::setw(13) << "Edge length" << ": min " << mesh->Min_Edge() << "  avg " << mesh->Avg_Edge()
              << "  max " << mesh->Max_Edge() << "\n"
              << std::setw(13) << "Load time" << ": " << std::fixed << std::setprecision(3) << seconds << " s\n";
    return Exit_Ok;
}

} // namespace

std::unique_ptr<KxCCommand> Add_Info_Command(CLI::App& app)
{
    return std::make_unique<KxCInfoCommand>(app);
}

} // namespace KxCli
