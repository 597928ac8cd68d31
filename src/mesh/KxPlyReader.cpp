/*
 * Reads a PLY file into an OpenMesh importer. The whole file is loaded into memory and the header
 * is parsed into elements and their properties. KxCPlyValues then walks the data after end_header,
 * either as text or as binary numbers in the declared byte order. Elements are read in header
 * order: vertex elements add vertices from x, y and z, face elements add faces whose index list is
 * checked against the vertices read so far, and any other element is read and dropped. Before an
 * element is read, its count is checked against what the remaining data could hold, so an absurd
 * count fails at once.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "mesh/KxMeshReaders.h"
#include "mesh/KxReaderInput.h"

namespace KxMesh {

namespace {

using OpenMesh::IO::BaseImporter;

// Text is the ascii format; Little and Big are the two binary byte orders.
enum class KxEnumPlyFormat { Text, Little, Big };

/// A scalar type of the format and its size in a binary file (0: unknown name).
struct KxPlyType {
    char kind = 0; ///< 'i' signed, 'u' unsigned, 'f' floating point
    std::size_t size = 0;
};

// Both the old and the sized names are accepted, so "uchar" and "uint8" both give {'u', 1}; any
// other name gives the zero type, whose size 0 callers take as unknown.
KxPlyType Ply_Type(std::string_view name)
{
    static const struct {
        const char* name;
        KxPlyType type;
    } types[] = {{"char", {'i', 1}},    {"int8", {'i', 1}},    {"uchar", {'u', 1}},  {"uint8", {'u', 1}},
                 {"short", {'i', 2}},   {"int16", {'i', 2}},   {"ushort", {'u', 2}}, {"uint16", {'u', 2}},
                 {"int", {'i', 4}},     {"int32", {'i', 4}},   {"uint", {'u', 4}},   {"uint32", {'u', 4}},
                 {"float", {'f', 4}},   {"float32", {'f', 4}}, {"double", {'f', 8}}, {"float64", {'f', 8}}};
    for (const auto& t : types)
        if (name == t.name) return t.type;
    return {};
}

// The name views the file text, so a header stays usable only while that text lives.
struct KxPlyProperty {
    std::string_view name;
    KxPlyType type;
    bool list = false;
    KxPlyType count; ///< of a list
};

struct KxPlyElement {
    std::string_view name;
    // Header_Line_Problem rejects a negative count, so this is 0 or more once the header is read.
    long long count = 0;
    std::vector<KxPlyProperty> properties;
};

struct KxPlyHeader {
    KxEnumPlyFormat format = KxEnumPlyFormat::Text;
    bool format_given = false; ///< a file without says nothing of how its data is written
    std::vector<KxPlyElement> elements;
    const char* data = nullptr; ///< where the elements' data starts
};

// A list's count type must be a known integer type; it is checked only after the item type word is
// taken.
bool Read_Property(KxCWords& line, KxPlyElement& element)
{
    KxPlyProperty p;
    std::string_view type = line.Word();
    if (type == "list") {
        p.list = true;
        p.count = Ply_Type(line.Word());
        type = line.Word();
        if (p.count.size == 0 || p.count.kind == 'f') return false;
    }
    p.type = Ply_Type(type);
    p.name = line.Word();
    element.properties.push_back(p);
    // An unknown item type or a missing name fails after the push, and the header is abandoned
    // then, so that entry is never used.
    return p.type.size != 0 && !p.name.empty();
}

/// What is wrong with a header line starting with word; "" when nothing.
std::string Header_Line_Problem(std::string_view word, KxCWords& line, KxPlyHeader& header)
{
    // A later format line overrides an earlier one.
    if (word == "format") {
        const std::string_view f = line.Word();
        if (f == "ascii") header.format = KxEnumPlyFormat::Text;
        else if (f == "binary_little_endian") header.format = KxEnumPlyFormat::Little;
        else if (f == "binary_big_endian") header.format = KxEnumPlyFormat::Big;
        else return "unknown format '" + std::string(f) + "'";
        header.format_given = true;
    } else if (word == "element") {
        KxPlyElement e;
        e.name = line.Word();
        if (!line.Number(e.count) || e.count < 0)
            return "the count of element '" + std::string(e.name) + "' is no whole number of 0 or more";
        header.elements.push_back(e);
    } else if (word == "property") {
        if (header.elements.empty() || !Read_Property(line, header.elements.back())) return "a property is not understood";
    } else if (word != "comment" && word != "obj_info" && !word.empty()) {
        return "unknown header line '" + std::string(word) + "'";
    }
    return "";
}

/// The header up to "end_header"; false, with why unless it is no PLY file, when it is none.
bool Read_Header(const std::string& text, KxPlyHeader& header, std::string& why)
{
    // With comment 0, no character cuts a line short.
    KxCLines lines(text.data(), text.data() + text.size(), 0);
    KxCWords line{};
    // Without "ply" first, why stays untouched: the file is simply no PLY file.
    if (!lines.Next(line) || line.Word() != "ply") return false;
    while (lines.Next(line)) {
        const std::string_view word = line.Word();
        if (word == "end_header") {
            // The data starts right after the end_header line, which binary data depends on byte
            // for byte.
            header.data = lines.Rest();
            if (!header.format_given) why = "the header has no format line (ascii or binary)";
            return header.format_given;
        }
        // A problem gets the number of the offending line put in front of it.
        if (why = Header_Line_Problem(word, line, header); !why.empty()) {
            why = lines.At(why);
            return false;
        }
    }
    why = "the header has no end_header";
    return false;
}

/// The elements' values one after the other, as text or as binary numbers.
class KxCPlyValues {
public:
    // Both readers span the same data; m_Binary picks the one that is used.
    KxCPlyValues(const KxPlyHeader& header, const char* end)
        : m_Text{header.data, end}, m_Bytes(header.data, end, header.format == KxEnumPlyFormat::Big),
          m_Binary(header.format != KxEnumPlyFormat::Text)
    {
    }

    /// The next value of type t; false when the data ends first or a text value does not parse.
    bool Next(const KxPlyType& t, double& out)
    {
        if (!m_Binary) {
            // Text values run on across lines.
            while (m_Text.p < m_Text.end && (Is_Blank(*m_Text.p) || *m_Text.p == '\n')) ++m_Text.p;
            return m_Text.Number(out);
        }
        // The key puts the kind above the size, e.g. 'u' (117) with size 2 gives 1874; sizes stay
        // below 16, so no two types share a key.
        switch (t.kind * 16 + static_cast<int>(t.size)) {
        case 'i' * 16 + 1: return Get<std::int8_t>(out);
        case 'u' * 16 + 1: return Get<std::uint8_t>(out);
        case 'i' * 16 + 2: return Get<std::int16_t>(out);
        case 'u' * 16 + 2: return Get<std::uint16_t>(out);
        case 'i' * 16 + 4: return Get<std::int32_t>(out);
        case 'u' * 16 + 4: return Get<std::uint32_t>(out);
        case 'f' * 16 + 4: return Get<float>(out) && std::isfinite(out);
        // Only 'f' with size 8 reaches here, since the header rejects unknown types.
        default: return Get<double>(out) && std::isfinite(out);
        }
    }
    /// Values of at least size bytes (binary) or two characters (text) the data can still hold.
    std::size_t Room(std::size_t size) const { return m_Binary ? m_Bytes.Left() / size : m_Text_Left() / 2; }

private:
    template <class T>
    bool Get(double& out)
    {
        T v{};
        if (!m_Bytes.Read(v)) return false;
        out = static_cast<double>(v);
        return true;
    }
    std::size_t m_Text_Left() const { return static_cast<std::size_t>(m_Text.end - m_Text.p); }

    KxCWords m_Text;
    KxCBytes m_Bytes;
    bool m_Binary;
};

/// One instance of an element: every property read; the scalars named in wanted land in
/// values (NaN for those absent), the list named list_name in list.
bool Read_Instance(const KxPlyElement& e, KxCPlyValues& in, const std::vector<std::string_view>& wanted,
                   std::vector<double>& values, std::string_view list_name, std::vector<double>& list)
{
    // NaN marks a wanted value whose property the element lacks.
    values.assign(wanted.size(), std::nan(""));
    for (const KxPlyProperty& p : e.properties) {
        double v = 0;
        if (!p.list) {
            if (!in.Next(p.type, v)) return false;
            const auto at = std::find(wanted.begin(), wanted.end(), p.name);
            if (at != wanted.end()) values[static_cast<std::size_t>(at - wanted.begin())] = v;
            continue;
        }
        double n = 0;
        // Bounding n by Room stops a corrupt count from driving a long loop: with 100 binary bytes
        // left and 4-byte items, n may be at most 25.
        if (!in.Next(p.count, n) || n < 0 || n > static_cast<double>(in.Room(p.type.size))) return false;
        const bool keep = p.name == list_name;
        // If the list repeats, the last one read wins.
        if (keep) list.clear();
        for (long k = 0; k < static_cast<long>(n); ++k) {
            if (!in.Next(p.type, v)) return false;
            if (keep) list.push_back(v);
        }
    }
    return true;
}

/// An index as the file gave it: whole numbers without a fraction.
std::string Format_Index(double i)
{
    // %.15g prints 3 rather than 3.000000 and keeps 2.5 as 2.5, so an index is shown as the file
    // gave it.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", i);
    return text;
}

KxEnumMeshRead Read_Vertices(const KxPlyElement& e, KxCPlyValues& in, BaseImporter& importer, std::string& why)
{
    std::vector<double> xyz, unused;
    for (long long i = 0; i < e.count; ++i) {
        // Properties other than x, y and z are read and dropped.
        if (!Read_Instance(e, in, {"x", "y", "z"}, xyz, "", unused) ||
            std::any_of(xyz.begin(), xyz.end(), [](double c) { return std::isnan(c); })) {
            why = "vertex " + std::to_string(i) + " is cut short, not finite or lacks x, y or z";
            return KxEnumMeshRead::Bad_Vertex;
        }
        importer.add_vertex(OpenMesh::Vec3d(xyz[0], xyz[1], xyz[2]));
    }
    return KxEnumMeshRead::Read;
}

KxEnumMeshRead Read_Faces(const KxPlyElement& e, KxCPlyValues& in, long long vertices, BaseImporter& importer,
                          std::string& why)
{
    // "vertex_indices" is read when the element has it as a list; otherwise "vertex_index" is
    // read.
    const bool plural = std::any_of(e.properties.begin(), e.properties.end(),
                                    [](const KxPlyProperty& p) { return p.list && p.name == "vertex_indices"; });
    const std::string_view list_name = plural ? "vertex_indices" : "vertex_index";
    std::vector<double> unused, indices;
    BaseImporter::VHandles corners;
    for (long long f = 0; f < e.count; ++f) {
        indices.clear();
        // This relies on why being empty on entry, since any text there ends the read. A face
        // lacking the list leaves indices empty and is reported as having 0 corners.
        if (!Read_Instance(e, in, {}, unused, list_name, indices)) why = "cut short or does not parse";
        else if (std::string problem = Corner_Count_Problem(static_cast<long>(indices.size())); !problem.empty())
            why = problem;
        corners.clear();
        for (double i : indices) {
            if (!why.empty()) break;
            // An index must be whole, non-negative and below the vertices read so far; 2.5 or 7
            // with 7 vertices fails.
            if (i >= 0 && i < static_cast<double>(vertices) && i == std::floor(i))
                corners.push_back(OpenMesh::VertexHandle(static_cast<int>(i)));
            else why = "index " + Format_Index(i) + " out of range (" + std::to_string(vertices) + " vertices)";
        }
        if (!why.empty()) {
            why = "face " + std::to_string(f) + ": " + why;
            return KxEnumMeshRead::Bad_Face;
        }
        importer.add_face(corners);
    }
    return KxEnumMeshRead::Read;
}

/// How many of an element's instances the data could hold at its smallest.
std::size_t Most_Instances(const KxPlyElement& e, const KxCPlyValues& in)
{
    // At its smallest, each scalar takes its size and each list only its count (an empty list);
    // float x, y, z give 12 bytes, so 120 bytes left allow 10 instances. The floor of 1 keeps an
    // element with no properties from dividing by zero.
    std::size_t bytes = 0;
    for (const KxPlyProperty& p : e.properties) bytes += p.list ? p.count.size : p.type.size;
    return in.Room(std::max<std::size_t>(bytes, 1));
}

} // namespace

KxEnumMeshRead Read_Ply_File(const std::string& file, BaseImporter& importer, std::string& why)
{
    std::string text;
    if (!Read_Whole(file, text, why)) return KxEnumMeshRead::Unopened;
    KxPlyHeader header;
    if (!Read_Header(text, header, why)) return KxEnumMeshRead::Unopened;
    long long vertices = 0;
    KxCPlyValues in(header, text.data() + text.size());
    for (const KxPlyElement& e : header.elements) {
        // A count no file of this size can hold is a broken file, found before any reading.
        const bool vertices_now = e.name == "vertex";
        // The check comes before reserving, so the reserve below never asks for more than the data
        // could hold.
        if (static_cast<std::size_t>(e.count) > Most_Instances(e, in)) {
            why = "declares " + std::to_string(e.count) + " of element '" + std::string(e.name) +
                  "', more than its " + std::to_string(text.size()) + " bytes can hold";
            return vertices_now ? KxEnumMeshRead::Bad_Vertex : KxEnumMeshRead::Bad_Face;
        }
        if (vertices_now) importer.reserve(static_cast<unsigned int>(e.count), 0, 0);
        std::vector<double> unused;
        KxEnumMeshRead r = KxEnumMeshRead::Read;
        if (vertices_now) {
            r = Read_Vertices(e, in, importer, why);
            // Vertex counts add up over several vertex elements, so later face indices may refer
            // to any of them.
            vertices += e.count;
        } else if (e.name == "face") {
            r = Read_Faces(e, in, vertices, importer, why);
        } else {
            for (long long i = 0; i < e.count && r == KxEnumMeshRead::Read; ++i)
                if (!Read_Instance(e, in, {}, unused, "", unused)) r = KxEnumMeshRead::Bad_Face;
            if (r != KxEnumMeshRead::Read) why = "element '" + std::string(e.name) + "' is cut short or does not parse";
        }
        if (r != KxEnumMeshRead::Read) return r;
    }
    return KxEnumMeshRead::Read;
}

} // namespace KxMesh
