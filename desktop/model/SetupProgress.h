#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The setup dialog's progress list as the setup sequence drives it. The
// sequence calls it from its worker thread; the dialog forwards each call to
// its list on the user-interface thread, in order. Texts are UTF-8.
class SetupProgress {
 public:
  virtual ~SetupProgress() = default;
  virtual void Clear() = 0;
  // Inserts a line before line `index` (at the end when `index` is the count).
  virtual void InsertAt(std::size_t index, std::string_view text) = 0;
  // Replaces line `index`: deletes it and inserts `text` at the same index.
  virtual void ReplaceAt(std::size_t index, std::string_view text) = 0;
};

// A progress list kept in memory, for the command line and the tests.
class ProgressLines : public SetupProgress {
 public:
  void Clear() override { lines_.clear(); }
  void InsertAt(std::size_t index, std::string_view text) override;
  void ReplaceAt(std::size_t index, std::string_view text) override;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The protocol of one run over a progress list: the step in progress owns the
// current line; its details go above it, and the next step's line below.
class ProgressCursor {
 public:
  explicit ProgressCursor(SetupProgress& list) : list_(list) {}

  // A step begins: its progress text at the current line.
  void Begin(std::string_view progress);
  // The step ends: its line becomes the progress text with "成功." or "失敗.".
  // Returns `succeeded`.
  bool End(bool succeeded);
  // The step's line becomes `text`.
  void Replace(std::string_view text);
  // A failure detail, inserted above the step's line.
  void Detail(std::string_view text);
  // A new line below the current one, which becomes the current line.
  void Below(std::string_view text);
  // The next step's line goes below the current one.
  void Advance() { ++current_; }

  std::size_t current() const { return current_; }

 private:
  SetupProgress& list_;
  std::size_t current_ = 0;
  std::string progress_;  // the progress text of the step in progress
};

}  // namespace vantrel
