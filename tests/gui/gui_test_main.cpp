// Runs one suite of the window's tests: orvane_gui_tests SUITE [QTest options].
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <opencv2/imgproc.hpp>

#include <iostream>
#include <map>

#include "KxGuiSetup.h"
#include "gui_tests.h"
#include "meter/KxInk.h"

namespace gui_test {

QString Model(const char* name) { return QString(ORVANE_SOURCE_DIR "/data/models/") + name; }

namespace {

cv::Mat Grey(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    cv::Mat view(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()), grey.bytesPerLine());
    return view.clone();
}

} // namespace

double Ink_Fraction(const QImage& picture)
{
    const cv::Mat ink = OrvaneImage::Ink_Image(Grey(picture));
    return static_cast<double>(cv::countNonZero(ink)) / ink.total();
}

double Changed_Fraction(const QImage& a, const QImage& b)
{
    cv::Mat difference;
    cv::absdiff(Grey(a), Grey(b), difference);
    return static_cast<double>(cv::countNonZero(difference > 64)) / difference.total();
}

} // namespace gui_test

int main(int argc, char** argv)
{
    const std::map<std::string, std::function<std::unique_ptr<QObject>()>> suites = {
        {"window", gui_test::Make_Window_Test}, {"grid", gui_test::Make_Grid_Test}, {"themes", gui_test::Make_Themes_Test}};
    if (argc < 2 || !suites.count(argv[1])) {
        std::cerr << "usage: orvane_gui_tests window|grid|themes [QTest options]" << std::endl;
        return 2;
    }
    KxGui::Prepare_Application();
    QApplication app(argc, argv);
    // Settings of the tests' own, which go away with them.
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationName("orvane-gui-tests");
    const std::unique_ptr<QObject> suite = suites.at(argv[1])();
    // QTest reads the program name and its own options; the suite's name is neither.
    argv[1] = argv[0];
    return QTest::qExec(suite.get(), argc - 1, argv + 1);
}
