/*
 * Checks how the desktop's settings go to the registry key and come back, for the three owners:
 * document, view and main frame. Most tests use a FileRegistry on a temporary folder, so a second
 * registry on the same folder can read what the first one wrote. The failure tests wrap it in a
 * FailingRegistry and compare the messages shown with the values written up to that point. Two
 * layout tests fix the byte positions of the sort order and the font.
 */
#include <gtest/gtest.h>

#include "desktop/model/DesktopSettings.h"
#include "platform/registry/Registry.h"
#include "platform/text/Cp932.h"
#include "support/FailingRegistry.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

using registry::FileRegistry;
using registry::Hive;
using test::FailingRegistry;
using test::ScriptedMessages;
using test::TempDir;

// Touches each of the five groups that WriteDocumentSettings stores, so a group lost on the way
// shows up as a difference. The sort names are held as code page 932 bytes; both can be converted,
// hence the results are dereferenced directly.
DocumentSettings ChangedDocumentSettings() {
  DocumentSettings settings;
  settings.params.kerf = 2.5f;
  settings.inputDefaults = {1.5f, 1, 0};
  settings.resultColumnWidths[11] = 99;
  settings.resultRect = {10, 20, 630, 470};
  settings.sortPriorities[0] = {*text::Utf8ToCp932("鋼種"), 1};
  settings.sortPriorities[1] = {*text::Utf8ToCp932("商品コード"), 0};
  return settings;
}

// The folder is new and empty, so the key does not exist. The document and the view fall back to
// their defaults, but the main frame answers with nullopt, which lets its caller tell a missing
// rectangle from a stored one.
TEST(DesktopSettings, WithoutTheKeyEveryOwnerStartsWithDefaults) {
  TempDir dir;
  FileRegistry registry(dir.path());
  const DocumentSettings document = ReadDocumentSettings(registry);
  EXPECT_EQ(document.params, AllocationParams());
  EXPECT_EQ(document.inputDefaults, InputDefaults());
  EXPECT_EQ(document.resultColumnWidths, kDefaultResultColumnWidths);
  EXPECT_EQ(document.resultRect, WindowRect());
  EXPECT_EQ(document.sortPriorities, DefaultSortPriorities());
  const ViewSettings view = ReadViewSettings(registry);
  EXPECT_EQ(view.font, FontDescription::ListDefault());
  EXPECT_EQ(view.columnWidths, kDefaultListColumnWidths);
  EXPECT_EQ(ReadMainFrameRect(registry), std::nullopt);
}

TEST(DesktopSettings, AllEightValuesRoundTripThroughTheHive) {
  TempDir dir;
  ScriptedMessages messages;
  {
    // The inner scope destroys the writing registry, so the reads below, through a new one on the
    // same folder, depend on what was stored and not on what the first object held.
    FileRegistry registry(dir.path());
    WriteMainFrameRect(registry, {1, 2, 511, 482}, messages);
    FontDescription font = FontDescription::ListDefault();
    font.height = -20;
    font.weight = 700;
    WriteViewSettings(registry, font, {1, 2, 3, 4, 5}, messages);
    WriteDocumentSettings(registry, ChangedDocumentSettings(), messages);
  }
  EXPECT_TRUE(messages.shown.empty());
  FileRegistry registry(dir.path());
  const DocumentSettings read = ReadDocumentSettings(registry);
  const DocumentSettings expected = ChangedDocumentSettings();
  EXPECT_EQ(read.params, expected.params);
  EXPECT_EQ(read.inputDefaults, expected.inputDefaults);
  EXPECT_EQ(read.resultColumnWidths, expected.resultColumnWidths);
  EXPECT_EQ(read.resultRect, expected.resultRect);
  EXPECT_EQ(read.sortPriorities, expected.sortPriorities);
  EXPECT_EQ(ReadViewSettings(registry).font.weight, 700);
  // The parentheses around the braced value are needed: without them the macro would split its
  // arguments at the commas.
  EXPECT_EQ(ReadViewSettings(registry).columnWidths, (ListColumnWidths{1, 2, 3, 4, 5}));
  EXPECT_EQ(ReadMainFrameRect(registry), (WindowRect{1, 2, 511, 482}));
}

TEST(DesktopSettings, ValueOfAnotherSizeIsIgnored) {
  TempDir dir;
  FileRegistry registry(dir.path());
  auto key = registry.CreateKey(Hive::LocalMachine, kDesktopSettingsKey);
  // Fifty bytes is the length of neither Params nor Rect. The 0xFF filling would show in the
  // result if a value of the wrong length were copied even in part.
  const std::vector<std::uint8_t> fifty(50, 0xFF);
  key->SetBinary("Params", fifty);
  key->SetBinary("Rect", fifty);
  // A value of the right length beside the two bad ones: it must still be read, since one rejected
  // value does not discard the rest.
  const std::array<std::uint8_t, 12> defaults = Encode(InputDefaults{3.0f, 1, 1});
  key->SetBinary("Defaults", defaults);
  const DocumentSettings settings = ReadDocumentSettings(registry);
  EXPECT_EQ(settings.params, AllocationParams());
  EXPECT_EQ(settings.inputDefaults, (InputDefaults{3.0f, 1, 1})) << "read independently";
  EXPECT_EQ(ReadMainFrameRect(registry), std::nullopt);
}

// An entry takes 20 bytes: the zero-terminated name from byte 0 and the order from byte 16. The
// second entry therefore starts at 20 and has its order at 20 + 16 = 36. Settings already stored
// depend on these offsets.
TEST(DesktopSettings, ReorderLayout) {
  const auto bytes = EncodeReorder(ChangedDocumentSettings().sortPriorities);
  // "鋼種" is 0x8D 0x7C 0x8E 0xED, zero-terminated, then the order 1.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5),
            (std::vector<std::uint8_t>{0x8D, 0x7C, 0x8E, 0xED, 0}));
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(bytes[20], 0x8F);  // 商 of "商品コード" begins the second entry
  EXPECT_EQ(bytes[36], 0);
  EXPECT_EQ(DecodeReorder(bytes), ChangedDocumentSettings().sortPriorities);
}

// Numbers are stored with the low byte first. The height -16 gives 256 - 16 = 240 = 0xF0 in byte
// 0, and the weight 0x190 leaves 0x90 in byte 16. The face name starts at byte 28.
TEST(DesktopSettings, FontLayoutAndDefault) {
  const FontDescription font = FontDescription::ListDefault();
  const auto bytes = EncodeFont(font);
  EXPECT_EQ(bytes[0], 0xF0);   // -16
  EXPECT_EQ(bytes[16], 0x90);  // 400 = 0x190
  EXPECT_EQ(bytes[23], 128);
  EXPECT_EQ(bytes[27], 0x32);
  EXPECT_EQ(text::Cp932ToUtf8Lossy(
                std::string(reinterpret_cast<const char*>(&bytes[28]), font.faceName.size())),
            "ＭＳ Ｐゴシック");
  // faceName is in code page 932, so size() counts bytes, not characters: seven two-byte
  // characters and one space make 15, and the terminator is at 28 + 15 = 43.
  EXPECT_EQ(bytes[28 + font.faceName.size()], 0);
  EXPECT_EQ(DecodeFont(bytes), font);
}

// One row of a failure table, shared by the document test and the view test. Both lists are
// compared in order: messages holds the texts shown, written the names of the values stored before
// the failure, without the one that failed.
struct WriteFailure {
  const char* what;
  // The number of key creations that succeed before one fails: 0 fails the first, 1 the second,
  // and 99 is more than a write ever makes.
  int failCreateFrom;
  const char* failingValue;
  std::vector<std::string> messages;
  std::vector<std::string> written;
};

// The key is created twice, once for Reorder and once for the other four values. A failure of the
// second creation therefore leaves Reorder stored and nothing after it. Each failure shows exactly
// one message and ends the write, and what was stored before it stays.
TEST(DesktopSettings, DocumentWritesInOrderAndStopsAtTheFirstFailure) {
  const WriteFailure cases[] = {
      {"all well", 99, "", {}, {"Reorder", "Params", "Defaults", "Column_Info2", "Rect2"}},
      {"key not created", 0, "", {"レジストリデータの保存（RegCreateKeyEx）に失敗しました!"}, {}},
      {"Reorder not set",
       99,
       "Reorder",
       {"並べ替え情報の保存（RegSetValueEx）に失敗しました!"},
       {}},
      {"key not created again", 1, "", {"RegCreateKeyEx failed."}, {"Reorder"}},
      {"Params", 99, "Params", {"RegSetValueEx(Params) failed."}, {"Reorder"}},
      {"Defaults", 99, "Defaults", {"RegSetValueEx(Defaults) failed."}, {"Reorder", "Params"}},
      {"Column_Info2",
       99,
       "Column_Info2",
       {"RegSetValueEx(ucColumn) failed."},
       {"Reorder", "Params", "Defaults"}},
      {"Rect2",
       99,
       "Rect2",
       {"RegSetValueEx(Params) failed."},
       {"Reorder", "Params", "Defaults", "Column_Info2"}},
  };
  for (const WriteFailure& c : cases) {
    // A new folder, registry and message list for each case, so neither the count of key creations
    // nor the list of written values carries over.
    TempDir dir;
    FileRegistry files(dir.path());
    FailingRegistry registry(files);
    registry.failCreateFrom = c.failCreateFrom;
    registry.failingValues = {c.failingValue};
    ScriptedMessages messages;
    WriteDocumentSettings(registry, DocumentSettings(), messages);
    EXPECT_EQ(messages.Texts(), c.messages) << c.what;
    EXPECT_EQ(registry.setValues, c.written) << c.what;
    for (const auto& shown : messages.shown) EXPECT_EQ(shown.icon, MessageBoxRequest::Icon::Error);
  }
}

// The view creates its key once and writes Font before Column_Info, so a refused Font also keeps
// the column widths from being stored.
TEST(DesktopSettings, ViewAndFrameWriteFailures) {
  const WriteFailure cases[] = {
      {"all well", 99, "", {}, {"Font", "Column_Info"}},
      {"key not created", 0, "", {"RegCreateKeyEx failed."}, {}},
      {"Font", 99, "Font", {"RegSetValueEx(Params) failed."}, {}},
      {"Column_Info", 99, "Column_Info", {"RegSetValueEx(ucColumn) failed."}, {"Font"}},
  };
  for (const WriteFailure& c : cases) {
    TempDir dir;
    FileRegistry files(dir.path());
    FailingRegistry registry(files);
    registry.failCreateFrom = c.failCreateFrom;
    registry.failingValues = {c.failingValue};
    ScriptedMessages messages;
    WriteViewSettings(registry, FontDescription::ListDefault(), kDefaultListColumnWidths, messages);
    EXPECT_EQ(messages.Texts(), c.messages) << c.what;
    EXPECT_EQ(registry.setValues, c.written) << c.what;
  }

  TempDir dir;
  FileRegistry files(dir.path());
  FailingRegistry registry(files);
  ScriptedMessages messages;
  // Without a font the Font value is skipped, which is not a failure: the column widths are still
  // written.
  WriteViewSettings(registry, std::nullopt, kDefaultListColumnWidths, messages);
  EXPECT_EQ(registry.setValues, std::vector<std::string>{"Column_Info"}) << "no font, no Font";
  // Set only after the view's write. That write showed nothing, so the one message expected below
  // comes from the frame's rectangle.
  registry.failingValues = {"Rect"};
  WriteMainFrameRect(registry, {}, messages);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"RegSetValueEx(Params) failed."});
}

TEST(DesktopSettings, UnwritableSettingsFolderShowsEachOwnersMessage) {
  TempDir dir;
  // The settings folder's path is taken by a plain file: even root cannot write there.
  FileRegistry registry(dir.Write("Vantrel", ""));
  ScriptedMessages messages;
  // Reading comes first and still yields settings to write back, although the folder cannot be
  // used. Each of the three writers then stops at its first key creation, giving one message each
  // in the order of the calls.
  const DocumentSettings settings = ReadDocumentSettings(registry);
  WriteMainFrameRect(registry, {}, messages);
  WriteViewSettings(registry, FontDescription::ListDefault(), kDefaultListColumnWidths, messages);
  WriteDocumentSettings(registry, settings, messages);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"RegCreateKeyEx failed.", "RegCreateKeyEx failed.",
                                      "レジストリデータの保存（RegCreateKeyEx）に失敗しました!"}));
}

}  // namespace
}  // namespace vantrel
