#pragma once
// Running a reader of a library that may crash or hang on a malformed file in
// a child process, so that the program only learns that it did.
#include <functional>
#include <string>

namespace KxMesh {

/// How a child process ended.
enum class KxEnumChild {
    Done,      ///< it returned, and everything it wrote arrived
    Died,      ///< it crashed (a signal, an abort) or ended without returning
    Timed_Out, ///< it ran longer than it was given and was killed
    Too_Much,  ///< it wrote more than the parent takes and was killed
};

/// Runs work in a forked child, with the default end for fatal signals and no core file
/// (no sanitizer or fuzzer report of a crash the parent handles), and collects what work
/// returns into out. The child is killed after seconds, or once it has written more than
/// max_bytes.
KxEnumChild Run_In_Child(const std::function<std::string()>& work, double seconds, std::size_t max_bytes,
                         std::string& out);

} // namespace KxMesh
