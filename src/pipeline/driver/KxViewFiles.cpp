// The camera and light commands: the main view's camera and the light panel's
// pose read from and saved to view files.
#include <filesystem>

#include "pipeline/driver/KxCOrvaneDriver.h"
#include "util/KxUserMessage.h"

namespace OrvaneImage {

namespace {

/// Tells the user "<verb> NAME failed", NAME being the file's name without folder and extension,
/// and on a second line why, when known.
bool Tell_Failure(const std::string& verb, const std::string& file, const std::string& why = "")
{
    std::string text = verb + " " + std::filesystem::path(file).stem().string() + " failed";
    if (!why.empty()) text += "\n" + file + ": " + why;
    Show_User_Message(text);
    return false;
}

} // namespace

bool KxCOrvaneDriver::MenuOpnCam_Click(const std::string& file)
{
    m_MainView.Make_Current();
    if (KxCStatus read = m_MainView.Read_Modelview(file); !read) return Tell_Failure("Read", file, read.Reason());
    m_MainView.Repaint();
    return true;
}

bool KxCOrvaneDriver::MenuSavCam_Click(const std::string& file)
{
    return m_MainView.Save_Modelview(file) || Tell_Failure("Save", file);
}

bool KxCOrvaneDriver::MenuOpnLight_Click(const std::string& file)
{
    m_LightView.Make_Current();
    if (KxCStatus read = m_LightView.Read_Modelview(file); !read) return Tell_Failure("Read", file, read.Reason());
    // The light panel's paint moves the shading light and repaints the main view.
    m_LightView.Repaint();
    return true;
}

bool KxCOrvaneDriver::MenuSavLight_Click(const std::string& file)
{
    return m_LightView.Save_Modelview(file) || Tell_Failure("Save", file);
}

bool KxCOrvaneDriver::Read_Companion_View(KxOGLPanel::KxOGLPanelControl& panel, const std::string& file)
{
    // None beside the model is the usual case; one that is there but unusable is worth a line.
    std::error_code unreachable; // a symbolic link loop, say: that is worth the line too
    if (!std::filesystem::exists(file, unreachable) && !unreachable) return false;
    const KxCStatus read = panel.Read_Modelview(file);
    if (!read) Show_User_Message(file + ": not used: " + read.Reason());
    return read.Ok();
}

} // namespace OrvaneImage
