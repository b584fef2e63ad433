/*
 * Keeps the grade list as one string that mirrors its file byte for byte, so loading and saving
 * pass the bytes on unparsed. Searching and adding both go through the same fixed-width entry, and
 * the names are cut back out by its length. A load that fails on an existing file blocks saving
 * until a later load succeeds or finds the file gone.
 */
#include "master/document/SteelGradeList.h"

#include <new>
#include <system_error>

#include "platform/file/FileIO.h"
#include "platform/message/FailureLog.h"
#include "platform/message/MessageService.h"

namespace vantrel {

SteelGradeList::SteelGradeList(MessageService& messages, std::filesystem::path file)
    : messages_(messages), file_(std::move(file)) {}

// "SS400" becomes its 5 bytes, 11 spaces and CR LF, 18 bytes in all.
std::string SteelGradeList::Entry(std::string_view grade) {
  std::string entry(grade.substr(0, kNameBytes));
  entry.resize(kNameBytes, ' ');
  entry += "\r\n";
  return entry;
}

bool SteelGradeList::Load() {
  std::string reason;
  auto bytes = file::ReadFile(file_, &reason);
  if (!bytes) {
    LogFailure(reason);
    // A file that is there but could not be read holds grades this list
    // lacks: only a missing file may be made anew from the list.
    std::error_code missing;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // present. So does a status that cannot be determined.
    unreadableFile_ = std::filesystem::symlink_status(file_, missing).type() !=
                          std::filesystem::file_type::not_found ||
                      (missing && missing != std::errc::no_such_file_or_directory);
    text_.clear();
    messages_.Error("鋼種ファイルの読み込みに失敗しました。");
    return false;
  }
  text_ = std::move(*bytes);
  unreadableFile_ = false;
  return true;
}

bool SteelGradeList::Contains(std::string_view grade) const {
  // The padding and CR LF are part of the search, so "SS4" does not match inside "SS400".
  return text_.find(Entry(grade)) != std::string::npos;
}

bool SteelGradeList::Add(std::string_view grade) {
  const bool hadText = !text_.empty();
  try {
    text_ += Entry(grade);
  } catch (const std::bad_alloc&) {
    messages_.Error(hadText ? "realloc failed!" : "malloc failed!");
    return false;
  }
  // A failed save shows its own message; the grade stays in text_ and goes out with the next save
  // that succeeds.
  Save();
  return true;
}

bool SteelGradeList::Save() {
  std::string reason;
  if (unreadableFile_) reason = file_.string() + ": not replaced, as it could not be read";
  if (unreadableFile_ || !file::WriteFileAtomically(file_, text_, &reason)) {
    LogFailure(reason);
    messages_.Error("鋼種ファイルの保存に失敗しました。");
    return false;
  }
  return true;
}

std::vector<std::string> SteelGradeList::Names() const {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < text_.size(); at += kEntryBytes) {
    std::string_view name = std::string_view(text_).substr(at, kNameBytes);
    const std::size_t last = name.find_last_not_of(' ');
    name = last == std::string_view::npos ? name.substr(0, 0) : name.substr(0, last + 1);
    names.emplace_back(name);
  }
  return names;
}

}  // namespace vantrel
