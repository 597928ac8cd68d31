/*
 * Reads OBJ and OFF text files whole into memory, then walks them line by line. KxLines cuts each
 * line at its newline and at its first '#'. KxLine hands out words and numbers by moving its start
 * pointer through that span. Read_Obj_Text reserves space from a count of "v " and "f " lines,
 * then passes vertices and faces to the importer as they come. Read_Off_Text reads the header
 * counts, then exactly that many vertex lines and face lines. Either reader stops at the first bad
 * line with a code naming its kind.
 */
#include "mesh/KxTextMeshReaders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>

namespace KxMesh {

namespace {

using OpenMesh::IO::BaseImporter;

bool Read_Whole(const std::string& file, std::string& out)
{
    // Opening at the end lets tellg give the file size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file counts as read.
    return static_cast<bool>(in.read(out.data(), size)) || size == 0;
}

// '\n' is not included, because lines are already split at it.
bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

/// One line of the file without its end-of-line and without a '#' comment.
struct KxLine {
    const char* p;
    const char* end;

    void Skip_Blanks()
    {
        while (p < end && Is_Blank(*p)) ++p;
    }
    // Empty also moves p past leading blanks.
    bool Empty()
    {
        Skip_Blanks();
        return p == end;
    }
    /// The next blank-separated word.
    std::string_view Word()
    {
        Skip_Blanks();
        const char* b = p;
        while (p < end && !Is_Blank(*p)) ++p;
        return std::string_view(b, static_cast<std::size_t>(p - b));
    }
    bool Number(double& out)
    {
        Skip_Blanks();
        // std::from_chars rejects a leading '+', so it is stepped over.
        if (p < end && *p == '+') ++p;
        const auto [q, ec] = std::from_chars(p, end, out);
        // from_chars accepts "inf" and "nan", so non-finite values are rejected here; out-of-range
        // values fail through ec.
        if (ec != std::errc() || q == p || !std::isfinite(out)) return false;
        p = q;
        return true;
    }
    bool Integer(long& out)
    {
        Skip_Blanks();
        if (p < end && *p == '+') ++p;
        const auto [q, ec] = std::from_chars(p, end, out);
        if (ec != std::errc() || q == p) return false;
        p = q;
        return true;
    }
    /// Skips what is left of the current word (an OBJ corner's "/vt/vn").
    void Skip_Word()
    {
        while (p < end && !Is_Blank(*p)) ++p;
    }
};

/// The lines of a file held in memory, comments cut off.
class KxLines {
public:
    explicit KxLines(const std::string& text) : m_P(text.data()), m_End(text.data() + text.size()) {}

    bool Next(KxLine& line)
    {
        if (m_P >= m_End) return false;
        const char* nl = static_cast<const char*>(std::memchr(m_P, '\n', static_cast<std::size_t>(m_End - m_P)));
        const char* e = nl ? nl : m_End;
        // A '#' anywhere on the line ends its content, and a trailing '\r' counts as a blank.
        const char* hash = static_cast<const char*>(std::memchr(m_P, '#', static_cast<std::size_t>(e - m_P)));
        line = KxLine{m_P, hash ? hash : e};
        // A last line without a newline is still returned.
        m_P = nl ? nl + 1 : m_End;
        return true;
    }
    /// The next line that holds anything but blanks and comments.
    bool Next_Filled(KxLine& line)
    {
        while (Next(line))
            if (!line.Empty()) return true;
        return false;
    }

private:
    const char* m_P;
    const char* m_End;
};

/// Lines of the text starting with the word key (a quick count to reserve the mesh arrays).
std::size_t Count_Lines_Starting(const std::string& text, const char* key)
{
    const std::size_t n = std::strlen(key);
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        // The key is matched only at the very start of a line, so "vt" and "vn" lines are not
        // counted for "v ". A miscount affects only the reservation.
        if (text.compare(i, n, key) == 0) ++count;
        const std::size_t nl = text.find('\n', i);
        if (nl == std::string::npos) break;
        i = nl + 1;
    }
    return count;
}

void Reserve(BaseImporter& importer, std::size_t vertices, std::size_t faces)
{
    // vertices + faces serves as the edge estimate.
    importer.reserve(static_cast<unsigned int>(vertices), static_cast<unsigned int>(vertices + faces),
                     static_cast<unsigned int>(faces));
}

bool Read_Point(KxLine& line, BaseImporter& importer)
{
    OpenMesh::Vec3d p;
    // Only the first three numbers are read, and anything after them is left on the line.
    for (int k = 0; k < 3; ++k)
        if (!line.Number(p[k])) return false;
    importer.add_vertex(p);
    return true;
}

/// Vertex index of an OBJ corner: 1-based, or negative from the last vertex read; -1 for 0.
int Obj_Index(long i, std::size_t read)
{
    // With 10 vertices read, index 1 gives 0, -1 gives 9, -10 gives 0, and 0 gives -1, which the
    // importer sees as an invalid handle.
    if (i > 0) return static_cast<int>(i - 1);
    if (i < 0) return static_cast<int>(static_cast<long>(read) + i);
    return -1;
}

bool Read_Obj_Face(KxLine& line, std::size_t read, BaseImporter& importer, BaseImporter::VHandles& corners)
{
    corners.clear();
    while (!line.Empty()) {
        long i = 0;
        if (!line.Integer(i)) return false;
        // "3/1/2" and "3//2" both give corner 3, because the rest of the word is skipped.
        line.Skip_Word();
        corners.push_back(OpenMesh::VertexHandle(Obj_Index(i, read)));
    }
    importer.add_face(corners);
    return true;
}

/// The OFF magic word: [ST][C][N][4][n]OFF, perhaps followed by BINARY.
bool Is_Off_Magic(std::string_view word)
{
    return word.size() >= 3 && word.substr(word.size() - 3) == "OFF";
}

bool Read_Off_Face(KxLine& line, BaseImporter& importer, BaseImporter::VHandles& corners)
{
    long n = 0;
    // Only n indices are read, so trailing numbers such as face colours are ignored.
    if (!line.Integer(n) || n < 0) return false;
    corners.clear();
    for (long k = 0; k < n; ++k) {
        long i = 0;
        if (!line.Integer(i)) return false;
        corners.push_back(OpenMesh::VertexHandle(static_cast<int>(i)));
    }
    importer.add_face(corners);
    return true;
}

} // namespace

KxEnumTextRead Read_Obj_Text(const std::string& file, BaseImporter& importer)
{
    std::string text;
    if (!Read_Whole(file, text)) return KxEnumTextRead::Unopened;
    Reserve(importer, Count_Lines_Starting(text, "v "), Count_Lines_Starting(text, "f "));
    KxLines lines(text);
    KxLine line{};
    BaseImporter::VHandles corners;
    std::size_t read = 0;
    // Lines whose first word is neither "v" nor "f", including blank ones, are passed over.
    while (lines.Next(line)) {
        const std::string_view word = line.Word();
        if (word == "v") {
            if (!Read_Point(line, importer)) return KxEnumTextRead::Bad_Vertex;
            ++read;
        } else if (word == "f") {
            if (!Read_Obj_Face(line, read, importer, corners)) return KxEnumTextRead::Bad_Face;
        }
    }
    return KxEnumTextRead::Read;
}

KxEnumTextRead Read_Off_Text(const std::string& file, BaseImporter& importer)
{
    std::string text;
    if (!Read_Whole(file, text)) return KxEnumTextRead::Unopened;
    KxLines lines(text);
    KxLine line{};
    if (!lines.Next_Filled(line) || !Is_Off_Magic(line.Word())) return KxEnumTextRead::Not_Text;
    // Reading from a copy lets the word after the magic be checked without consuming it. In "OFF 8
    // 6 0" the counts stay readable on line.
    KxLine rest = line;
    if (rest.Word() == "BINARY") return KxEnumTextRead::Not_Text;
    // The counts may follow the magic word on its own line.
    if (line.Empty() && !lines.Next_Filled(line)) return KxEnumTextRead::Bad_Vertex;
    long nv = 0, nf = 0;
    // The third header count (edges) is not read.
    if (!line.Integer(nv) || !line.Integer(nf) || nv < 0 || nf < 0) return KxEnumTextRead::Bad_Vertex;
    // A line holds at least a few bytes, so a header cannot make the reserve outgrow the file.
    Reserve(importer, std::min<std::size_t>(static_cast<std::size_t>(nv), text.size() / 6),
            std::min<std::size_t>(static_cast<std::size_t>(nf), text.size() / 8));
    for (long i = 0; i < nv; ++i)
        if (!lines.Next_Filled(line) || !Read_Point(line, importer)) return KxEnumTextRead::Bad_Vertex;
    BaseImporter::VHandles corners;
    for (long f = 0; f < nf; ++f)
        if (!lines.Next_Filled(line) || !Read_Off_Face(line, importer, corners)) return KxEnumTextRead::Bad_Face;
    return KxEnumTextRead::Read;
}

} // namespace KxMesh
