#pragma once
// Reads meshes into a KxCMesh and writes them back: OBJ, OFF, PLY and STL
// through the own readers, OM through the mesh library's registry, every other
// type Assimp reads through Assimp in a child process; a plain OBJ writer for
// meshes whose positions live in another property.
#include <string>
#include <vector>

#include "mesh/KxCIOOption.h"
#include "util/KxCSingleton.h"
#include "util/KxCStatus.h"

namespace KxMesh {

class KxCMesh;

class KxCIOManager : public KxCSingleton<KxCIOManager> {
public:
    virtual ~KxCIOManager() = default;

    /// Clears the mesh and reads the file: turned from the option's up axis (or the file's) to
    /// +Y, its faces oriented (Orient_Faces), a warning line naming what was repaired; the
    /// file's clips, and the keyframes of the one the option asks for, go with the mesh.
    /// Fails (mesh left empty, a diagnostic line, the reason in a few words for the user: "no
    /// such file", "line 12: face index 9 out of range") when no reader accepts the file, or
    /// when it holds an invalid face, an unreadable or non-finite vertex, an extent beyond a
    /// double, or no triangle at all.
    virtual KxCStatus Read_Mesh(KxCMesh* mesh, const std::string& file, KxCIOOption& option);
    /// Refuses a mesh the reader gave for what came of it after (positions that do not stay
    /// finite once placed): logs message as Read_Mesh does, clears the mesh and returns the
    /// failure for the reason why.
    static KxCStatus Refuse(KxCMesh& mesh, const std::string& message, const std::string& why);
    /// The extensions of the model files the program reads, lower case with their dot: the own
    /// readers' (.obj, .off, .ply, .stl, .om) and every one Assimp reads.
    static const std::vector<std::string>& Model_Extensions();
    /// Done when file's extension, in any case, is among Model_Extensions; else the failure
    /// saying that it is no model file of a type the program reads.
    static KxCStatus Readable_Type(const std::string& file);
    /// Writes through the library when positions are the built-in ones, else with the own OBJ writer.
    virtual bool Save_Mesh(KxCMesh* mesh, const std::string& file, KxCIOOption& option);
    /// Extension hook tried when the library cannot read the file; none here.
    virtual bool Read_Mesh_Ext(KxCMesh*, const std::string&, KxCIOOption&) { return false; }
    /// Extension hook tried when the library cannot write the file; none here.
    virtual bool Save_Mesh_Ext(KxCMesh*, const std::string&, KxCIOOption&) { return false; }

    /// The text after the last '.', or the whole name when there is none.
    std::string get_File_Ext(const std::string& file) const;
    /// Writes "v x y z" lines from the position role and "f i j k" lines (1-based).
    bool Save_Obj_Mesh(KxCMesh* mesh, const std::string& file, KxCIOOption& option);
};

} // namespace KxMesh
