#pragma once
// Starting the user's modelling program and waiting for it to end. A console program that the
// user works in runs in a terminal window: VARNIX_TERMINAL holds the terminal and its leading
// arguments, the program's path being added as the last argument ("xterm -e" when the
// variable is not set). Set but empty, the program runs on Varnix's own input and output.
// The program and every argument are passed as a list, never through a shell.
//
//   TerminalCommand()                    the terminal and its leading arguments ({} for none)
//   StartModelingProgram(p, program, folder)   starts the program in the terminal with
//                                        `folder` as its current folder; false when it cannot
//                                        be started: the program is missing or cannot be run
//                                        (found before any terminal starts), or the terminal is
//                                        missing or cannot be run
//   StartProgram(p, program, arguments, folder, output)   starts a program that needs no user,
//                                        without a terminal, its input empty ("" as `folder`:
//                                        in Varnix's current folder). Its output goes straight
//                                        to Varnix's own (ProgramOutput::Forwarded), or its
//                                        standard output is kept for Varnix to read and its
//                                        error output dropped (ProgramOutput::Read). False when
//                                        it cannot be started
//   WaitForEnd(p)                        returns when the process has ended (true), or early
//                                        when the program itself is ending (false); events are
//                                        handled meanwhile, so the windows stay responsive
//   WaitForProgram(p, busyReason)        WaitForEnd with the four model-source items off and the
//                                        program busy (`busyReason` refuses the commands that
//                                        would unload the model or quit), both undone after
#include <QStringList>

#include <string>

class QProcess;

namespace varnix {

enum class ProgramOutput { Forwarded, Read };

QStringList TerminalCommand();
bool StartModelingProgram(QProcess& process, const std::string& program, const std::string& folder);
bool StartProgram(QProcess& process, const std::string& program, const QStringList& arguments,
                  const std::string& folder, ProgramOutput output = ProgramOutput::Forwarded);
bool WaitForEnd(QProcess& process);
bool WaitForProgram(QProcess& process, const std::string& busyReason);

} // namespace varnix
