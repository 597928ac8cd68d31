/*
 * Lays out the strip as a view-state label, a stretching application-status label and a fixed 100
 * by 19 progress bar at the right. The status label is a private QLabel subclass that draws its
 * own shortened text.
 */
#include "KxCStatusStrip.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace KxGui {

namespace {

/// A one-line label that takes the width the strip gives it and never asks for more: a text too
/// long for it ends in "..." and shows whole in the tool tip.
class KxCElidedLabel : public QLabel {
public:
    explicit KxCElidedLabel(QWidget* parent) : QLabel(parent)
    {
        // Ignored lets the layout give this label any width, whatever its text's size hint asks
        // for.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(0);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

} // namespace

KxCStatusStrip::KxCStatusStrip(QWidget* parent)
    : QStatusBar(parent), mp_ViewState(new QLabel(this)), mp_AppStatus(new KxCElidedLabel(this)),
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
    // The range is set first because a QProgressBar ignores a value outside its current range. A
    // 50 set while the range is still 0..0 would be lost.
    mp_ProgressBar->setRange(min, max);
    Show_Progress(text, value);
}

void KxCStatusStrip::Show_Progress(const QString& text, int value)
{
    mp_AppStatus->setText(text);
    mp_AppStatus->setToolTip(text);
    mp_ProgressBar->setValue(value);
    // repaint paints now rather than at the next event-loop turn, which work running on this
    // thread would hold off.
    mp_AppStatus->repaint();
    mp_ProgressBar->repaint();
}

QString KxCStatusStrip::View_State_Text() const { return mp_ViewState->text(); }

QString KxCStatusStrip::App_Status_Text() const { return mp_AppStatus->text(); }

} // namespace KxGui
