#pragma once
// The desktop window's test suites (QTest), each run by its name on a virtual display,
// and what several of them share.
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace gui_test {

/// The suites by name ("window", "grid", "themes").
std::unique_ptr<QObject> Make_Window_Test();
std::unique_ptr<QObject> Make_Grid_Test();
std::unique_ptr<QObject> Make_Themes_Test();

/// A bundled model.
QString Model(const char* name);

/// The share of a picture's pixels that are ink (grey below the middle), as the meter counts them.
double Ink_Fraction(const QImage& picture);

/// The share of pixels whose grey values differ by more than a quarter of the range.
double Changed_Fraction(const QImage& a, const QImage& b);

} // namespace gui_test
