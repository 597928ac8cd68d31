#include "KxGuiSetup.h"

#include <QApplication>
#include <QSettings>
#include <QSurfaceFormat>

#include "KxCGLPanel.h"

namespace KxGui {

void Prepare_Application()
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The context the views share with is made in this format, so it matches theirs.
    QSurfaceFormat::setDefaultFormat(KxCGLPanel::Panel_Format(true));
}

void Use_Settings_In(const QString& folder)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace KxGui
