#pragma once
// The messages the user must see (util/KxUserMessage.h), shown as a dialog over
// the window. The dialog is opened and the call returns at once, so a message
// raised in the middle of a generation does not run the event loop inside it.
#include <QObject>

#include "util/KxUserMessage.h"

class QWidget;

namespace KxGui {

class KxCMessageDialog : public QObject, public KxCMessageSink {
    Q_OBJECT
public:
    /// Messages over window.
    explicit KxCMessageDialog(QWidget* window);
    /// Opens a warning dialog with text; from another thread, on the window's thread.
    void Show_Message(const std::string& text) override;

private:
    void Open(const QString& text);

    QWidget* mp_Window;
};

} // namespace KxGui
