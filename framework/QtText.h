#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

// Where the programs' texts and paths become Qt strings and back: the one
// place that knows which encoding each side is in.
namespace vantrel {

// Our own UTF-8 texts (tables, messages, captions).
QString FromUtf8(std::string_view utf8);

// A path as the user sees it, and a name the user gave (a file dialog's
// choice, a dropped file, the command line) as a path, both in the file
// system's own encoding of names.
QString FromPath(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& name);

// The desktop's CP932 texts where they are shown: a broken byte shows as a mark.
QString FromCp932(std::string_view cp932);

// A typed text in CP932. A character the code page lacks cannot be part of any
// stored text, so it becomes "?", as the old code page conversion left it.
std::string ToCp932(const QString& typed);

}  // namespace vantrel
