#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedChoosers.h"
#include "desktop/MainFrame.h"
#include "desktop/VantrelApp.h"
#include "desktop/VantrelView.h"
#include "framework/QtMessageService.h"
#include "master/document/VantrelDoc.h"
#include "master/file/MasterCsv.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "support/FailingRegistry.h"
#include "support/MasterFixtures.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace vantrel::test {}

// This program's test helpers; the shared ones (support/) are reached through
// the same name, so a test says test::TempDir as it says test::ShellFixture.
namespace vantrel::desktop::test {

using namespace vantrel::test;

// The program started as its main starts it, with the settings in a temporary
// hive folder ($VANTREL_CONFIG_DIR) and a temporary working folder for
// jis_koushu.dat, every box, file and font dialog answered from a script, and
// the help viewer recorded.
class ShellFixture : public ::testing::Test {
 public:
  ShellFixture() {
    setenv("VANTREL_CONFIG_DIR", config.Path().c_str(), 1);
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    work.Write("jis_koushu.dat", "SS400           \r\n");
    fileRegistry =
        std::make_unique<registry::FileRegistry>(registry::FileRegistry::DefaultFolder());
    registry = std::make_unique<FailingRegistry>(*fileRegistry);
  }
  ~ShellFixture() override {
    app.reset();
    std::filesystem::current_path(previousFolder_);
    unsetenv("VANTREL_CONFIG_DIR");
  }

  ShellServices Services() {
    return {messages,
            *registry,
            files,
            fonts,
            [this](const QUrl& url) {
              openedUrls.push_back(url);
              return viewerOpens;
            },
            work / "Vantrel.html",
            work.Path(),
            config / "data",
            config / "sample" / "jis_koushu.dat"};
  }

  // Starts the program; the result of its start-up is in `started`.
  CVantrelApp& Start(const QStringList& arguments = {}) {
    app = std::make_unique<CVantrelApp>(Services());
    started = app->InitInstance(arguments);
    return *app;
  }
  // Ends it: every owner writes its settings.
  void Stop() { app.reset(); }
  // Ends it and starts it again on the same hive and working folder.
  CVantrelApp& Restart(const QStringList& arguments = {}) {
    Stop();
    registry = std::make_unique<FailingRegistry>(*fileRegistry);
    return Start(arguments);
  }

  CMainFrame& Frame() { return *app->MainFrame(); }
  CVantrelView& View() { return app->MainFrame()->View(); }
  CVantrelDoc& Doc() { return app->Document(); }

  // A master file of the rows in the working folder.
  std::filesystem::path WriteMaster(const std::string& name,
                                    const std::vector<MaterialRecord>& rows) {
    return work.Write(name, WriteMasterCsv(rows));
  }

  // The shown texts of one list row.
  QStringList RowTexts(int row) {
    QStringList texts;
    for (int column = 0; column < 5; ++column) texts << View().ItemText(row, column);
    return texts;
  }

  TempDir config;
  TempDir work;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  ScriptedFontChooser fonts;
  std::vector<QUrl> openedUrls;
  bool viewerOpens = true;  // what the recorded help viewer answers
  std::unique_ptr<registry::FileRegistry> fileRegistry;
  std::unique_ptr<FailingRegistry> registry;
  std::unique_ptr<CVantrelApp> app;
  bool started = false;

 private:
  std::filesystem::path previousFolder_;
};

// Types a text key by key, kana and kanji too (QTest's key clicks take Latin-1 only).
inline void TypeInto(QWidget* field, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(field, &release);
  }
}

// A CP932 text of the document, readable in an expectation.
inline std::string Utf8(std::string_view cp932) { return text::Cp932ToUtf8Lossy(cp932); }

// Runs the event loop until `done` holds, false when the deadline passed
// first: a guard against a hang, never a measure of speed.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.hasExpired(deadline.count())) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace vantrel::desktop::test
