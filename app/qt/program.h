// The program as a whole: its look, its start on the title window, and its end.
#pragma once

#include <QApplication>
#include <QString>

class QWidget;

namespace vumo::qt {

// The style and the window icon, the same for the program and its tests.
void ConfigureApplication(QApplication& app);

// Opens on the title window and runs the event loop; the exit status of the program.
// On a screen too small for the main window both windows are laid out smaller.
int RunProgram(QApplication& app);

// Ends the process at once with status 0, from wherever it is called: also from inside a
// run, where the histories of every nested Start are still on the stack and would go on
// after any ordinary request to leave the event loop.
[[noreturn]] void EndProgram();

// A data file that cannot be used: on stderr and in a message box over parent.
void ReportStartupFailure(QWidget* parent, const QString& message);

}  // namespace vumo::qt
