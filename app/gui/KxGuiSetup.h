#pragma once
// What the window program (and its tests) must settle before the QApplication exists.

namespace KxGui {

/// The views share one OpenGL context group, and new contexts default to the main view's format.
void Prepare_Application();

} // namespace KxGui
