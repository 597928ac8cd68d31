#include "KxCStatusStrip.h"

#include <QLabel>
#include <QProgressBar>

namespace KxGui {

KxCStatusStrip::KxCStatusStrip(QWidget* parent)
    : QStatusBar(parent), mp_ViewState(new QLabel(this)), mp_AppStatus(new QLabel(this)),
      mp_ProgressBar(new QProgressBar(this))
{
    setSizeGripEnabled(true);
    mp_ProgressBar->setFixedSize(100, 19);
    mp_ProgressBar->setTextVisible(false);
    mp_ProgressBar->setValue(0);
    addWidget(mp_ViewState);
    addWidget(mp_AppStatus, 1);
    addPermanentWidget(mp_ProgressBar);
}

void KxCStatusStrip::Show_View_State(const QString& text) { mp_ViewState->setText(text); }

void KxCStatusStrip::Show_Progress(const QString& text, int min, int max, int value)
{
    mp_ProgressBar->setRange(min, max);
    Show_Progress(text, value);
}

void KxCStatusStrip::Show_Progress(const QString& text, int value)
{
    mp_AppStatus->setText(text);
    mp_ProgressBar->setValue(value);
    mp_AppStatus->repaint();
    mp_ProgressBar->repaint();
}

QString KxCStatusStrip::View_State_Text() const { return mp_ViewState->text(); }

QString KxCStatusStrip::App_Status_Text() const { return mp_AppStatus->text(); }

} // namespace KxGui
