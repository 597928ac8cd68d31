#pragma once
// Facing the faces of a model one way on reading: a file whose faces are wound
// the wrong way, or every which way, draws black and gets its splats on the
// inside. Every closed part is faced outward; an open one (a scan, a terrain)
// keeps the way most of its faces face.
namespace KxMesh {

class KxCMeshImporter;

/// Makes the faces the importer read agree across every edge they share (CGAL's orientation
/// of a polygon soup, where the library had to separate faces), then turns every closed part
/// of the mesh whose faces point inward, and every open part most of whose faces the first
/// step turned; builds the mesh again when a face turns. Returns the file's faces turned.
long Orient_Faces(KxCMeshImporter& importer);

} // namespace KxMesh
