#pragma once
// What the image and video commands share: the options of the view (size,
// difficulty, render mode, camera, light, orbit, parameter assignments) and
// how they reach the driver around the loading of a model or animation.
#include <memory>
#include <string>
#include <vector>

#include "KxCCommand.h"
#include "params/KxEnums.h"

namespace KxOGLPanel {
class KxCHeadlessPanel;
}
namespace OrvaneImage {
class KxCOrvaneDriver;
}

namespace KxCli {

struct KxCViewOptions {
    std::string Out, Camera, Light, Save_Camera, Save_Light;
    int Width = 1024, Height = 768;
    OrvaneImage::KxEnumDifficulty Difficulty = OrvaneImage::KxEnumDifficulty::Easy;
    bool Classic = false;
    int Seed = 1024;
    OrvaneImage::KxEnumOrvaneMode Mode = OrvaneImage::KxEnumOrvaneMode::Orvane;
    double Yaw = 0.0, Pitch = 0.0;
    std::vector<std::string> Assignments;
    bool Score = false;
    std::string Json;
};

/// "WxH" of a view the program makes (View_Size_Problem finds nothing against it).
bool Parse_Size(const std::string& text, int& width, int& height);

/// Stores a non-empty text in field.
std::function<bool(const std::string&)> Store_Text(std::string& field);

class KxCViewCommand : public KxCCommand {
protected:
    using KxCCommand::KxCCommand;

    /// --size, --difficulty (of the summary set `summary_set` names), --classic, --seed, --mode, --camera (whose
    /// default `camera_default` describes), --light and --orbit.
    void Declare_View_Options(const std::string& summary_set, const std::string& camera_default);
    /// --set and --see-through.
    void Declare_Assignments();
    /// --save-camera and --save-light.
    void Declare_View_Saving();
    /// --score and --json: the camouflage meter on the composed picture.
    void Declare_Score_Options();
    /// True when --score or --json asks for the meter.
    bool Wants_Score() const { return m_View.Score || !m_View.Json.empty(); }
    /// What CLI11 cannot check, before anything is loaded: the output's type among types, a
    /// meter asked of the scene mode, and every assignment's path and value. "" or the usage message.
    std::string Check_View_Options(const std::vector<std::string>& types) const;

    /// The main view and the light panel of the size asked for; false after the line that says why.
    bool Create_Panels(std::unique_ptr<KxOGLPanel::KxCHeadlessPanel>& view,
                       std::unique_ptr<KxOGLPanel::KxCHeadlessPanel>& light) const;
    /// Before a load, once the load options have their defaults: starts the driver, aims the
    /// light panel as a key light, sets the difficulty, applies the assignments to the load
    /// options and summary sets, frames a newly loaded model by default, and clears the timer.
    /// Exit_Ok or the exit code.
    int Begin_Load(OrvaneImage::KxCOrvaneDriver& driver, KxOGLPanel::KxCHeadlessPanel& view,
                   KxOGLPanel::KxCHeadlessPanel& light);
    /// After a load: --camera and --light, the assignments to the loaded item, then the light
    /// panel's paint that sets the shading light. Exit_Ok or the exit code.
    int End_Load(OrvaneImage::KxCOrvaneDriver& driver, KxOGLPanel::KxCHeadlessPanel& view,
                 KxOGLPanel::KxCHeadlessPanel& light);
    /// Writes the view files --save-camera and --save-light ask for. Exit_Ok or Exit_Failure.
    int Save_Views(OrvaneImage::KxCOrvaneDriver& driver) const;

    KxCViewOptions m_View;
};

} // namespace KxCli
