#pragma once

#include <QCommandLineParser>
#include <optional>

namespace vantrel::ui {

// The command line of a Qt program, read before any window exists so that
// "--help", "--version" and a refused command line need no display. Declares
// --help and --version, and the window system's own options hidden from the
// help text (so that "-platform offscreen" still reaches Qt), beside the
// program's options already declared on `parser`. Answers what needs no
// window: the help text or "PROGRAM VERSION" on stdout (status 0), a refused
// command line with its reason on stderr (status 2). nullopt when the program
// goes on; `parser` then holds the options and positional arguments.
std::optional<int> AnswerCommandLine(QCommandLineParser& parser, const char* programName, int argc,
                                     char** argv);

// The same reading over `arguments` (the program's name first), for callers
// that need no answer printed: false with parser.errorText() when refused.
// Each parser reads one command line.
bool ReadCommandLine(QCommandLineParser& parser, const QStringList& arguments);

}  // namespace vantrel::ui
