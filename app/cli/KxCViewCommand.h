#pragma once
// What the image and video commands share: the options of the view (size,
// difficulty, render mode, camera, light, orbit, parameter settings) and of
// the meter, and how they become the library's load options, view and options.
#include <string>
#include <vector>

#include "KxCCommand.h"

namespace KxCli {

struct KxCViewOptions {
    std::string Out, Save_Camera, Save_Light;
    orvane::View View;
    orvane::Options Options;
    orvane::LoadOptions Load;
    /// --set in the order given, load options and others together.
    std::vector<std::string> Assignments;
    std::string Json;
};

/// "WxH" of a view the program makes (orvane::check finds nothing against it).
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
    bool Wants_Score() const { return m_View.Options.score || !m_View.Json.empty(); }
    /// What CLI11 cannot check, before anything is loaded: the output's type among types, a
    /// meter asked of the scene mode, and every assignment's path and value. "" or the usage
    /// message. The assignments are then shared out: those of the load options to Load, the
    /// others to Options.
    std::string Check_View_Options(const std::vector<std::string>& types);
    /// The library's context, listening to the console; false after the line that says why it
    /// cannot make pictures.
    bool Open_Context(orvane::Context& context) const;
    /// Writes the view files --save-camera and --save-light ask for, of the poses a picture or
    /// the frames are made in. Exit_Ok or Exit_Failure.
    int Save_Views(const orvane::Pose& camera, const orvane::Pose& light) const;

    KxCViewOptions m_View;
};

} // namespace KxCli
