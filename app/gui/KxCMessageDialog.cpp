/*
 * Moves each message onto the window's thread, then opens a non-modal warning box over the window.
 */
#include "KxCMessageDialog.h"

#include <QMessageBox>

#include "KxRunOnThread.h"

namespace KxGui {

KxCMessageDialog::KxCMessageDialog(QWidget* window) : QObject(window), mp_Window(window) {}

void KxCMessageDialog::Show_Message(const std::string& text)
{
    Run_On_Thread_Of(this, [this, message = QString::fromStdString(text)] { Open(message); });
}

void KxCMessageDialog::Open(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, "Orvane", text, QMessageBox::Ok, mp_Window);
    // Without this, every closed box would stay allocated as a child of the window.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace KxGui
