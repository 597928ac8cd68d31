#pragma once
// The window's status strip: what the view shows (the model, or the picture
// with its size and whether it is out of date), the application status (what
// the program is doing) and a progress bar. Each change is painted at once, so
// long work on the window's thread shows its steps. A long text never widens the
// window: it is cut short with "..." and shows whole in its tool tip.
#include <QStatusBar>

class QLabel;
class QProgressBar;

namespace KxGui {

class KxCStatusStrip : public QStatusBar {
    Q_OBJECT
public:
    explicit KxCStatusStrip(QWidget* parent = nullptr);

    /// Shows what the view shows.
    void Show_View_State(const QString& text);
    /// Shows the application status text and sets the bar's range and value.
    void Show_Progress(const QString& text, int min, int max, int value);
    /// Shows the application status text and sets the bar's value.
    void Show_Progress(const QString& text, int value);

    /// The texts shown and the bar.
    QString View_State_Text() const;
    QString App_Status_Text() const;
    QProgressBar* Progress_Bar() const { return mp_ProgressBar; }

private:
    QLabel* mp_ViewState;
    QLabel* mp_AppStatus;
    QProgressBar* mp_ProgressBar;
};

} // namespace KxGui
