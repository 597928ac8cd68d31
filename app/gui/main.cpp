// orvane-gui: the desktop window of the camouflage picture tool.
#include <QApplication>
#include <QCommandLineParser>

#include <iostream>

#include "KxCMainWindow.h"
#include "KxGuiSetup.h"

int main(int argc, char** argv)
{
    // This setup runs before the QApplication object exists.
    KxGui::Prepare_Application();
    QApplication app(argc, argv);
    // Qt's QSettings takes the organization and application names set here to decide where
    // settings are stored.
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationName("orvane-gui");
    QApplication::setApplicationVersion(ORVANE_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The desktop window of Orvane: turns a 3D triangle mesh into a camouflage picture, or a keyframe\n"
        "animation into a camouflage video.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("FILES",
                                 "a still model (OBJ, PLY, STL, glTF, FBX, Collada, MD2, ... any type the\n"
                                 "command line reads), an animation's description file (.ov), or two or more\n"
                                 "keyframes of an animation (model files) in order",
                                 "[MODEL | ANIM.ov | KEYFRAMES...]");
    // process() answers --help and --version itself and ends the program. It also ends the program
    // on an option it does not know.
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    // The files are checked before any window is made. A non-empty problem ends the run with exit
    // code 2 and no window.
    if (const QString problem = KxGui::KxCMainWindow::Start_Files_Problem(files); !problem.isEmpty()) {
        std::cerr << "orvane-gui: " << problem.toStdString() << " (see orvane-gui --help)" << std::endl;
        return 2;
    }
    // data/ and utils/ lie beside the program.
    KxGui::KxCMainWindow window(QCoreApplication::applicationDirPath().toStdString());
    window.show();
    // The files are opened only once the window is shown. An empty list is passed on as well.
    window.Open_At_Start(files);
    return app.exec();
}
