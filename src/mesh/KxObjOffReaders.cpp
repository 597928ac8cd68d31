/*
 * Each reader loads the whole file into a string. KxCLines then cuts it into lines with '#'
 * comments removed, and KxCWords reads the words of each line. Before anything is reserved, the
 * declared counts are checked against what the file's size could hold. Vertices go to the importer
 * first, then the faces, each checked before it is handed over. The first problem ends the read
 * with a KxEnumMeshRead and a message, prefixed by its line number through lines.At in the text
 * formats. Check_Om_Counts only checks an OM header and leaves the reading to the library.
 */
#include "mesh/KxMeshReaders.h"

#include <algorithm>
#include <fstream>

#include "mesh/KxReaderInput.h"
#include "util/KxSmallFile.h"

namespace KxMesh {

using OpenMesh::IO::BaseImporter;

bool Read_Whole(const std::string& file, std::string& out, std::string& why)
{
    // A folder opens as a stream whose size reads as the largest offset.
    if (why = OrvaneImage::File_Problem(file); !why.empty()) return false;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // Opened at the end, so tellg gives the size, or -1 when the open failed.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    // The message is set before the failure returns and cleared only on success.
    why = "cannot be read";
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file counts as read, whatever read reports.
    if (!in.read(out.data(), size) && size != 0) return false;
    why.clear();
    return true;
}

void Reserve(BaseImporter& importer, std::size_t vertices, std::size_t faces, std::size_t bytes,
             std::size_t per_vertex, std::size_t per_face)
{
    // Caps each claimed count by the bytes available, so a text file of 6000 bytes claiming a
    // billion vertices reserves at most 1000 of them. Edges are reserved as vertices plus faces.
    vertices = std::min(vertices, bytes / per_vertex);
    faces = std::min(faces, bytes / per_face);
    importer.reserve(static_cast<unsigned int>(vertices), static_cast<unsigned int>(vertices + faces),
                     static_cast<unsigned int>(faces));
}

bool KxCLines::Next(KxCWords& line)
{
    if (m_P >= m_End) return false;
    ++m_Line;
    // Each call takes one line without its '\n', including a last line that has no newline. A
    // trailing newline gives no extra empty line, because m_P then equals m_End.
    const char* nl = static_cast<const char*>(std::memchr(m_P, '\n', static_cast<std::size_t>(m_End - m_P)));
    const char* e = nl ? nl : m_End;
    // The line ends at the comment character when the line holds one.
    const char* cut = m_Comment ? static_cast<const char*>(std::memchr(m_P, m_Comment, static_cast<std::size_t>(e - m_P)))
                                : nullptr;
    line = KxCWords{m_P, cut ? cut : e};
    m_P = nl ? nl + 1 : m_End;
    return true;
}

bool KxCLines::Next_Filled(KxCWords& line)
{
    // Skips lines that KxCWords reports empty, such as blank lines and lines holding only a
    // comment.
    while (Next(line))
        if (!line.Empty()) return true;
    return false;
}

namespace {

// A line of text holds at least this many bytes per vertex and per face, so a count no
// file of its size can hold reserves no more than the file could.
constexpr std::size_t kText_Vertex_Bytes = 6, kText_Face_Bytes = 8;

/// Lines of the text starting with the word key (a quick count to reserve the mesh arrays).
std::size_t Count_Lines_Starting(const std::string& text, const char* key)
{
    const std::size_t n = std::strlen(key);
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Only the start of each line is compared, so "v " counts "v 1 2 3" but not "vn" or "vt"
        // lines.
        if (text.compare(i, n, key) == 0) ++count;
        const std::size_t nl = text.find('\n', i);
        if (nl == std::string::npos) break;
        i = nl + 1;
    }
    return count;
}

bool Read_Point(KxCWords& line, BaseImporter& importer)
{
    OpenMesh::Vec3d p;
    // The vertex is added only when all three numbers read; any further numbers are left on the
    // line.
    for (int k = 0; k < 3; ++k)
        if (!line.Number(p[k])) return false;
    importer.add_vertex(p);
    return true;
}

/// Vertex index of an OBJ corner: 1-based, or negative from the last vertex read; -1 for 0.
int Obj_Index(long i, std::size_t read)
{
    // With 4 vertices read, 1 gives 0, 4 gives 3, -1 gives 3 and -4 gives 0; 0, 5 and -5 all give
    // -1.
    if (i > 0 && i <= static_cast<long>(read)) return static_cast<int>(i - 1);
    if (i < 0 && -i <= static_cast<long>(read)) return static_cast<int>(static_cast<long>(read) + i);
    return -1;
}

/// "" once the face is handed to the importer; else what is wrong with it.
std::string Read_Obj_Face(KxCWords& line, std::size_t read, BaseImporter& importer, BaseImporter::VHandles& corners)
{
    // corners is reused from face to face and only cleared here.
    corners.clear();
    while (!line.Empty()) {
        long i = 0;
        if (!line.Number(i)) return "a face corner '" + std::string(line.Word()) + "' is no vertex number";
        // The number is taken from the start of the corner word; Skip_Word then moves past what is
        // left of that word.
        line.Skip_Word();
        const int index = Obj_Index(i, read);
        if (index < 0)
            return "face index " + std::to_string(i) + " out of range (" + std::to_string(read) + " vertices before it)";
        corners.push_back(OpenMesh::VertexHandle(index));
    }
    // Nothing reaches the importer until every corner and the corner count pass.
    if (std::string problem = Corner_Count_Problem(static_cast<long>(corners.size())); !problem.empty()) return problem;
    importer.add_face(corners);
    return "";
}

/// A face of n corners, n then read by number (text or binary) among vertices; "" once it is
/// handed to the importer, else what is wrong with it.
template <class Next_Index>
std::string Read_Off_Corners(long n, std::size_t left, long vertices, BaseImporter& importer,
                             BaseImporter::VHandles& corners, Next_Index next)
{
    if (std::string problem = Corner_Count_Problem(n); !problem.empty()) return problem;
    // No more corners than the rest of the file could name.
    if (static_cast<std::size_t>(n) > left) return "a face of " + std::to_string(n) + " corners, more than the file holds";
    corners.clear();
    for (long k = 0; k < n; ++k) {
        long i = 0;
        if (!next(i)) return "a face has fewer corners than it declares";
        // Indices are 0-based, from 0 to vertices - 1.
        if (i < 0 || i >= vertices)
            return "face index " + std::to_string(i) + " out of range (" + std::to_string(vertices) + " vertices)";
        corners.push_back(OpenMesh::VertexHandle(static_cast<int>(i)));
    }
    importer.add_face(corners);
    return "";
}

/// "the file declares N what, more than its B bytes can hold".
std::string Too_Many(long long n, const char* what, std::size_t bytes)
{
    return "declares " + std::to_string(n) + " " + what + ", more than its " + std::to_string(bytes) + " bytes can hold";
}

/// The OFF magic word: [ST][C][N][4][n]OFF.
bool Is_Off_Magic(std::string_view word) { return word.size() >= 3 && word.substr(word.size() - 3) == "OFF"; }

KxEnumMeshRead Read_Off_Text(const std::string& text, KxCLines& lines, KxCWords& line, BaseImporter& importer,
                             std::string& why)
{
    // The counts may follow the magic word on its own line.
    long nv = 0, nf = 0;
    // line still holds whatever follows the magic word on its line, so the counts can stand there
    // or on the next filled line. A third number, the edge count, is not read.
    if ((line.Empty() && !lines.Next_Filled(line)) || !line.Number(nv) || !line.Number(nf) || nv < 0 || nf < 0) {
        why = lines.At("the vertex and face counts are missing or negative");
        return KxEnumMeshRead::Bad_Vertex;
    }
    // A vertex line takes at least 6 bytes, so a 60000-byte file can hold at most 10000 vertices.
    // The face count is not rejected here, but Reserve caps it and the loop stops at the end of
    // the file.
    if (static_cast<std::size_t>(nv) > text.size() / kText_Vertex_Bytes) {
        why = Too_Many(nv, "vertices", text.size());
        return KxEnumMeshRead::Bad_Vertex;
    }
    Reserve(importer, static_cast<std::size_t>(nv), static_cast<std::size_t>(nf), text.size(), kText_Vertex_Bytes,
            kText_Face_Bytes);
    for (long i = 0; i < nv; ++i) {
        if (!lines.Next_Filled(line)) {
            why = "the file ends after " + std::to_string(i) + " of its " + std::to_string(nv) + " vertices";
            return KxEnumMeshRead::Bad_Vertex;
        }
        if (!Read_Point(line, importer)) {
            why = lines.At("a vertex needs three finite numbers");
            return KxEnumMeshRead::Bad_Vertex;
        }
    }
    BaseImporter::VHandles corners;
    for (long f = 0; f < nf; ++f) {
        long n = 0;
        if (!lines.Next_Filled(line)) {
            why = "the file ends after " + std::to_string(f) + " of its " + std::to_string(nf) + " faces";
            return KxEnumMeshRead::Bad_Face;
        }
        // The corners are read from the same line. Numbers after them, such as colours, stay on
        // the line and are dropped when the next line is taken.
        why = line.Number(n) ? Read_Off_Corners(n, text.size(), nv, importer, corners,
                                                [&](long& i) { return line.Number(i); })
                             : "a face starts with no corner count";
        if (!why.empty()) {
            why = lines.At(why);
            return KxEnumMeshRead::Bad_Face;
        }
    }
    return KxEnumMeshRead::Read;
}

// Binary OFF: big-endian 32-bit counts, float coordinates, and faces of a corner count, the
// corners, a colour component count and the components.
KxEnumMeshRead Read_Off_Binary(const std::string& text, const char* begin, BaseImporter& importer, std::string& why)
{
    // The last argument sets the byte order: true here, which is big-endian, and false in
    // Check_Om_Counts, which is little-endian.
    KxCBytes in(begin, text.data() + text.size(), true);
    std::int32_t nv = 0, nf = 0, ne = 0;
    // The edge count is read only to move past it.
    if (!in.Read(nv) || !in.Read(nf) || !in.Read(ne) || nv < 0 || nf < 0) {
        why = "the vertex and face counts are missing or negative";
        return KxEnumMeshRead::Bad_Vertex;
    }
    // Three floats take 12 bytes, so this check leaves enough bytes for every vertex read below.
    if (static_cast<std::size_t>(nv) > in.Left() / 12) {
        why = Too_Many(nv, "vertices", text.size());
        return KxEnumMeshRead::Bad_Vertex;
    }
    Reserve(importer, static_cast<std::size_t>(nv), static_cast<std::size_t>(nf), in.Left(), 12, 16);
    for (std::int32_t i = 0; i < nv; ++i) {
        float x = 0, y = 0, z = 0;
        in.Read(x), in.Read(y), in.Read(z);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
            why = "vertex " + std::to_string(i) + " is not finite";
            return KxEnumMeshRead::Bad_Vertex;
        }
        importer.add_vertex(OpenMesh::Vec3d(x, y, z));
    }
    BaseImporter::VHandles corners;
    for (std::int32_t f = 0; f < nf; ++f) {
        std::int32_t n = 0, colours = 0;
        // Reads one 32-bit corner into the long that Read_Off_Corners expects.
        auto next = [&](long& i) {
            std::int32_t v = 0;
            const bool ok = in.Read(v);
            i = v;
            return ok;
        };
        why = in.Read(n) ? Read_Off_Corners(n, in.Left() / 4, nv, importer, corners, next)
                         : "the file ends after " + std::to_string(f) + " of its " + std::to_string(nf) + " faces";
        // Each colour component takes 4 bytes, so the count is held against the remaining bytes
        // divided by 4.
        if (why.empty() && (!in.Read(colours) || colours < 0 || static_cast<std::size_t>(colours) > in.Left() / 4))
            why = "its colour count is missing or larger than the file";
        if (!why.empty()) {
            why = "face " + std::to_string(f) + ": " + why;
            return KxEnumMeshRead::Bad_Face;
        }
        float component = 0;
        // The components are read only to skip them; the check above ensures they fit in the file.
        for (std::int32_t k = 0; k < colours; ++k) in.Read(component);
    }
    return KxEnumMeshRead::Read;
}

} // namespace

KxEnumMeshRead Check_Om_Counts(const std::string& file, std::string& why)
{
    std::string bytes;
    // The counts are checked before the library sees the file, because the library loops over them
    // whatever the file holds.
    if (!Read_Whole(file, bytes, why)) return KxEnumMeshRead::Unopened;
    // "OM", the mesh kind, the format version, then three little-endian 32-bit counts.
    if (bytes.size() < 16 || bytes.compare(0, 2, "OM") != 0) return KxEnumMeshRead::Not_Mine;
    // Bytes 2 and 3 (the mesh kind and the format version) are skipped; bytes 4 to 16 hold the
    // three counts.
    KxCBytes counts(bytes.data() + 4, bytes.data() + 16, false);
    static const char* const names[3] = {"vertices", "faces", "edges"};
    for (const char* name : names) {
        std::uint32_t n = 0;
        counts.Read(n);
        // A count larger than the file's byte size cannot fit, so a 100-byte file claiming 1000
        // vertices gives Bad_Vertex.
        if (n > bytes.size()) {
            why = Too_Many(n, name, bytes.size());
            return KxEnumMeshRead::Bad_Vertex;
        }
    }
    return KxEnumMeshRead::Not_Mine;
}

KxEnumMeshRead Read_Obj_Text(const std::string& file, BaseImporter& importer, std::string& why)
{
    std::string text;
    if (!Read_Whole(file, text, why)) return KxEnumMeshRead::Unopened;
    // The line counts are exact, so a cap of one byte per element never lowers them.
    Reserve(importer, Count_Lines_Starting(text, "v "), Count_Lines_Starting(text, "f "), text.size(), 1, 1);
    KxCLines lines(text.data(), text.data() + text.size(), '#');
    KxCWords line{};
    BaseImporter::VHandles corners;
    // The number of vertices read so far bounds the face indices, so a face may refer only to
    // vertices above it, and negative indices count back from the last of them.
    std::size_t read = 0;
    while (lines.Next(line)) {
        // Word takes the line's first word. Lines starting with other words, such as vn, vt, o or
        // g, are skipped.
        const std::string_view word = line.Word();
        if (word == "v") {
            if (!Read_Point(line, importer)) {
                why = lines.At("a vertex needs three finite numbers");
                return KxEnumMeshRead::Bad_Vertex;
            }
            ++read;
        } else if (word == "f") {
            if (why = Read_Obj_Face(line, read, importer, corners); !why.empty()) {
                why = lines.At(why);
                return KxEnumMeshRead::Bad_Face;
            }
        }
    }
    return KxEnumMeshRead::Read;
}

KxEnumMeshRead Read_Off_File(const std::string& file, BaseImporter& importer, std::string& why)
{
    std::string text;
    if (!Read_Whole(file, text, why)) return KxEnumMeshRead::Unopened;
    KxCLines lines(text.data(), text.data() + text.size(), '#');
    KxCWords line{};
    // The library's reader takes other first words for a header and then loops on the rest.
    if (!lines.Next_Filled(line) || !Is_Off_Magic(line.Word())) {
        why = "does not start with an OFF header";
        return KxEnumMeshRead::Unopened;
    }
    // A copy, so line still holds the counts after the magic word when the text path reads them.
    KxCWords rest = line;
    // Rest is everything after the magic line, which is where the binary data starts.
    if (rest.Word() == "BINARY") return Read_Off_Binary(text, lines.Rest(), importer, why);
    return Read_Off_Text(text, lines, line, importer, why);
}

} // namespace KxMesh
