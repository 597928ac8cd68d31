// STL: the text form read here, facet by facet, with equal corners merged into one vertex
// (the format repeats every corner); the binary form is left to the library once its size
// is known to match its triangle count.
#include <array>
#include <map>

#include "mesh/KxMeshReaders.h"
#include "mesh/KxReaderInput.h"

namespace KxMesh {

namespace {

using OpenMesh::IO::BaseImporter;

constexpr std::size_t kBinary_Header = 84, kBinary_Triangle = 50;

/// True when bytes are as long as a binary STL of the triangle count its header gives.
bool Binary_Size_Matches(const std::string& bytes)
{
    if (bytes.size() < kBinary_Header) return false;
    KxCBytes count(bytes.data() + 80, bytes.data() + kBinary_Header, false);
    std::uint32_t n = 0;
    count.Read(n);
    return bytes.size() == kBinary_Header + kBinary_Triangle * static_cast<std::size_t>(n);
}

/// A text STL starts with "solid"; a binary one may start with "solid" too, but then its size
/// matches its triangle count.
bool Is_Text(const std::string& bytes) { return bytes.compare(0, 5, "solid") == 0 && !Binary_Size_Matches(bytes); }

class KxCStlText {
public:
    KxCStlText(const std::string& text, BaseImporter& importer)
        : m_Lines(text.data(), text.data() + text.size(), 0), m_Importer(importer)
    {
    }

    /// Every facet to the importer; "" or what is wrong.
    std::string Read()
    {
        KxCWords line{};
        while (m_Lines.Next_Filled(line)) {
            const std::string_view word = line.Word();
            if (word == "endsolid") return "";
            if (word == "facet")
                if (std::string problem = Facet(); !problem.empty()) return problem;
        }
        return "";
    }

private:
    /// The lines of a facet up to its "endfacet".
    std::string Facet()
    {
        KxCWords line{};
        BaseImporter::VHandles corners;
        while (m_Lines.Next_Filled(line)) {
            const std::string_view word = line.Word();
            if (word == "vertex") {
                OpenMesh::Vec3d p;
                for (int k = 0; k < 3; ++k)
                    if (!line.Number(p[k])) return m_Lines.At("a vertex needs three finite numbers");
                corners.push_back(Vertex(p));
            } else if (word == "endfacet") {
                if (corners.size() != 3)
                    return m_Lines.At("a facet needs three vertices, this one has " + std::to_string(corners.size()));
                m_Importer.add_face(corners);
                return "";
            } else if (word != "outer" && word != "endloop") {
                return m_Lines.At("'" + std::string(word) + "' inside a facet");
            }
        }
        return "the file ends inside a facet";
    }

    OpenMesh::VertexHandle Vertex(const OpenMesh::Vec3d& p)
    {
        const auto [at, fresh] = m_Vertices.try_emplace({p[0], p[1], p[2]});
        if (fresh) at->second = m_Importer.add_vertex(p);
        return at->second;
    }

    KxCLines m_Lines;
    BaseImporter& m_Importer;
    std::map<std::array<double, 3>, OpenMesh::VertexHandle> m_Vertices;
};

} // namespace

KxEnumMeshRead Read_Stl_File(const std::string& file, BaseImporter& importer, std::string& why)
{
    std::string bytes;
    if (!Read_Whole(file, bytes, why)) return KxEnumMeshRead::Unopened;
    if (!Is_Text(bytes)) {
        if (Binary_Size_Matches(bytes)) return KxEnumMeshRead::Not_Mine;
        why = "a binary STL file of " + std::to_string(bytes.size()) + " bytes, which is not 84 + 50 per triangle";
        return KxEnumMeshRead::Bad_Face;
    }
    why = KxCStlText(bytes, importer).Read();
    return why.empty() ? KxEnumMeshRead::Read : KxEnumMeshRead::Bad_Face;
}

} // namespace KxMesh
