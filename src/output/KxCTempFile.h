#pragma once
// Files that appear whole or not at all: written without a name in the target's
// folder, then given the target's name by one link, or by a link beside it and a
// rename over it when the target is already there.
#include <string>
#include <vector>

namespace OrvaneImage {

/// Writes bytes to target whole or not at all: into a file without a name in target's
/// folder, flushed to the disk, then linked to target's name, or, when target exists, linked
/// to a hidden name beside it and at once renamed over it. A kill leaves the old target or the
/// new one; a kill between that link and that rename leaves a hidden copy, which the next
/// write into the folder removes (Sweep_Stale_Temporaries). False with error naming the
/// target and the reason.
bool Write_Whole_File(const std::string& target, const std::vector<unsigned char>& bytes, std::string& error);

/// Removes from folder the hidden temporary files this program made on this host whose
/// process is gone; run once per folder and process, before the first file is written there.
/// A file of a live process, of another host or of another program is never touched.
void Sweep_Stale_Temporaries(const std::string& folder);

/// The hidden name (without folder) process pid of this host gives a temporary copy of
/// target: ".NAME~orvane.HOST.PID.UNIQUE", NAME cut to 64 characters.
std::string Temporary_Name(const std::string& target, long pid, const std::string& unique);

/// A temporary file for a target NAME: unnamed in the target's folder, so a kill leaves
/// nothing behind, and named only when it becomes the target; a hidden
/// ".NAME~orvane.HOST.PID.XXXXXX<suffix>" on a file system without unnamed files. Removed
/// with the object unless it has been moved over its target.
class KxCTempFile {
public:
    KxCTempFile() = default;
    ~KxCTempFile();
    KxCTempFile(const KxCTempFile&) = delete;
    KxCTempFile& operator=(const KxCTempFile&) = delete;

    /// Creates the file (once per object), empty and with the mode any new file
    /// of the user gets, for this object or another program to fill; false with
    /// error naming the target and the reason when its folder does not take it.
    bool Create(const std::string& target, const std::string& suffix, std::string& error);
    /// Writes all bytes and flushes them to the disk; false with error on failure.
    bool Write_All(const std::vector<unsigned char>& bytes, std::string& error);
    /// Flushes the file to the disk and gives it the target's name, which then holds its
    /// content whole; false with error on failure.
    bool Move_Over_Target(std::string& error);

    /// The folder the file is in: the target's folder, "." when the target names none.
    const std::string& Folder() const { return m_Folder; }
    /// A name other programs open the file by, from any folder or within Folder().
    const std::string& Name() const { return m_Name; }

private:
    void Close();
    std::string Failure(const std::string& reason) const;
    std::string Name_Unnamed();

    std::string m_Target;
    std::string m_Folder;
    std::string m_Name;
    std::string m_Path; ///< the hidden named file while there is one
    int m_Fd = -1;
};

} // namespace OrvaneImage
