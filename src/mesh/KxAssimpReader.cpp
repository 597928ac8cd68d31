/*
 * Reads a model file with Assimp in a child process and turns the child's reply into a scene or a
 * refusal. Read_Assimp_File runs Child_Read under Run_In_Child with a time allowance that grows
 * with file size and a cap on reply bytes. The child answers 'S' plus an encoded scene or 'E' plus
 * a reason, and the parent decodes that here. Assimp_Extensions builds its sorted list once, and
 * Assimp_Reads searches it.
 */
#include "mesh/KxAssimpReader.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>

#include <assimp/Importer.hpp>

#include "mesh/KxChildProcess.h"
#include "util/KxLimits.h"

namespace KxMesh {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::atomic<double> g_Time_Base{60.0};

/// Seconds the reader gets for a file of bytes.
double Time_Allowed(std::uintmax_t bytes)
{
    // For example, with the base of 60, a 5 MiB file gets 60 + 10 = 70 seconds.
    return g_Time_Base.load() + 2.0 * static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// What a child sends: 'S' and the scene, or 'E' and why it has none.
std::string Child_Read(const std::string& file, const KxCSceneRequest& request)
{
    KxCScene scene;
    std::string why;
    return Read_Scene(file, request, scene, why) ? "S" + Encode_Scene(scene) : "E" + why;
}

} // namespace

void Set_Assimp_Time_Base(double seconds) { g_Time_Base.store(seconds); }

const std::vector<std::string>& Assimp_Extensions()
{
    static const std::vector<std::string> extensions = [] {
        std::string list;
        Assimp::Importer().GetExtensionList(list);
        std::vector<std::string> out;
        for (std::size_t at = 0; at < list.size();) {
            // find gives npos for the last entry; min clamps it to the list's end so that entry is
            // kept too.
            const std::size_t end = std::min(list.find(';', at), list.size());
            const std::string ext = Lower(list.substr(at, end - at)); // "*.gltf"
            at = end + 1;
            // "*.gltf" becomes ".gltf"; entries without the "*." prefix or with a second dot are
            // skipped.
            if (ext.rfind("*.", 0) == 0 && ext.find('.', 2) == std::string::npos) out.push_back(ext.substr(1));
        }
        // Sorted so that Assimp_Reads can use binary_search.
        std::sort(out.begin(), out.end());
        return out;
    }();
    return extensions;
}

bool Assimp_Reads(const std::string& extension)
{
    const auto& all = Assimp_Extensions();
    return std::binary_search(all.begin(), all.end(), Lower(extension));
}

KxEnumMeshRead Read_Assimp_File(const std::string& file, const KxCSceneRequest& request, KxCScene& scene,
                                std::string& why)
{
    std::error_code error;
    // When the size cannot be read, the file counts as 0 bytes, so only the base time applies.
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    // Poses travel as floats, half the bytes they take as a pose; the model itself is smaller.
    const auto most = static_cast<std::size_t>(OrvaneImage::kMax_Pose_Bytes);
    std::string message;
    switch (Run_In_Child([&] { return Child_Read(file, request); }, Time_Allowed(error ? 0 : bytes), most, message)) {
    case KxEnumChild::Done: break;
    case KxEnumChild::Died: why = "the model reader breaks down on it (a malformed file)"; return KxEnumMeshRead::Bad_Face;
    case KxEnumChild::Timed_Out: why = "the model reader did not finish reading it in time"; return KxEnumMeshRead::Bad_Face;
    case KxEnumChild::Too_Much: why = "the model reader made more of it than the program can hold"; return KxEnumMeshRead::Bad_Face;
    }
    // An empty reply gets kind ' ' and falls to the malformed branch; erase drops the tag byte.
    const char kind = message.empty() ? ' ' : message[0];
    message.erase(0, 1);
    if (kind == 'E') {
        why = message;
        return KxEnumMeshRead::Unopened;
    }
    if (kind != 'S' || !Decode_Scene(message, scene)) {
        why = "the model reader breaks down on it (a malformed file)";
        return KxEnumMeshRead::Bad_Face;
    }
    return KxEnumMeshRead::Read;
}

} // namespace KxMesh
