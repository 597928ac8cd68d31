// The window's themes: styles, named palettes, the colour picker's preview and restore, and
// the theme remembered in the settings.
#include <QApplication>
#include <QColorDialog>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QTest>

#include "KxCThemes.h"
#include "gui_tests.h"

namespace gui_test {

namespace {

using KxGui::KxCThemes;

// The window colour of the application-wide palette; every palette check here reads this one role.
QColor Window_Color() { return QApplication::palette().color(QPalette::Window); }

} // namespace

class ThemesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void styles_include_fusion_and_another();
    void a_style_keeps_the_palette();
    void each_named_palette_is_its_own();
    void color_picker_previews_and_restores_on_cancel();
    void color_picker_keeps_the_chosen_tint();
    void the_theme_is_remembered();

private:
    // Declared before m_Themes, so it is destroyed after the themes object that was given its
    // address.
    QWidget m_Window;
    std::unique_ptr<KxCThemes> m_Themes;
};

void ThemesTest::init()
{
    // Replaces the previous test's themes object, so each test starts from Fusion with the Blue
    // palette whatever the last test left.
    m_Themes = std::make_unique<KxCThemes>(&m_Window);
    m_Themes->Apply_Style("Fusion");
    m_Themes->Apply_Palette("Blue");
}

void ThemesTest::styles_include_fusion_and_another()
{
    const QStringList styles = m_Themes->Style_Names();
    QVERIFY(styles.contains("Fusion"));
    QVERIFY2(styles.size() >= 2, qPrintable(styles.join(", ")));
}

void ThemesTest::a_style_keeps_the_palette()
{
    const QColor blue = Window_Color();
    // The negative lookahead matches every name except exactly "Fusion", so first() picks some
    // other style; it relies on the second style that styles_include_fusion_and_another checks
    // for.
    const QString other = m_Themes->Style_Names().filter(QRegularExpression("^(?!Fusion$)")).first();
    m_Themes->Apply_Style(other);
    // Compared in lower case because the listed name and QStyle::name may differ only in case.
    QCOMPARE(QApplication::style()->name().toLower(), other.toLower());
    QCOMPARE(Window_Color(), blue);
}

void ThemesTest::each_named_palette_is_its_own()
{
    QSet<QRgb> windows;
    for (const QString& name : KxCThemes::Palette_Names()) {
        m_Themes->Apply_Palette(name);
        // Collected in a set, so two palettes with the same window colour collapse into one entry
        // and the count of four fails.
        windows << Window_Color().rgb();
    }
    QCOMPARE(KxCThemes::Palette_Names(), QStringList({"Black", "Blue", "Silver", "Vista Glass"}));
    QCOMPARE(windows.size(), 4);
}

void ThemesTest::color_picker_previews_and_restores_on_cancel()
{
    const QPalette before = QApplication::palette();
    m_Themes->Pick_Color();
    QColorDialog* picker = m_Themes->Color_Picker();
    QVERIFY(picker && picker->isVisible());
    picker->setCurrentColor(Qt::red);
    // Setting the picker's colour tints the live palette at once, using the palette from before
    // the picker opened as the base.
    QCOMPARE(Window_Color(), KxCThemes::Tinted(before, Qt::red).color(QPalette::Window));
    QVERIFY(Window_Color() != before.color(QPalette::Window));
    picker->reject();
    // Cancel must put back the whole palette, not only the window colour.
    QCOMPARE(QApplication::palette(), before);
    // Polled, since the picker may be let go of only after further events rather than inside
    // reject.
    QTRY_VERIFY(!m_Themes->Color_Picker());
}

void ThemesTest::color_picker_keeps_the_chosen_tint()
{
    const QPalette blue = QApplication::palette();
    m_Themes->Pick_Color();
    m_Themes->Color_Picker()->setCurrentColor(Qt::green);
    m_Themes->Color_Picker()->accept();
    // The tint is applied to the Blue palette from init, so the accepted palette is that base
    // tinted green.
    QCOMPARE(QApplication::palette(), KxCThemes::Tinted(blue, Qt::green));
}

void ThemesTest::the_theme_is_remembered()
{
    m_Themes->Apply_Palette("Black");
    m_Themes->Pick_Color();
    m_Themes->Color_Picker()->setCurrentColor(QColor(0, 0, 200));
    m_Themes->Color_Picker()->accept();
    const QPalette chosen = QApplication::palette();
    QSettings settings;
    m_Themes->Save(settings);
    // Silver overwrites the chosen palette, so Load has to change it back for the comparison to
    // pass.
    m_Themes->Apply_Palette("Silver");
    // A second, temporary themes object on the same window does the loading, so the restored
    // palette can only come from the settings, not from m_Themes' own state.
    KxCThemes(&m_Window).Load(settings);
    QCOMPARE(QApplication::palette(), chosen);
}

std::unique_ptr<QObject> Make_Themes_Test() { return std::make_unique<ThemesTest>(); }

} // namespace gui_test

#include "test_themes.moc"
