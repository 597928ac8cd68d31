#pragma once
// What the mesh file readers share: the file in memory, its text as lines of
// blank-separated words, its binary data as numbers of either byte order, and
// reserving the mesh for counts a file claims (never more than its size can hold).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <OpenMesh/Core/IO/importer/BaseImporter.hh>

#include "util/KxLimits.h"

namespace KxMesh {

/// The whole file as bytes; false, with why, when it cannot be opened or read.
bool Read_Whole(const std::string& file, std::string& out, std::string& why);

/// Reserves the importer's mesh for vertices and faces, each capped at what bytes
/// of file could hold at per_vertex and per_face bytes apiece.
void Reserve(OpenMesh::IO::BaseImporter& importer, std::size_t vertices, std::size_t faces, std::size_t bytes,
             std::size_t per_vertex, std::size_t per_face);

/// "" when a face of n corners may be; else what is wrong with it.
inline std::string Corner_Count_Problem(long n)
{
    using OrvaneImage::kMax_Face_Corners;
    if (n < 3) return "a face needs three corners, this one has " + std::to_string(n);
    if (n > kMax_Face_Corners)
        return "a face of " + std::to_string(n) + " corners, more than the " + std::to_string(kMax_Face_Corners) +
               " a face may have (split it into smaller ones)";
    return "";
}

inline bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

/// A stretch of text read word by word and number by number.
struct KxCWords {
    const char* p;
    const char* end;

    void Skip_Blanks()
    {
        while (p < end && Is_Blank(*p)) ++p;
    }
    /// True when nothing but blanks is left.
    bool Empty()
    {
        Skip_Blanks();
        return p == end;
    }
    /// The next blank-separated word ("" at the end).
    std::string_view Word()
    {
        Skip_Blanks();
        const char* b = p;
        while (p < end && !Is_Blank(*p)) ++p;
        return std::string_view(b, static_cast<std::size_t>(p - b));
    }
    /// The next number; false for one that does not parse, is not finite or is missing.
    template <class N>
    bool Number(N& out)
    {
        Skip_Blanks();
        if (p < end && *p == '+') ++p;
        const auto [q, ec] = std::from_chars(p, end, out);
        if (ec != std::errc() || q == p) return false;
        if constexpr (std::is_floating_point_v<N>)
            if (!std::isfinite(out)) return false;
        p = q;
        return true;
    }
    /// Skips what is left of the current word.
    void Skip_Word()
    {
        while (p < end && !Is_Blank(*p)) ++p;
    }
};

/// The lines of a text, each without its end and, when comment is set, without what
/// follows the comment character.
class KxCLines {
public:
    KxCLines(const char* begin, const char* end, char comment) : m_P(begin), m_End(end), m_Comment(comment) {}

    /// The next line; false at the end of the text.
    bool Next(KxCWords& line);
    /// The next line holding anything but blanks and comments.
    bool Next_Filled(KxCWords& line);
    /// Where the next line starts.
    const char* Rest() const { return m_P; }
    /// "line N: what", N the number (from 1) of the line Next gave last.
    std::string At(const std::string& what) const { return "line " + std::to_string(m_Line) + ": " + what; }

private:
    int m_Line = 0;
    const char* m_P;
    const char* m_End;
    char m_Comment;
};

/// Binary numbers read one after the other, in either byte order.
class KxCBytes {
public:
    KxCBytes(const char* begin, const char* end, bool big_endian) : m_P(begin), m_End(end), m_Big(big_endian) {}

    /// The next T; false when the data ends first.
    template <class T>
    bool Read(T& out)
    {
        if (static_cast<std::size_t>(m_End - m_P) < sizeof(T)) return false;
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, m_P, sizeof(T));
        if (m_Big != Host_Is_Big())
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
        std::memcpy(&out, raw, sizeof(T));
        m_P += sizeof(T);
        return true;
    }
    /// Bytes left.
    std::size_t Left() const { return static_cast<std::size_t>(m_End - m_P); }

private:
    static bool Host_Is_Big()
    {
        const std::uint16_t one = 1;
        unsigned char first;
        std::memcpy(&first, &one, 1);
        return first == 0;
    }
    const char* m_P;
    const char* m_End;
    bool m_Big;
};

} // namespace KxMesh
