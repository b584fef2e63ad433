#pragma once

#include <QFont>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "desktop/FileChooser.h"
#include "desktop/FontChooser.h"

namespace vantrel::test {}

// This program's test helpers; the shared ones (support/) are reached through
// the same name, so a test says test::TempDir as it says test::ShellFixture.
namespace vantrel::desktop::test {

using namespace vantrel::test;

// Answers the file dialogs from a script (nullopt: Cancel) and records what
// they proposed; an exhausted script cancels.
class ScriptedFileChooser : public FileChooser {
 public:
  std::optional<std::filesystem::path> OpenFileName(QWidget*) override {
    ++opens;
    return Next();
  }
  std::optional<std::filesystem::path> SaveFileName(
      QWidget*, const std::filesystem::path& proposed) override {
    proposals.push_back(proposed);
    return Next();
  }
  std::optional<std::filesystem::path> FolderName(QWidget*,
                                                  const std::filesystem::path& current) override {
    proposals.push_back(current);
    return Next();
  }

  std::deque<std::optional<std::filesystem::path>> answers;
  std::vector<std::filesystem::path> proposals;  // of every save and folder dialog
  int opens = 0;

 private:
  std::optional<std::filesystem::path> Next() {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Answers the font dialog with the next scripted font, limited as the real
// dialog limits it, and records the font it was opened with.
class ScriptedFontChooser : public FontChooser {
 public:
  std::optional<QFont> ChooseFont(QWidget*, const QFont& current) override {
    offered.push_back(current);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer ? std::optional<QFont>(LimitFontSize(*answer)) : std::nullopt;
  }

  std::deque<std::optional<QFont>> answers;
  std::vector<QFont> offered;
};

}  // namespace vantrel::desktop::test
