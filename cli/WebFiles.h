#pragma once

#include <string_view>

namespace vantrel::cli {

// One file of the web handheld's page, built into the program from web/.
struct WebFile {
  std::string_view path;  // as requested: "/", "/app.js"
  std::string_view type;  // the Content-Type it is served with
  std::string_view bytes;
};

// The file served for a request path, or nullptr: only the program's own
// files are served, and no path reaches the file system.
const WebFile* FindWebFile(std::string_view path);

}  // namespace vantrel::cli
