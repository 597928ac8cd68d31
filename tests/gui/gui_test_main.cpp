// Runs one suite of the window's tests: orvane_gui_tests SUITE [QTest options].
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <map>

#include "KxGuiSetup.h"
#include "gui_tests.h"

int main(int argc, char** argv)
{
    const std::map<std::string, std::function<std::unique_ptr<QObject>()>> suites = {
        {"window", gui_test::Make_Window_Test}, {"player", gui_test::Make_Player_Test},
        {"grid", gui_test::Make_Grid_Test}, {"themes", gui_test::Make_Themes_Test}};
    if (argc < 2 || !suites.count(argv[1])) {
        std::cerr << "usage: orvane_gui_tests window|player|grid|themes [QTest options]" << std::endl;
        return 2;
    }
    KxGui::Prepare_Application();
    QApplication app(argc, argv);
    // Settings of the tests' own, which go away with them.
    QTemporaryDir settings;
    KxGui::Use_Settings_In(settings.path());
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationName("orvane-gui-tests");
    const std::unique_ptr<QObject> suite = suites.at(argv[1])();
    // QTest reads the program name and its own options; the suite's name is neither.
    argv[1] = argv[0];
    return QTest::qExec(suite.get(), argc - 1, argv + 1);
}
