#include "KxGuiSetup.h"

#include <QApplication>
#include <QSurfaceFormat>

#include "KxCGLPanel.h"

namespace KxGui {

void Prepare_Application()
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The context the views share with is made in this format, so it matches theirs.
    QSurfaceFormat::setDefaultFormat(KxCGLPanel::Panel_Format(true));
}

} // namespace KxGui
