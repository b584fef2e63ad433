#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

namespace link {
class DeviceLink;
}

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
  // Why the step on line `index`, which has just shown its failure, failed:
  // the device link's own words (a path, a timeout, a store message), one
  // line. It is no line of the list: later indices do not count it.
  virtual void FailureReason(std::size_t index, std::string_view reason) {
    static_cast<void>(index);
    static_cast<void>(reason);
  }
};

// A progress list kept in memory, for the command line and the tests.
class ProgressLines : public SetupProgress {
 public:
  void Clear() override { lines_.clear(); }
  void InsertAt(std::size_t index, std::string_view text) override;
  void ReplaceAt(std::size_t index, std::string_view text) override;
  void FailureReason(std::size_t index, std::string_view reason) override;

  const std::vector<std::string>& Lines() const { return lines_; }
  // The reasons given, each with the index of its failed line.
  const std::vector<std::pair<std::size_t, std::string>>& Reasons() const { return reasons_; }

 private:
  std::vector<std::string> lines_;
  std::vector<std::pair<std::size_t, std::string>> reasons_;
};

// The protocol of one run over a progress list: the step in progress owns the
// current line; its details go above it, and the next step's line below.
class ProgressCursor {
 public:
  // `link`, when given, tells why a step failed.
  explicit ProgressCursor(SetupProgress& list, link::DeviceLink* link = nullptr)
      : list_(list), link_(link) {}

  // A step begins: its progress text at the current line.
  void Begin(std::string_view progress);
  // The step ends: its line becomes the progress text with "成功." or "失敗.".
  // A failure also gives its reason. Returns `succeeded`.
  bool End(bool succeeded);
  // Why the step fails, where the device link's failure does not tell (a file
  // of the desktop); given with the failed line.
  void SetReason(std::string reason) { reason_ = std::move(reason); }
  // The current line shows a failure: gives its reason, the one set or else
  // the device link's latest failure since the step began, or else the
  // failure of its latest call, if any.
  void GiveReason();
  // The step's line becomes `text`.
  void Replace(std::string_view text);
  // A failure detail, inserted above the step's line.
  void Detail(std::string_view text);
  // A new line below the current one, which becomes the current line.
  void Below(std::string_view text);
  // The next step's line goes below the current one.
  void Advance() { ++current_; }

  std::size_t Current() const { return current_; }

 private:
  SetupProgress& list_;
  link::DeviceLink* link_;
  std::size_t current_ = 0;
  std::string progress_;  // the progress text of the step in progress
  std::string reason_;    // why the step in progress failed, when set
};

}  // namespace vantrel
