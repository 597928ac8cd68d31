#pragma once
// Readers of the file types models usually come in: Wavefront OBJ, OFF (text
// and binary), PLY (text and binary) and text STL. They read in double precision from
// the file in memory and trust no count or index a file gives: the mesh
// library's own readers parse into single-precision floats (which loses a
// model placed far from the origin), read through iostreams (which dominated
// the load of large scans) and hang or crash on some malformed files.
#include <string>

#include <OpenMesh/Core/IO/importer/BaseImporter.hh>

namespace KxMesh {

// Each reader says, on a result other than Read and Not_Mine, what is wrong in why, in a few
// words a user can act on ("line 12: face index 9 out of range", "no such file").

enum class KxEnumMeshRead {
    Read,       ///< every vertex and face handed to the importer
    Unopened,   ///< the file cannot be opened, or is no file of the reader's type
    Not_Mine,   ///< not this reader's kind of the type: the library reads it
    Bad_Vertex, ///< a vertex with fewer than three numbers, or one that does not parse or is not finite
    Bad_Face,   ///< a face that does not parse, or more faces or corners than the file holds
};

/// Hands the "v" lines (first three numbers) and "f" lines (vertex part of each
/// corner, 1-based or negative from the last vertex read) of an OBJ file to the
/// importer; other lines and anything after a '#' are skipped. Faces go to the
/// importer as they come, so its own checks decide on bad indices.
KxEnumMeshRead Read_Obj_Text(const std::string& file, OpenMesh::IO::BaseImporter& importer, std::string& why);

/// Hands the vertices and faces of an OFF file to the importer. Text: lines are the
/// unit, a vertex the first three numbers of its line, a face a corner count and that
/// many 0-based indices; extra numbers on a line (colours, normals, texture coordinates
/// of the OFF variants), '#' comments and blank lines are skipped. "OFF BINARY": big-
/// endian 32-bit counts, float coordinates, faces with their colour components skipped.
/// Unopened for a file that does not start with the OFF magic word.
KxEnumMeshRead Read_Off_File(const std::string& file, OpenMesh::IO::BaseImporter& importer, std::string& why);

/// Hands the "vertex" element (properties x, y, z of any numeric type) and the "face"
/// element (the list "vertex_indices" or "vertex_index") of a PLY file, text or binary
/// of either byte order, to the importer; other properties and elements are skipped.
/// Unopened for a file that does not start as a PLY header.
KxEnumMeshRead Read_Ply_File(const std::string& file, OpenMesh::IO::BaseImporter& importer, std::string& why);

/// Hands the facets of a text STL file to the importer, equal corners merged into one
/// vertex; a facet must have three vertices and end. Not_Mine for a binary STL whose size
/// matches its triangle count (the library reads it), Bad_Face for one whose size does not.
KxEnumMeshRead Read_Stl_File(const std::string& file, OpenMesh::IO::BaseImporter& importer, std::string& why);

/// The counts an OM file's header claims (vertices, faces, edges), held against its size
/// before the library reads it: the library loops over them whatever the file holds.
/// Not_Mine (the library may read it) when each count fits, Bad_Vertex when one cannot,
/// Unopened for a file that cannot be opened.
KxEnumMeshRead Check_Om_Counts(const std::string& file, std::string& why);

} // namespace KxMesh
