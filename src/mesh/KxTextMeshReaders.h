#pragma once
// Readers of the two text formats models usually come in, Wavefront OBJ and
// OFF. They parse in double precision and in one pass over the file in memory:
// the mesh library's own readers parse into single-precision floats, which
// loses a model placed far from the origin, and read through iostreams, which
// dominated the load of large scans.
#include <string>

#include <OpenMesh/Core/IO/importer/BaseImporter.hh>

namespace KxMesh {

enum class KxEnumTextRead {
    Read,       ///< every vertex and face handed to the importer
    Unopened,   ///< the file cannot be opened
    Not_Text,   ///< not this reader's format (a binary OFF): the library reads it
    Bad_Vertex, ///< a vertex line with fewer than three numbers, or one that does not parse or is not finite
    Bad_Face,   ///< a face line that does not parse or has fewer than three corners
};

/// Hands the "v" lines (first three numbers) and "f" lines (vertex part of each
/// corner, 1-based or negative from the last vertex read) of an OBJ file to the
/// importer; other lines and anything after a '#' are skipped. Faces go to the
/// importer as they come, so its own checks decide on bad indices.
KxEnumTextRead Read_Obj_Text(const std::string& file, OpenMesh::IO::BaseImporter& importer);

/// Hands the vertices (first three numbers of each line) and faces (a corner
/// count, then that many 0-based indices) of a text OFF file to the importer.
/// Lines are the unit: extra numbers on a line (colours, normals, texture
/// coordinates of the OFF variants) are skipped, so are '#' comments and
/// blank lines. Not_Text for a binary OFF.
KxEnumTextRead Read_Off_Text(const std::string& file, OpenMesh::IO::BaseImporter& importer);

} // namespace KxMesh
