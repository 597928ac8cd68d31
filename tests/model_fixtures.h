#pragma once
// Small model files made here, for what the sample files of other programs do
// not show: an animated glTF (a morph target and a node track), MD3 vertex
// frames, a Z-up Collada file, faces wound the wrong way or every which way.
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane_test {

/// Folder of Debian's assimp-testmodels sample files.
inline std::filesystem::path Assimp_Model(const std::string& name)
{
    return std::filesystem::path("/usr/share/assimp/models") / name;
}

/// The unit cube: corners and outward counter-clockwise triangles.
inline const std::array<std::array<float, 3>, 8>& Cube_Points()
{
    static const std::array<std::array<float, 3>, 8> p = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
    return p;
}
inline const std::array<std::array<int, 3>, 12>& Cube_Triangles()
{
    static const std::array<std::array<int, 3>, 12> t = {{{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                                          {3, 7, 6}, {3, 6, 2}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}}};
    return t;
}

/// The cube as OBJ, its z scaled by z_scale; triangle i wound inward when reversed[i].
inline std::string Cube_Obj(const std::vector<bool>& reversed, float z_scale = 1.0f)
{
    std::string s;
    for (const auto& p : Cube_Points())
        s += "v " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2] * z_scale) + "\n";
    for (std::size_t i = 0; i < Cube_Triangles().size(); ++i) {
        auto t = Cube_Triangles()[i];
        if (i < reversed.size() && reversed[i]) std::swap(t[1], t[2]);
        s += "f " + std::to_string(t[0] + 1) + " " + std::to_string(t[1] + 1) + " " + std::to_string(t[2] + 1) + "\n";
    }
    return s;
}

/// The cube as text STL, the first facet wound against the others; the library links its
/// next facet only by copying corners, and the facets after it bring new vertices.
inline std::string Cube_Stl_One_Facet_Reversed()
{
    std::string s = "solid cube\n";
    for (std::size_t i = 0; i < Cube_Triangles().size(); ++i) {
        auto t = Cube_Triangles()[i];
        if (i == 0) std::swap(t[1], t[2]);
        s += "facet normal 0 0 0\nouter loop\n";
        for (int c : t) {
            const auto& p = Cube_Points()[static_cast<std::size_t>(c)];
            s += "vertex " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
        }
        s += "endloop\nendfacet\n";
    }
    return s + "endsolid cube\n";
}

/// A flat 2 x 2 grid of quads facing +z (eight triangles), triangle `odd` facing -z.
inline std::string Grid_Obj(int odd)
{
    std::string s;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) s += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    int n = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const int a = y * 3 + x + 1, b = a + 1, c = a + 4, d = a + 3;
            for (std::array<int, 3> t : {std::array<int, 3>{a, b, c}, std::array<int, 3>{a, c, d}}) {
                if (n++ == odd) std::swap(t[1], t[2]);
                s += "f " + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]) + "\n";
            }
        }
    return s;
}

/// A box 2 high along z in a Collada file that declares Z_UP.
inline std::string Tall_Box_Collada_Z_Up()
{
    std::string points, triangles;
    for (const auto& p : Cube_Points())
        points += std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(2 * p[2]) + " ";
    for (const auto& t : Cube_Triangles())
        for (int c : t) triangles += std::to_string(c) + " ";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
           "<asset><up_axis>Z_UP</up_axis></asset>\n"
           "<library_geometries><geometry id=\"box\"><mesh>\n"
           "<source id=\"p\"><float_array id=\"pa\" count=\"24\">" + points + "</float_array><technique_common>"
           "<accessor source=\"#pa\" count=\"8\" stride=\"3\"><param name=\"X\" type=\"float\"/>"
           "<param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/></accessor></technique_common></source>\n"
           "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#p\"/></vertices>\n"
           "<triangles count=\"12\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>" + triangles +
           "</p></triangles>\n"
           "</mesh></geometry></library_geometries>\n"
           "<library_visual_scenes><visual_scene id=\"s\"><node id=\"n\"><instance_geometry url=\"#box\"/></node>"
           "</visual_scene></library_visual_scenes>\n"
           "<scene><instance_visual_scene url=\"#s\"/></scene>\n"
           "</COLLADA>\n";
}

/// The same tall box as a text FBX file whose global settings say +Z is up.
inline std::string Tall_Box_Fbx_Z_Up()
{
    std::string points, corners;
    for (const auto& p : Cube_Points())
        points += std::string(points.empty() ? "" : ",") + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
                  std::to_string(2 * p[2]);
    // The last corner of a polygon is written as -(index + 1).
    for (const auto& t : Cube_Triangles())
        corners += std::string(corners.empty() ? "" : ",") + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," +
                   std::to_string(-t[2] - 1);
    return "; FBX 7.4.0 project file\n"
           "FBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n\tFBXVersion: 7400\n}\n"
           "GlobalSettings:  {\n\tVersion: 1000\n\tProperties70:  {\n"
           "\t\tP: \"UpAxis\", \"int\", \"Integer\", \"\",2\n"
           "\t\tP: \"UpAxisSign\", \"int\", \"Integer\", \"\",1\n\t}\n}\n"
           "Objects:  {\n"
           "\tGeometry: 100, \"Geometry::box\", \"Mesh\" {\n"
           "\t\tVertices: *24 {\n\t\t\ta: " + points + "\n\t\t}\n"
           "\t\tPolygonVertexIndex: *36 {\n\t\t\ta: " + corners + "\n\t\t}\n"
           "\t\tGeometryVersion: 124\n\t}\n"
           "\tModel: 200, \"Model::box\", \"Mesh\" {\n\t\tVersion: 232\n\t}\n}\n"
           "Connections:  {\n\tC: \"OO\",100,200\n\tC: \"OO\",200,0\n}\n";
}

inline std::string Base64(const std::string& bytes)
{
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

template <class T>
void Append_Raw(std::string& bytes, std::initializer_list<T> values)
{
    for (T v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
}

/// The unit cube as a glTF file with its buffer inside, and two clips: "stretch" (1 s, or
/// stretch_seconds) takes a morph target that lifts the top by 1 from weight 0 to 1, "slide"
/// (0.5 s) moves the node from x = 0 to x = 0.5.
inline std::string Animated_Cube_Gltf(float stretch_seconds = 1.0f)
{
    std::string buffer, views;
    auto view = [&](const std::string& data) {
        views += std::string(views.empty() ? "" : ",") + "{\"buffer\":0,\"byteOffset\":" + std::to_string(buffer.size()) +
                 ",\"byteLength\":" + std::to_string(data.size()) + "}";
        buffer += data;
    };
    std::string points, indices, lift, times, weights, slide_times, moves;
    for (const auto& p : Cube_Points()) {
        Append_Raw<float>(points, {p[0], p[1], p[2]});
        Append_Raw<float>(lift, {0.0f, p[1] == 1.0f ? 1.0f : 0.0f, 0.0f});
    }
    for (const auto& t : Cube_Triangles())
        for (int c : t) Append_Raw<std::uint32_t>(indices, {static_cast<std::uint32_t>(c)});
    Append_Raw<float>(times, {0.0f, stretch_seconds});
    Append_Raw<float>(weights, {0.0f, 1.0f});
    Append_Raw<float>(slide_times, {0.0f, 0.5f});
    Append_Raw<float>(moves, {0, 0, 0, 0.5f, 0, 0});
    for (const std::string* data : {&points, &indices, &lift, &times, &weights, &slide_times, &moves}) view(*data);
    return std::string("{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
                       "\"nodes\":[{\"name\":\"box\",\"mesh\":0}],"
                       "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1,"
                       "\"targets\":[{\"POSITION\":2}]}],\"weights\":[0]}],"
                       "\"buffers\":[{\"byteLength\":") +
           std::to_string(buffer.size()) + ",\"uri\":\"data:application/octet-stream;base64," + Base64(buffer) +
           "\"}],\"bufferViews\":[" + views +
           "],\"accessors\":["
           "{\"bufferView\":0,\"componentType\":5126,\"count\":8,\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[1,1,1]},"
           "{\"bufferView\":1,\"componentType\":5125,\"count\":36,\"type\":\"SCALAR\"},"
           "{\"bufferView\":2,\"componentType\":5126,\"count\":8,\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[0,1,0]},"
           "{\"bufferView\":3,\"componentType\":5126,\"count\":2,\"type\":\"SCALAR\",\"min\":[0],\"max\":[" +
           std::to_string(stretch_seconds) + "]},"
           "{\"bufferView\":4,\"componentType\":5126,\"count\":2,\"type\":\"SCALAR\"},"
           "{\"bufferView\":5,\"componentType\":5126,\"count\":2,\"type\":\"SCALAR\",\"min\":[0],\"max\":[0.5]},"
           "{\"bufferView\":6,\"componentType\":5126,\"count\":2,\"type\":\"VEC3\"}],"
           "\"animations\":["
           "{\"name\":\"stretch\",\"samplers\":[{\"input\":3,\"output\":4}],"
           "\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"weights\"}}]},"
           "{\"name\":\"slide\",\"samplers\":[{\"input\":5,\"output\":6}],"
           "\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"translation\"}}]}]}\n";
}

/// A tetrahedron of unit edges along the axes as an MD3 file (Quake III) of two frames,
/// "grow0" and "grow1", the second twice the size of the first.
inline std::string Growing_Tetra_Md3()
{
    const int frames = 2, vertices = 4, triangles = 4;
    const int header = 108, frame_size = 56, surface_header = 108;
    const int surface_at = header + frames * frame_size;
    const int tris_at = surface_header, st_at = tris_at + triangles * 12, xyz_at = st_at + vertices * 8;
    const int surface_end = xyz_at + frames * vertices * 8;
    auto name = [](const std::string& text, std::size_t size) {
        std::string n = text;
        n.resize(size, '\0');
        return n;
    };
    std::string s = "IDP3";
    Append_Raw<std::int32_t>(s, {15});
    s += name("tetra", 64);
    Append_Raw<std::int32_t>(s, {0, frames, 0, 1, 0, header, surface_at, surface_at, surface_at + surface_end});
    for (int f = 0; f < frames; ++f) {
        Append_Raw<float>(s, {0, 0, 0, 1, 1, 1, 0, 0, 0, 1});
        s += name("grow" + std::to_string(f), 16);
    }
    s += "IDP3" + name("surface", 64);
    Append_Raw<std::int32_t>(s, {0, frames, 0, vertices, triangles, tris_at, st_at, st_at, xyz_at, surface_end});
    for (const auto& t : std::vector<std::array<int, 3>>{{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}})
        Append_Raw<std::int32_t>(s, {t[0], t[1], t[2]});
    for (int v = 0; v < vertices; ++v) Append_Raw<float>(s, {0, 0});
    const int corner[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int f = 0; f < frames; ++f)
        for (const auto& c : corner) // 1/64 units
            Append_Raw<std::int16_t>(s, {static_cast<std::int16_t>(c[0] * 64 * (f + 1)),
                                         static_cast<std::int16_t>(c[1] * 64 * (f + 1)),
                                         static_cast<std::int16_t>(c[2] * 64 * (f + 1)), 0});
    return s;
}

} // namespace orvane_test
