#pragma once
// The icons of the window's toolbars, drawn here in the colours of the current
// palette: glyphs and outlines in its button text colour, so that every icon
// reads on a light and on a dark theme alike. Icons are drawn anew when the
// palette changes (Set_Icon keeps an action's icon following it).
#include <QIcon>

class QAction;

namespace KxGui {

enum class KxEnumIcon {
    Open_Model, Open_Motion, Save, Generate, Configure, Rewind, Start, Play, Pause, Record, End, Forward, Model, Picture
};

/// The icon for a toolbar button, in the colours of the application's palette now.
QIcon Icon(KxEnumIcon which);

/// Gives action the icon and remembers which, so that Refresh_Icons draws it again.
void Set_Icon(QAction* action, KxEnumIcon which);

/// Draws the icons of the actions of Set_Icon among owner's children again, in the colours of the
/// application's palette now.
void Refresh_Icons(QObject* owner);

} // namespace KxGui
