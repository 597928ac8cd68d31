#pragma once
// The program's log in the window (util/KxCLogSink.h): the diagnostics, step
// timings and warnings a command line shows on its terminal, kept in a dialog
// that Help / Log opens, instead of on a standard stream nobody reads.
#include <QDialog>
#include <QStringList>

#include "util/KxCLogSink.h"

class QPlainTextEdit;

namespace KxGui {

class KxCLogDialog : public QDialog, public KxCLogSink {
    Q_OBJECT
public:
    /// The most recent lines kept; older ones drop out.
    static constexpr int Max_Lines = 5000;

    /// A hidden log dialog over window.
    explicit KxCLogDialog(QWidget* window);
    /// Appends line (a warning marked as one); from another thread, on the window's thread.
    void Log_Line(KxEnumLog kind, const std::string& line) override;
    /// The lines kept, oldest first.
    QStringList Lines() const;

private:
    QPlainTextEdit* mp_Text;
};

} // namespace KxGui
