#include "framework/ProgramCommandLine.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Version.h"

namespace vantrel::ui {
namespace {

// The options every Qt program takes from its command line for the window
// system; single-dash words, as Qt's own parsing reads them.
constexpr const char* kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void DeclareStandardOptions(QCommandLineParser& parser) {
  // Qt's own options are words after one dash; ours are long options after two.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  parser.addVersionOption();
  for (const char* name : kQtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

}  // namespace

bool ReadCommandLine(QCommandLineParser& parser, const QStringList& arguments) {
  DeclareStandardOptions(parser);
  return parser.parse(arguments);
}

std::optional<int> AnswerCommandLine(QCommandLineParser& parser, const char* programName, int argc,
                                     char** argv) {
  // A core application without a window system: the parser's help text names
  // the program from it. It ends before the program's own application starts.
  std::vector<char*> probeArguments(argv, argv + argc);
  std::string name = programName;
  if (probeArguments.empty()) probeArguments.push_back(nullptr);
  probeArguments[0] = name.data();
  int probeCount = static_cast<int>(probeArguments.size());
  probeArguments.push_back(nullptr);  // argv[argc], as a program's own
  QCoreApplication probe(probeCount, probeArguments.data());

  if (!ReadCommandLine(parser, QCoreApplication::arguments())) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", programName,
                 parser.errorText().toLocal8Bit().constData(), programName);
    return 2;
  }
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    std::printf("%s %s\n", programName, VANTREL_VERSION);
    return 0;
  }
  return std::nullopt;
}

}  // namespace vantrel::ui
