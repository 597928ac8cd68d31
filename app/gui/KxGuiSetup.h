#pragma once
// What the window program (and its tests) must settle before the QApplication exists, and
// the private settings its tests and screenshot start from.
class QString;

namespace KxGui {

/// The views share one OpenGL context group, and new contexts default to the main view's format.
void Prepare_Application();

/// Keeps the window's settings (geometry, theme, recent files) in folder instead of the
/// user's, so a run starts as the window first starts and leaves the user's settings alone.
void Use_Settings_In(const QString& folder);

} // namespace KxGui
