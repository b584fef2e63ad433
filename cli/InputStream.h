#pragma once

#include <optional>
#include <string>

namespace vantrel::cli {

// Inputs named on the command line: "-" stands for standard input, and a
// named pipe (a process substitution's /dev/fd/N among them) is read as the
// stream it is, so that a script can pipe a master or a batch in. Everything
// else is a file, read as the file readers read files (only a regular file).
bool IsStreamInput(const std::string& path);

// The whole of a stream input; nullopt with `error` set when it cannot be
// read. A named pipe waits for its writer, as any reader of a pipe does.
std::optional<std::string> ReadStreamInput(const std::string& path, std::string* error);

// The input as messages name it: "standard input" for "-".
std::string InputName(const std::string& path);

}  // namespace vantrel::cli
