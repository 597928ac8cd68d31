// The camera and light commands: the main view's camera and the light panel's
// pose read from and saved to view files.
#include <filesystem>

#include "pipeline/driver/KxCOrvaneDriver.h"
#include "util/KxUserMessage.h"

namespace OrvaneImage {

namespace {

/// Tells the user "<verb> NAME failed", NAME being the file's name without folder and extension.
bool Tell_Failure(const std::string& verb, const std::string& file)
{
    Show_User_Message(verb + " " + std::filesystem::path(file).stem().string() + " failed");
    return false;
}

} // namespace

bool KxCOrvaneDriver::MenuOpnCam_Click(const std::string& file)
{
    m_MainView.Make_Current();
    if (!m_MainView.Read_Modelview(file)) return Tell_Failure("Read", file);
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
    if (!m_LightView.Read_Modelview(file)) return Tell_Failure("Read", file);
    // The light panel's paint moves the shading light and repaints the main view.
    m_LightView.Repaint();
    return true;
}

bool KxCOrvaneDriver::MenuSavLight_Click(const std::string& file)
{
    return m_LightView.Save_Modelview(file) || Tell_Failure("Save", file);
}

} // namespace OrvaneImage
