#pragma once
// The window's look: a Qt widget style and a colour palette for the whole
// application, remembered between runs. "Color Picker" tints the current
// palette with a chosen colour, previewing while the colour dialog's colour
// changes and restoring the palette when the dialog is cancelled. Nothing but
// the look changes with the theme.
#include <QObject>
#include <QPalette>
#include <QStringList>

class QColorDialog;
class QMenu;
class QSettings;
class QWidget;

namespace KxGui {

class KxCThemes : public QObject {
    Q_OBJECT
public:
    /// The palettes offered, by name.
    static QStringList Palette_Names();
    /// The palette called name; the style's own palette for an unknown name.
    static QPalette Named_Palette(const QString& name);
    /// base with its background colours mixed towards tint.
    static QPalette Tinted(const QPalette& base, const QColor& tint);

    /// Themes for the windows of window's application; the colour dialog is window's child.
    explicit KxCThemes(QWidget* window);

    /// The widget styles this machine offers (Fusion and at least one other).
    QStringList Style_Names() const;
    /// Switches to the style called name and keeps the palette.
    void Apply_Style(const QString& name);
    /// Switches to the palette called name.
    void Apply_Palette(const QString& name);
    /// Opens the colour dialog that tints the current palette (see above); returns at once.
    void Pick_Color();
    /// The open colour dialog, or null.
    QColorDialog* Color_Picker() const { return mp_Picker; }

    /// Fills the "&Style" and "&Color" menus, marking the current choices.
    void Fill_Menus(QMenu* style_menu, QMenu* color_menu);
    /// Applies the style, palette and tint stored in settings (Fusion and "Vista Glass" when none).
    void Load(QSettings& settings);
    /// Stores the style, palette and tint in settings.
    void Save(QSettings& settings) const;

private:
    void Set_Palette(const QPalette& palette);

    QWidget* mp_Window;
    QString m_Style;
    QString m_Palette_Name;
    QColor m_Tint; ///< invalid when the palette is not tinted
    QColorDialog* mp_Picker = nullptr;
};

} // namespace KxGui
