#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::file {

// The whole file as bytes, or nullopt with `error` set to a one-line reason.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::string* error = nullptr);

// Replaces the file with `bytes` atomically: a temporary file beside it is
// written, flushed to disk and renamed over the old one, so a failure at any
// step leaves the previous file as it was. Returns false with `error` set.
// (One exception: when only the final flush of the folder fails, the new file
// is in place but might not survive a power cut; that is reported as a
// failure too.) A symbolic link is kept and the file it names is replaced; the
// new file keeps the permissions of the old one.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// Writes all of `bytes` to an open file descriptor, going on after a signal
// interrupts a write; false (with errno set) when a write fails.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace vantrel::file
