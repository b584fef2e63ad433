#include "master/setup/ProgramInstall.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "master/setup/SetupProgress.h"
#include "platform/file/FileIO.h"
#include "platform/link/DeviceLink.h"

namespace vantrel {
namespace {

constexpr std::u16string_view kProgramPath = u"\\VantrelCE.exe";
constexpr std::u16string_view kShortcutPath = u"\\Windows\\ﾃﾞｽｸﾄｯﾌﾟ\\Ormelda.lnk";
constexpr std::size_t kMaxSourcePath = 259;  // characters of "%s\%s"
constexpr std::size_t kCopyBlock = 1024;

// What the identification line says about a processor, and the build that
// runs on it (none: not supported).
struct Processor {
  std::string_view name;
  std::string_view build;
};

std::optional<Processor> Identify(std::uint16_t architecture) {
  switch (architecture) {
    case link::kProcessorArm:
      return Processor{"ARM", "VantrelArm.exe"};
    case link::kProcessorMips:
      return Processor{"Mips", "VantrelMips.exe"};
    case link::kProcessorIntel:
      return Processor{"Intel", {}};
    case link::kProcessorAlpha:
      return Processor{"Alpha", {}};
    case link::kProcessorPpc:
      return Processor{"PPC", {}};
    case link::kProcessorUnknown:
      return Processor{"Unknown", {}};
    default:
      return std::nullopt;
  }
}

std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The device file, closed on every way out.
class DeviceFile {
 public:
  DeviceFile(link::DeviceLink& link, std::u16string_view path)
      : link_(link), handle_(link.CreateFile(path)) {}
  ~DeviceFile() { Close(); }
  DeviceFile(const DeviceFile&) = delete;
  DeviceFile& operator=(const DeviceFile&) = delete;

  bool Ok() const { return handle_ != link::kInvalidFile; }
  bool Write(std::span<const std::uint8_t> bytes) {
    std::uint32_t written = 0;
    return link_.WriteFile(handle_, bytes, &written) && written == bytes.size();
  }
  bool Close() {
    if (!Ok()) return true;
    const bool closed = link_.CloseFile(handle_);
    handle_ = link::kInvalidFile;
    return closed;
  }

 private:
  link::DeviceLink& link_;
  link::FileHandle handle_;
};

bool CopyBuild(link::DeviceLink& link, const std::filesystem::path& source,
               const std::atomic<bool>& abortRequested, ProgressCursor& cursor) {
  // Only a regular file can be a build: a folder, a pipe or a device of that
  // name is no input (InputFile refuses them without waiting).
  std::optional<file::InputFile> input;
  if (CharacterCount(source.string()) <= kMaxSourcePath) input.emplace(source);
  if (!input || !input->IsOpen()) {
    const std::string why = !input ? "the path is longer than 259 characters" : input->Reason();
    cursor.SetReason("cannot open the handheld build \"" + source.string() + "\": " + why);
    cursor.Detail("CreateFile failed(input).");
    return false;
  }
  DeviceFile output(link, kProgramPath);
  if (!output.Ok()) {
    cursor.Detail("CreateFile failed(output).");
    return false;
  }
  std::array<char, kCopyBlock> block;
  for (;;) {
    if (abortRequested) return false;
    const std::ptrdiff_t read = input->Read(block);
    if (read < 0) {
      cursor.SetReason("cannot read the handheld build \"" + source.string() +
                       "\": " + std::system_category().message(errno));
      cursor.Detail("ReadFile failed.");
      return false;
    }
    if (read == 0) break;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
    if (!output.Write(std::span(bytes, static_cast<std::size_t>(read)))) {
      cursor.Detail("CeWriteFile failed.");
      return false;
    }
  }
  // Closing flushes the copy to the device; a copy that did not reach it is
  // no success.
  if (!output.Close()) {
    cursor.Detail("CeCloseHandle failed.");
    return false;
  }
  return true;
}

bool CreateShortcut(link::DeviceLink& link, ProgressCursor& cursor) {
  cursor.Begin("ショートカットの作成中．．．");
  bool created = link.CreateShortcut(kShortcutPath, kProgramPath);
  if (!created) {
    // A shortcut left by an earlier setup, to the same program, will do.
    const std::optional<std::u16string> target = link.ShortcutTarget(kShortcutPath, 255);
    created = target && *target == u"\"" + std::u16string(kProgramPath) + u"\"";
  }
  if (!created) cursor.Detail("CeSHCreateShortcut failed.");
  return cursor.End(created);
}

}  // namespace

bool InstallProgram(link::DeviceLink& link, const std::filesystem::path& startupDirectory,
                    const std::atomic<bool>& abortRequested, ProgressCursor& cursor) {
  cursor.Begin("アーキテクチャ識別中．．．");
  link::SystemInfo info;
  link.GetSystemInfo(info);  // without one, the processor is unknown
  const std::optional<Processor> processor = Identify(info.processorArchitecture);
  if (!processor) {
    cursor.Replace("プログラムコピー中．．．失敗.");
    cursor.SetReason("the device's processor architecture " +
                     std::to_string(info.processorArchitecture) + " is not known");
    cursor.GiveReason();
    return false;
  }
  cursor.Replace("アーキテクチャ識別中．．．" + std::string(processor->name) + ".");
  if (processor->build.empty()) {
    cursor.Below("サポートしていません．．．失敗.");
    cursor.GiveReason();  // the link's, when the system information is unusable
    return false;
  }

  cursor.Advance();
  cursor.Begin("プログラムコピー中．．．");
  if (!cursor.End(CopyBuild(link, startupDirectory / processor->build, abortRequested, cursor)))
    return false;
  cursor.Advance();
  return CreateShortcut(link, cursor);
}

}  // namespace vantrel
