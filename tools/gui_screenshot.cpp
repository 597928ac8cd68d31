// gui_screenshot: the README's picture of the desktop window. Opens MODEL, generates its
// camouflage picture, opens the parameter and render inspectors beside the window and
// saves the part of the screen they cover as OUT.png. Run on a virtual display by
// scripts/gui_screenshot.sh:
//   build/bin/gui_screenshot data/models/cow.obj docs/gui.png
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidgetItem>

#include <iostream>

#include "KxCInputForm.h"
#include "KxCMainWindow.h"
#include "KxCPropGrid.h"
#include "KxGuiSetup.h"

namespace {

/// Runs the event loop for ms milliseconds, or until done says so.
template <class Done>
void Settle(int ms, Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !done()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void Settle(int ms)
{
    Settle(ms, [] { return false; });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: gui_screenshot MODEL OUT.png" << std::endl;
        return 2;
    }
    KxGui::Prepare_Application();
    QApplication app(argc, argv);
    // Settings of its own that go away: the picture shows the window as it first starts.
    QTemporaryDir settings;
    KxGui::Use_Settings_In(settings.path());
    QApplication::setApplicationVersion(ORVANE_VERSION);
    KxGui::KxCMainWindow window(QCoreApplication::applicationDirPath().toStdString());
    window.show();
    Settle(10000, [&window] { return window.Ready(); });
    if (!window.Ready() || !window.Open_Model(argv[1])) return 1;
    Settle(500);
    window.ToolBarExecuBtn_Click();
    window.MenuParamBtn_Click();
    window.MenuRenderBtn_Click();
    for (const char* row : {"Sample", "Sample.Importance"})
        window.MeshParamForm()->InputPropGrid()->Row(row)->setExpanded(true);
    Settle(1500);
    const QList<QWidget*> windows = {&window, window.MeshParamForm(), window.AppParamForm(), window.MeshPropForm(),
                                     window.AppPropForm()};
    QRect area;
    for (const QWidget* w : windows) area |= w->frameGeometry();
    // Each window grabbed with its frame onto a clear background, not the empty desktop around them.
    QPixmap shot(area.size());
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    for (const QWidget* w : windows) {
        const QRect r = w->frameGeometry();
        painter.drawPixmap(r.topLeft() - area.topLeft(), window.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()));
    }
    painter.end();
    if (!shot.save(argv[2])) return 1;
    std::cout << "Wrote " << argv[2] << " (" << area.width() << " x " << area.height() << ")" << std::endl;
    return 0;
}
