/*
 * Builds application palettes from a table of five named colours each, tints a palette's
 * background roles towards a chosen colour, and switches the application's Qt style and palette.
 * m_Style, m_Palette_Name and m_Tint record the current choices. Load applies the stored choices,
 * the actions from Fill_Menus change them, and Save writes them back.
 */
#include "KxCThemes.h"

#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

namespace KxGui {

namespace {

struct KxCPaletteColors {
    const char* Name;
    QColor Window, Base, Button, Text, Highlight;
};

const KxCPaletteColors kPalettes[] = {
    {"Black", QColor(45, 45, 48), QColor(30, 30, 30), QColor(60, 60, 63), QColor(240, 240, 240), QColor(61, 122, 184)},
    {"Blue", QColor(213, 227, 244), QColor(255, 255, 255), QColor(196, 216, 240), QColor(21, 43, 80), QColor(61, 122, 184)},
    {"Silver", QColor(229, 231, 235), QColor(255, 255, 255), QColor(217, 220, 225), QColor(32, 32, 32), QColor(110, 127, 153)},
    {"Vista Glass", QColor(233, 238, 245), QColor(255, 255, 255), QColor(220, 230, 242), QColor(26, 26, 26), QColor(51, 153, 255)},
};

// Linear blend per channel, keeping a's alpha: t 0 gives a and t 1 gives b. The Black palette's
// base (30,30,30) mixed with its window (45,45,48) at 0.5 gives about (37.5,37.5,39).
QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF());
}

QPalette Make_Palette(const KxCPaletteColors& c)
{
    // Qt derives every role from the button and window colours given here; the lines below then
    // override the roles the table decides.
    QPalette p(c.Button, c.Window);
    p.setColor(QPalette::Base, c.Base);
    p.setColor(QPalette::AlternateBase, Mix(c.Base, c.Window, 0.5));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(role, c.Text);
    p.setColor(QPalette::ToolTipBase, c.Button);
    p.setColor(QPalette::Highlight, c.Highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, Mix(c.Text, c.Base, 0.5));
    // Disabled text is pulled 55% towards the window colour: Black's text red 240 becomes 240 +
    // (45 − 240) × 0.55, about 133.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, Mix(c.Text, c.Window, 0.55));
    return p;
}

// How far a tint pulls the background colours towards itself.
constexpr double kTint_Share = 0.35;

} // namespace

QStringList KxCThemes::Palette_Names()
{
    QStringList names;
    for (const KxCPaletteColors& c : kPalettes) names << c.Name;
    return names;
}

QPalette KxCThemes::Named_Palette(const QString& name)
{
    for (const KxCPaletteColors& c : kPalettes)
        if (name == c.Name) return Make_Palette(c);
    // Any name not in the table, compared with case, gives the current style's own palette.
    return QApplication::style()->standardPalette();
}

QPalette KxCThemes::Tinted(const QPalette& base, const QColor& tint)
{
    QPalette p = base;
    const QPalette::ColorRole backgrounds[] = {QPalette::Window,   QPalette::Base,     QPalette::AlternateBase,
                                               QPalette::Button,   QPalette::Light,    QPalette::Midlight,
                                               QPalette::Mid,      QPalette::Dark,     QPalette::ToolTipBase};
    // All three colour groups are tinted, while text and highlight roles stay as they are. With
    // kTint_Share 0.35, Vista Glass's window red 233 mixed towards a red of 255 becomes 233 + 22 ×
    // 0.35, about 241.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : backgrounds) p.setColor(group, role, Mix(base.color(group, role), tint, kTint_Share));
    return p;
}

KxCThemes::KxCThemes(QWidget* window) : QObject(window), mp_Window(window) {}

QStringList KxCThemes::Style_Names() const { return QStyleFactory::keys(); }

void KxCThemes::Apply_Style(const QString& name)
{
    // An unknown name changes nothing, not even m_Style.
    if (!QStyleFactory::keys().contains(name, Qt::CaseInsensitive)) return;
    m_Style = name;
    // Setting a style resets the application's palette.
    const QPalette palette = QApplication::palette();
    QApplication::setStyle(name);
    Set_Palette(palette);
}

void KxCThemes::Apply_Palette(const QString& name)
{
    m_Palette_Name = name;
    m_Tint = QColor();
    Set_Palette(Named_Palette(name));
}

void KxCThemes::Set_Palette(const QPalette& palette) { QApplication::setPalette(palette); }

void KxCThemes::Pick_Color()
{
    // A second call only brings the open dialog to the front.
    if (mp_Picker) return mp_Picker->raise();
    // base is the untinted named palette, so each previewed colour replaces the last tint instead
    // of adding to it. before holds the palette as it is now, tinted or not, for a cancel.
    const QPalette base = Named_Palette(m_Palette_Name);
    const QPalette before = QApplication::palette();
    const QColor before_tint = m_Tint;
    mp_Picker = new QColorDialog(m_Tint.isValid() ? m_Tint : base.color(QPalette::Window), mp_Window);
    mp_Picker->setOption(QColorDialog::DontUseNativeDialog);
    // The dialog deletes itself on closing, and the destroyed connection below clears mp_Picker so
    // that the next call makes a new dialog.
    mp_Picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(mp_Picker, &QColorDialog::currentColorChanged, this,
            [this, base](const QColor& c) { Set_Palette(Tinted(base, c)); });
    connect(mp_Picker, &QColorDialog::colorSelected, this, [this, base](const QColor& c) {
        m_Tint = c;
        Set_Palette(Tinted(base, c));
    });
    connect(mp_Picker, &QColorDialog::rejected, this, [this, before, before_tint] {
        m_Tint = before_tint;
        Set_Palette(before);
    });
    connect(mp_Picker, &QObject::destroyed, this, [this] { mp_Picker = nullptr; });
    // open shows the dialog window-modal and returns at once; the connections above do the rest.
    mp_Picker->open();
}

void KxCThemes::Fill_Menus(QMenu* style_menu, QMenu* color_menu)
{
    // An action group is exclusive by default, so checking one style unchecks the others.
    auto* styles = new QActionGroup(style_menu);
    for (const QString& name : Style_Names()) {
        QAction* a = styles->addAction(name);
        a->setCheckable(true);
        // Compared without case, as Apply_Style accepts names.
        a->setChecked(name.compare(m_Style, Qt::CaseInsensitive) == 0);
        connect(a, &QAction::triggered, this, [this, name] { Apply_Style(name); });
    }
    style_menu->addActions(styles->actions());
    auto* palettes = new QActionGroup(color_menu);
    for (const QString& name : Palette_Names()) {
        QAction* a = palettes->addAction(name);
        a->setCheckable(true);
        a->setChecked(name == m_Palette_Name);
        connect(a, &QAction::triggered, this, [this, name] { Apply_Palette(name); });
    }
    color_menu->addActions(palettes->actions());
    color_menu->addSeparator();
    connect(color_menu->addAction("Color Picker"), &QAction::triggered, this, &KxCThemes::Pick_Color);
}

void KxCThemes::Load(QSettings& settings)
{
    Apply_Style(settings.value("theme/style", "Fusion").toString());
    Apply_Palette(settings.value("theme/palette", "Vista Glass").toString());
    // Save writes an empty text when the palette is untinted, which QColor reads as invalid, so
    // Load ends with the plain named palette.
    const QColor tint(settings.value("theme/tint").toString());
    if (!tint.isValid()) return;
    m_Tint = tint;
    // Apply_Palette has just cleared m_Tint, so the tint is restored here and applied over the
    // plain palette.
    Set_Palette(Tinted(Named_Palette(m_Palette_Name), tint));
}

void KxCThemes::Save(QSettings& settings) const
{
    settings.setValue("theme/style", m_Style);
    settings.setValue("theme/palette", m_Palette_Name);
    settings.setValue("theme/tint", m_Tint.isValid() ? m_Tint.name() : QString());
}

} // namespace KxGui
