// What several of the window's test suites share: bundled files, ink measures of pictures,
// a window made ready and files dropped on a view.
#include "gui_tests.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <opencv2/imgproc.hpp>

#include "KxCMainWindow.h"
#include "meter/KxInk.h"

namespace gui_test {

// Helpers for the window tests: paths into the source tree's data folders, greyscale copies of
// captured pictures measured as an ink fraction or a changed fraction, a wait until a window is
// shown and ready, and a simulated drag and drop of local files onto a widget.
QString Model(const char* name) { return QString(ORVANE_SOURCE_DIR "/data/models/") + name; }

QString Animation(const char* name) { return QString(ORVANE_SOURCE_DIR "/data/animations/") + name; }

namespace {

cv::Mat Grey(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // The Mat borrows grey's rows with their stride; clone copies them before grey is destroyed on
    // return.
    cv::Mat view(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()), grey.bytesPerLine());
    return view.clone();
}

} // namespace

double Ink_Fraction(const QImage& picture)
{
    const cv::Mat ink = OrvaneImage::Ink_Image(Grey(picture));
    // The share of the picture's pixels that Ink_Image marks, from 0 to 1.
    return static_cast<double>(cv::countNonZero(ink)) / ink.total();
}

double Changed_Fraction(const QImage& a, const QImage& b)
{
    cv::Mat difference;
    cv::absdiff(Grey(a), Grey(b), difference);
    // A pixel counts as changed when its grey levels differ by more than 64; absdiff needs a and b
    // to be the same size.
    return static_cast<double>(cv::countNonZero(difference > 64)) / difference.total();
}

bool Show_Ready(KxGui::KxCMainWindow& window)
{
    window.show();
    // Both waits give up after QTest's default timeout and return false instead of hanging the
    // test.
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitFor([&window] { return window.Ready(); });
}

bool Drop(QWidget* panel, const QStringList& files)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &enter);
    // A panel that refuses the drag would never be sent the drop, so the files count as not taken.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &drop);
    return true;
}

} // namespace gui_test
