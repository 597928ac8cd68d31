// orvane-gui: the desktop window of the camouflage picture tool.
#include <QApplication>
#include <QCommandLineParser>

#include <iostream>

#include "KxCMainWindow.h"
#include "KxGuiSetup.h"

int main(int argc, char** argv)
{
    KxGui::Prepare_Application();
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationName("orvane-gui");
    QApplication::setApplicationVersion(ORVANE_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription("The desktop window of Orvane: turns a 3D triangle mesh into a camouflage picture.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("MODEL", "a still model (.obj) to open", "[MODEL.obj]");
    parser.process(app);
    const QStringList models = parser.positionalArguments();
    if (models.size() > 1) {
        std::cerr << "orvane-gui: one model at a time (see orvane-gui --help)" << std::endl;
        return 2;
    }
    // data/ and utils/ lie beside the program.
    KxGui::KxCMainWindow window(QCoreApplication::applicationDirPath().toStdString());
    window.show();
    if (!models.isEmpty()) window.Open_At_Start(models.first());
    return app.exec();
}
