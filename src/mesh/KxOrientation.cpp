#include "mesh/KxOrientation.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>

#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>

#include "mesh/KxCMeshImporter.h"

namespace KxMesh {

namespace {

namespace PMP = CGAL::Polygon_mesh_processing;

/// Notes the polygons CGAL turns.
struct KxCTurns : PMP::Default_orientation_visitor {
    std::vector<char>* Turned = nullptr;
    void polygon_orientation_reversed(std::size_t p) { (*Turned)[p] ^= 1; }
};

/// The declared faces to reverse so that faces sharing an edge agree (the first face of
/// each part keeps its way). Faces with a repeated corner, which the mesh drops, take no part.
std::vector<char> Agreeing_Turns(const KxCMeshImporter& importer)
{
    std::vector<std::size_t> points(static_cast<std::size_t>(importer.Vertices()));
    std::iota(points.begin(), points.end(), std::size_t(0));
    std::vector<std::vector<std::size_t>> polygons;
    std::vector<std::size_t> declared;
    for (std::size_t i = 0; i < importer.Faces(); ++i) {
        const std::vector<int> face = importer.Face(i);
        if (std::set<int>(face.begin(), face.end()).size() != face.size()) continue;
        polygons.emplace_back(face.begin(), face.end());
        declared.push_back(i);
    }
    std::vector<char> turned(polygons.size(), 0);
    KxCTurns visitor;
    visitor.Turned = &turned;
    PMP::orient_polygon_soup(points, polygons, CGAL::parameters::visitor(visitor));
    std::vector<char> turns(importer.Faces(), 0);
    for (std::size_t k = 0; k < declared.size(); ++k) turns[declared[k]] = turned[k];
    return turns;
}

/// True when no two declared faces run along an edge the same way: then the library copied
/// corners for non-manifold vertices, not for faces that disagree, and nothing is to be
/// made to agree (a scan with a few such vertices needs no orientation of its soup).
bool Faces_Agree(const KxCMeshImporter& importer)
{
    std::vector<std::uint64_t> edges;
    for (std::size_t i = 0; i < importer.Faces(); ++i) {
        const std::vector<int> face = importer.Face(i);
        for (std::size_t k = 0; k < face.size(); ++k)
            edges.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(face[k])) << 32 |
                            static_cast<std::uint32_t>(face[(k + 1) % face.size()]));
    }
    std::sort(edges.begin(), edges.end());
    return std::adjacent_find(edges.begin(), edges.end()) == edges.end();
}

/// What a part of the mesh (faces linked across edges) is like.
struct KxCPart {
    bool Closed = true;
    double Volume6 = 0; ///< six times its signed volume: negative when its faces point inward
    long Faces = 0, Turned = 0;
};

/// For each face of mesh, its part; parts collects what each is like. turns: the declared faces reversed so far.
std::vector<int> Parts(const KxCMesh& mesh, const std::vector<int>& sources, const std::vector<char>& turns,
                       std::vector<KxCPart>& parts)
{
    std::vector<int> part(mesh.n_faces(), -1);
    std::vector<OpenMesh::FaceHandle> stack;
    for (auto seed : mesh.faces()) {
        if (part[seed.idx()] >= 0) continue;
        const int p = static_cast<int>(parts.size());
        parts.emplace_back();
        KxCPart& info = parts.back();
        part[seed.idx()] = p;
        stack.push_back(seed);
        while (!stack.empty()) {
            const auto f = stack.back();
            stack.pop_back();
            auto v = mesh.cfv_iter(f);
            const OpenMesh::Vec3d &a = mesh.point(*v), &b = mesh.point(*++v), &c = mesh.point(*++v);
            info.Volume6 += OpenMesh::dot(a, OpenMesh::cross(b, c));
            ++info.Faces;
            info.Turned += turns[static_cast<std::size_t>(sources[static_cast<std::size_t>(f.idx())])];
            for (auto h : mesh.fh_range(f)) {
                const auto g = mesh.opposite_face_handle(h);
                if (!g.is_valid()) info.Closed = false;
                else if (part[g.idx()] < 0) {
                    part[g.idx()] = p;
                    stack.push_back(g);
                }
            }
        }
    }
    return part;
}

/// Reverses the declared faces of the parts that face the wrong way; true when one did.
bool Turn_Parts(const KxCMesh& mesh, const std::vector<int>& sources, std::vector<char>& turns)
{
    std::vector<KxCPart> parts;
    const std::vector<int> part = Parts(mesh, sources, turns, parts);
    std::vector<char> wrong(parts.size(), 0);
    bool any = false;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const KxCPart& info = parts[p];
        wrong[p] = info.Closed ? info.Volume6 < 0 : 2 * info.Turned > info.Faces;
        any = any || wrong[p];
    }
    if (!any) return false;
    std::vector<char> flip(turns.size(), 0);
    for (std::size_t f = 0; f < part.size(); ++f)
        if (wrong[static_cast<std::size_t>(part[f])]) flip[static_cast<std::size_t>(sources[f])] = 1;
    for (std::size_t i = 0; i < turns.size(); ++i) turns[i] ^= flip[i];
    return true;
}

} // namespace

long Orient_Faces(KxCMeshImporter& importer)
{
    const KxCMesh& mesh = importer.Mesh();
    if (importer.Faces() == 0) importer.Adopt_Faces();
    std::vector<char> turns(importer.Faces(), 0);
    // Linked without copies, every edge's faces already agree.
    if (importer.Copies() > 0 && !Faces_Agree(importer)) {
        turns = Agreeing_Turns(importer);
        if (std::find(turns.begin(), turns.end(), 1) != turns.end()) importer.Rebuild(turns);
    }
    if (Turn_Parts(mesh, importer.Face_Sources(), turns)) importer.Rebuild(turns);
    return std::count(turns.begin(), turns.end(), 1);
}

} // namespace KxMesh
