#include "KxCStatusStrip.h"

#include <QLabel>
#include <QProgressBar>

namespace KxGui {

KxCStatusStrip::KxCStatusStrip(QWidget* parent)
    : QStatusBar(parent), mp_FormStatus(new QLabel(this)), mp_AppStatus(new QLabel(this)),
      mp_ProgressBar(new QProgressBar(this))
{
    setSizeGripEnabled(true);
    mp_ProgressBar->setFixedSize(100, 19);
    mp_ProgressBar->setTextVisible(false);
    mp_ProgressBar->setValue(0);
    addWidget(mp_FormStatus);
    addWidget(mp_AppStatus, 1);
    addPermanentWidget(mp_ProgressBar);
}

void KxCStatusStrip::Show_Form_Status(const QString& text) { mp_FormStatus->setText(text); }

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

QString KxCStatusStrip::Form_Status_Text() const { return mp_FormStatus->text(); }

QString KxCStatusStrip::App_Status_Text() const { return mp_AppStatus->text(); }

} // namespace KxGui
