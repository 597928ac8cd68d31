#pragma once
// The icons of the window's toolbars: the desktop theme's icon when it has one,
// else Qt's standard icon or one drawn here.
#include <QIcon>

namespace KxGui {

enum class KxEnumIcon {
    Open_Model, Open_Motion, Save, Generate, Configure, Rewind, Start, Play, Pause, Record, End, Forward, Model, Picture
};

/// The icon for a toolbar button.
QIcon Icon(KxEnumIcon which);

} // namespace KxGui
