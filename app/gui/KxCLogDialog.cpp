/*
 * Sets up the log as a read-only, unwrapped, monospaced text view capped at Max_Lines blocks, with
 * a Close button that only hides it and a Clear button. Log_Line may be called from any thread: it
 * converts the line to a QString and appends it on the dialog's own thread through
 * Run_On_Thread_Of.
 */
#include "KxCLogDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "KxRunOnThread.h"

namespace KxGui {

KxCLogDialog::KxCLogDialog(QWidget* window) : QDialog(window), mp_Text(new QPlainTextEdit(this))
{
    setWindowTitle("Orvane Log");
    mp_Text->setReadOnly(true);
    mp_Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Past the limit, QPlainTextEdit drops the oldest blocks.
    mp_Text->setMaximumBlockCount(Max_Lines);
    mp_Text->setFont(QFont("monospace"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* clear = buttons->addButton("C&lear", QDialogButtonBox::ResetRole);
    connect(clear, &QPushButton::clicked, mp_Text, &QPlainTextEdit::clear);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mp_Text);
    layout->addWidget(buttons);
    resize(640, 360);
}

void KxCLogDialog::Log_Line(KxEnumLog kind, const std::string& line)
{
    // The string is converted before the call is posted, so the lambda holds its own copy and not
    // the caller's.
    Run_On_Thread_Of(this, [this, kind, text = QString::fromStdString(line)] {
        mp_Text->appendPlainText(kind == KxEnumLog::Warning ? "Warning: " + text : text);
    });
}

// Blank lines are dropped, so a logged empty line is not returned.
QStringList KxCLogDialog::Lines() const { return mp_Text->toPlainText().split('\n', Qt::SkipEmptyParts); }

} // namespace KxGui
