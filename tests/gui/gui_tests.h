#pragma once
// The desktop window's test suites (QTest), each run by its name on a virtual display,
// and what several of them share.
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "util/KxUserMessage.h"

class QWidget;

namespace KxGui {
class KxCMainWindow;
}

namespace gui_test {

/// The suites by name ("window", "player", "grid", "themes").
std::unique_ptr<QObject> Make_Window_Test();
std::unique_ptr<QObject> Make_Player_Test();
std::unique_ptr<QObject> Make_Grid_Test();
std::unique_ptr<QObject> Make_Themes_Test();

/// A bundled model, a file of the bundled animation.
QString Model(const char* name);
QString Animation(const char* name);

/// The share of a picture's pixels that are ink (grey below the middle), as the meter counts them.
double Ink_Fraction(const QImage& picture);

/// The share of pixels whose grey values differ by more than a quarter of the range.
double Changed_Fraction(const QImage& a, const QImage& b);

/// The messages the window would show, kept instead.
class KxCMessageLog : public KxCMessageSink {
public:
    void Show_Message(const std::string& text) override { Texts << QString::fromStdString(text); }
    QStringList Texts;
};

/// Shows window and waits until it is on the screen and its main view is ready; false when it
/// did not get there.
bool Show_Ready(KxGui::KxCMainWindow& window);

/// Drags files from the desktop onto panel and drops them; false when the panel refused the drag.
bool Drop(QWidget* panel, const QStringList& files);

} // namespace gui_test
