/*
 * Checks how the desktop's settings are stored as registry values under one key and read back.
 * Reading fills in the default for a value that is absent or has the wrong size, except that the
 * main frame's rectangle and the device root then read as unset; writing stores the values in a
 * fixed order, stops at the first failure and shows one message. FileRegistry keeps the values in
 * a hive file below a temporary directory, FailingRegistry wraps it to refuse chosen calls and
 * record the names that were set, and ScriptedMessages collects what would be shown.
 */
#include <gtest/gtest.h>

#include "master/document/DesktopSettings.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/text/Cp932.h"
#include "support/FailingRegistry.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace vantrel {
namespace {

using registry::FileRegistry;
using registry::Hive;
using test::FailingRegistry;
using test::ScriptedMessages;
using test::TempDir;
namespace fs = std::filesystem;

// Document settings changed in each of the five stored values, so that a value lost on the way
// shows up. The first two sort keys trade places and 鋼種 gets order 1; the other two keep their
// defaults.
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

TEST(DesktopSettings, WithoutTheKeyEveryOwnerStartsWithDefaults) {
  TempDir dir;
  // The directory is empty, so there is no key to open; reading must yield the defaults rather
  // than fail.
  FileRegistry registry(dir.Path());
  const DocumentSettings document = ReadDocumentSettings(registry);
  EXPECT_EQ(document.params, AllocationParams());
  EXPECT_EQ(document.params.density, 7.84f);
  EXPECT_EQ(document.inputDefaults, (InputDefaults{0.0f, 0, 0}));
  EXPECT_EQ(document.resultColumnWidths,
            (ResultColumnWidths{180, 200, 100, 45, 90, 70, 70, 70, 150, 80, 80, 80}));
  EXPECT_EQ(document.resultRect, (WindowRect{0, 0, 0, 0}));
  const char* const keys[] = {"商品コード", "鋼種", "厚み／高さ", "幅／径"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(text::Cp932ToUtf8Lossy(document.sortPriorities[i].name), keys[i]);
    EXPECT_EQ(document.sortPriorities[i].order, 0);
  }
  const ViewSettings view = ReadViewSettings(registry);
  ASSERT_TRUE(view.font);
  EXPECT_EQ(view.font->height, -16);
  EXPECT_EQ(view.font->weight, 400);
  EXPECT_EQ(view.font->charSet, 128);
  EXPECT_EQ(view.font->pitchAndFamily, 0x32);
  EXPECT_EQ(text::Cp932ToUtf8Lossy(view.font->faceName), "ＭＳ Ｐゴシック");
  EXPECT_EQ(view.columnWidths, (ListColumnWidths{160, 120, 80, 60, 60}));
  // The frame has no default rectangle: nullopt lets the caller tell an unset position from a
  // stored one.
  EXPECT_EQ(ReadMainFrameRect(registry), std::nullopt);

  // What an owner starts with when it reads nothing is what it holds before
  // it reads: the settings and their tables cannot drift apart.
  EXPECT_EQ(document, DocumentSettings());
  EXPECT_EQ(view, ViewSettings());
}

TEST(DesktopSettings, AllEightValuesRoundTripThroughTheHive) {
  TempDir dir;
  ScriptedMessages messages;
  {
    // The writing registry goes out of scope before a second one opens the same directory, so the
    // values compared below must come from the hive file and not from memory held by the writer.
    FileRegistry registry(dir.Path());
    WriteMainFrameRect(registry, {1, 2, 511, 482}, messages);
    FontDescription font = FontDescription::ListDefault();
    font.height = -20;
    font.weight = 700;
    WriteViewSettings(registry, {font, {1, 2, 3, 4, 5}}, messages);
    WriteDocumentSettings(registry, ChangedDocumentSettings(), messages);
  }
  EXPECT_TRUE(messages.shown.empty());
  FileRegistry registry(dir.Path());
  const DocumentSettings read = ReadDocumentSettings(registry);
  const DocumentSettings expected = ChangedDocumentSettings();
  EXPECT_EQ(read.params, expected.params);
  EXPECT_EQ(read.inputDefaults, expected.inputDefaults);
  EXPECT_EQ(read.resultColumnWidths, expected.resultColumnWidths);
  EXPECT_EQ(read.resultRect, expected.resultRect);
  EXPECT_EQ(read.sortPriorities, expected.sortPriorities);
  EXPECT_EQ(ReadViewSettings(registry).font->weight, 700);
  EXPECT_EQ(ReadViewSettings(registry).columnWidths, (ListColumnWidths{1, 2, 3, 4, 5}));
  EXPECT_EQ(ReadMainFrameRect(registry), (WindowRect{1, 2, 511, 482}));
}

// The device root is a text value of any length, readable in the hive file;
// none is stored until one is chosen, and one of another kind reads as none.
TEST(DesktopSettings, DeviceRootIsATextValue) {
  TempDir dir;
  FileRegistry files(dir.Path());
  // Writes pass through this wrapper to files, which lets the test see which names were set and
  // also inspect the stored value directly.
  FailingRegistry registry(files);
  ScriptedMessages messages;
  EXPECT_EQ(ReadSetupSettings(registry), SetupSettings());
  // An unset root writes no value at all, rather than an empty text.
  WriteSetupSettings(registry, {}, messages);
  EXPECT_TRUE(registry.setValues.empty());

  // The non-ASCII folder name and a length over 300 show that the path is neither garbled nor cut
  // to a fixed size.
  const fs::path root = "/media/ハンディ/" + std::string(300, 'x');
  WriteSetupSettings(registry, {root}, messages);
  EXPECT_EQ(ReadSetupSettings(registry).deviceRoot, root);
  EXPECT_EQ(files.OpenKey(Hive::LocalMachine, kDesktopSettingsKey)->QueryString("DeviceRoot"),
            root.string());

  // Replaces the text by a binary value of the same name. Its bytes spell the path "/x", yet the
  // kind does not match and the root reads as unset.
  files.CreateKey(Hive::LocalMachine, kDesktopSettingsKey)
      ->SetBinary("DeviceRoot", std::vector<std::uint8_t>{'/', 'x'});
  EXPECT_EQ(ReadSetupSettings(registry).deviceRoot, std::nullopt);

  registry.failingValues = {"DeviceRoot"};
  WriteSetupSettings(registry, {root}, messages);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"RegSetValueEx(DeviceRoot) failed."});
}

TEST(DesktopSettings, ValueOfAnotherSizeIsIgnored) {
  TempDir dir;
  FileRegistry registry(dir.Path());
  auto key = registry.CreateKey(Hive::LocalMachine, kDesktopSettingsKey);
  const std::vector<std::uint8_t> fifty(50, 0xFF);
  key->SetBinary("Params", fifty);
  key->SetBinary("Rect", fifty);
  const std::array<std::uint8_t, 12> defaults = Encode(InputDefaults{3.0f, 1, 1});
  key->SetBinary("Defaults", defaults);
  const DocumentSettings settings = ReadDocumentSettings(registry);
  EXPECT_EQ(settings.params, AllocationParams());
  EXPECT_EQ(settings.inputDefaults, (InputDefaults{3.0f, 1, 1})) << "read independently";
  EXPECT_EQ(ReadMainFrameRect(registry), std::nullopt);
}

TEST(DesktopSettings, ReorderLayout) {
  // A name has the first 16 bytes of an entry and its order starts at byte 16. The entries are 20
  // bytes apart, so the second name starts at 20 and its order at 20 + 16 = 36.
  const auto bytes = EncodeReorder(ChangedDocumentSettings().sortPriorities);
  // "鋼種" is 0x8D 0x7C 0x8E 0xED, zero-terminated, then the order 1.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 5),
            (std::vector<std::uint8_t>{0x8D, 0x7C, 0x8E, 0xED, 0}));
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(bytes[20], 0x8F);  // 商 of "商品コード" begins the second entry
  EXPECT_EQ(bytes[36], 0);
  EXPECT_EQ(DecodeReorder(bytes), ChangedDocumentSettings().sortPriorities);
}

TEST(DesktopSettings, FontLayoutAndDefault) {
  const FontDescription font = FontDescription::ListDefault();
  const auto bytes = EncodeFont(font);
  // Numbers are stored low byte first: -16 is 0xFFFFFFF0 in 32 bits and starts with 0xF0, and 400
  // starts with 0x90.
  EXPECT_EQ(bytes[0], 0xF0);   // -16
  EXPECT_EQ(bytes[16], 0x90);  // 400 = 0x190
  EXPECT_EQ(bytes[23], 128);
  EXPECT_EQ(bytes[27], 0x32);
  // The face name starts at byte 28. It is read by its known length here, so the zero that ends it
  // is checked separately below.
  EXPECT_EQ(text::Cp932ToUtf8Lossy(
                std::string(reinterpret_cast<const char*>(&bytes[28]), font.faceName.size())),
            "ＭＳ Ｐゴシック");
  EXPECT_EQ(bytes[28 + font.faceName.size()], 0);
  EXPECT_EQ(DecodeFont(bytes), font);
}

// Every value the desktop keeps, changed from its default, and where each
// value of another size must fall back to its default alone.
struct AllDesktopValues {
  DocumentSettings document = ChangedDocumentSettings();
  ViewSettings view = {FontDescription::ListDefault(), {1, 2, 3, 4, 5}};
  std::optional<WindowRect> frame = WindowRect{1, 2, 511, 482};

  // The default weight is 400; without this change a font that fell back could not be told from
  // one that was read.
  AllDesktopValues() { view.font->weight = 700; }
  static AllDesktopValues Read(registry::Registry& registry) {
    AllDesktopValues values;
    values.document = ReadDocumentSettings(registry);
    values.view = ReadViewSettings(registry);
    values.frame = ReadMainFrameRect(registry);
    return values;
  }
  // Comparing the whole struct is what proves that a bad value falls back alone: a second value
  // falling back with it would make the objects differ.
  friend bool operator==(const AllDesktopValues&, const AllDesktopValues&) = default;
};

TEST(DesktopSettings, EachValueOfAnotherSizeFallsBackAloneToItsDefault) {
  const struct {
    const char* name;
    // A size the value must not have: 79 is one byte short of four 20-byte Reorder entries, 13 is
    // one more than the 12 bytes of Defaults, and 0 is an empty value.
    std::size_t wrongSize;
    void (*defaulted)(AllDesktopValues&);
  } cases[] = {
      {"Reorder", 79,
       [](AllDesktopValues& v) { v.document.sortPriorities = DefaultSortPriorities(); }},
      {"Params", 50, [](AllDesktopValues& v) { v.document.params = AllocationParams(); }},
      {"Defaults", 13,
       [](AllDesktopValues& v) {
         v.document.inputDefaults = {0.0f, 0, 0};
       }},
      {"Column_Info2", 20,
       [](AllDesktopValues& v) {
         v.document.resultColumnWidths = {180, 200, 100, 45, 90, 70, 70, 70, 150, 80, 80, 80};
       }},
      {"Rect2", 0,
       [](AllDesktopValues& v) {
         v.document.resultRect = {0, 0, 0, 0};
       }},
      {"Font", 61, [](AllDesktopValues& v) { v.view.font = FontDescription::ListDefault(); }},
      {"Column_Info", 48,
       [](AllDesktopValues& v) {
         v.view.columnWidths = {160, 120, 80, 60, 60};
       }},
      {"Rect", 12, [](AllDesktopValues& v) { v.frame = std::nullopt; }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    FileRegistry registry(dir.Path());
    ScriptedMessages messages;
    const AllDesktopValues written;
    WriteMainFrameRect(registry, *written.frame, messages);
    WriteViewSettings(registry, written.view, messages);
    WriteDocumentSettings(registry, written.document, messages);
    // Confirms that all values are readable at first; otherwise a fallback seen later might have
    // another cause.
    ASSERT_EQ(AllDesktopValues::Read(registry), written) << c.name;

    // Reopens the existing key and overwrites one value; the other seven keep what was written.
    registry.CreateKey(Hive::LocalMachine, kDesktopSettingsKey)
        ->SetBinary(c.name, std::vector<std::uint8_t>(c.wrongSize, 0x01));
    AllDesktopValues expected;
    c.defaulted(expected);
    EXPECT_EQ(AllDesktopValues::Read(registry), expected) << c.name;
  }
}

TEST(DesktopSettings, AHiveThatCannotBeReplacedKeepsTheValuesItHeld) {
  TempDir dir;
  FileRegistry registry(dir.Path());
  ScriptedMessages messages;
  WriteDocumentSettings(registry, ChangedDocumentSettings(), messages);
  const fs::path hive = dir / "HKEY_LOCAL_MACHINE.reg";
  const std::string before = TempDir::Read(hive);
  ASSERT_FALSE(before.empty());

  // Captured because the cause is logged to stderr, while the message shown to the user names just
  // the failed step.
  testing::internal::CaptureStderr();
  {
    // The limit comes after the first write, so a complete hive already exists. The block ends the
    // object's lifetime before the files are checked.
    test::FileSizeLimit fullDisk(100);  // far less than the hive's text
    WriteDocumentSettings(registry, DocumentSettings(), messages);
  }
  const std::string logged = testing::internal::GetCapturedStderr();
  // One message: the writer gives up at Reorder, the first of its values.
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"並べ替え情報の保存（RegSetValueEx）に失敗しました!"});
  EXPECT_NE(logged.find("HKEY_LOCAL_MACHINE.reg\": File too large"), std::string::npos) << logged;
  EXPECT_EQ(TempDir::Read(hive), before);
  // Read through the same registry object: the refused values must not linger in its memory
  // either.
  EXPECT_EQ(ReadDocumentSettings(registry), ChangedDocumentSettings());
  // No partly written file may remain beside the hive.
  EXPECT_EQ(TempDir::FileNames(dir.Path()), std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg"});
}

// One failure and its expected effects. failCreateFrom counts key creations from 0: 0 refuses the
// first, 1 lets one pass and refuses the next, and 99 is beyond any made here. failingValue names
// the value whose write fails, with an empty name matching none. written lists the names stored
// before the stop, in order.
struct WriteFailure {
  const char* what;
  int failCreateFrom;
  const char* failingValue;
  std::vector<std::string> messages;
  std::vector<std::string> written;
};

// The document writer creates the key twice, once for Reorder and again for the other four values.
// That is why a failure from creation 1 on leaves Reorder stored.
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
    TempDir dir;
    FileRegistry files(dir.Path());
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

TEST(DesktopSettings, ViewAndFrameWriteFailures) {
  const WriteFailure cases[] = {
      {"all well", 99, "", {}, {"Font", "Column_Info"}},
      {"key not created", 0, "", {"RegCreateKeyEx failed."}, {}},
      {"Font", 99, "Font", {"RegSetValueEx(Params) failed."}, {}},
      {"Column_Info", 99, "Column_Info", {"RegSetValueEx(ucColumn) failed."}, {"Font"}},
  };
  for (const WriteFailure& c : cases) {
    TempDir dir;
    FileRegistry files(dir.Path());
    FailingRegistry registry(files);
    registry.failCreateFrom = c.failCreateFrom;
    registry.failingValues = {c.failingValue};
    ScriptedMessages messages;
    WriteViewSettings(registry, ViewSettings(), messages);
    EXPECT_EQ(messages.Texts(), c.messages) << c.what;
    EXPECT_EQ(registry.setValues, c.written) << c.what;
  }

  TempDir dir;
  FileRegistry files(dir.Path());
  FailingRegistry registry(files);
  ScriptedMessages messages;
  // A view without a font skips that value and still goes on to the column widths.
  WriteViewSettings(registry, {std::nullopt, {160, 120, 80, 60, 60}}, messages);
  EXPECT_EQ(registry.setValues, std::vector<std::string>{"Column_Info"}) << "no font, no Font";
  registry.failingValues = {"Rect"};
  WriteMainFrameRect(registry, {}, messages);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"RegSetValueEx(Params) failed."});
}

TEST(DesktopSettings, ReadOnlyKeyKeepsItsStoredValuesAndRefusesTheWrites) {
  TempDir dir;
  ScriptedMessages messages;
  FileRegistry files(dir.Path());
  WriteMainFrameRect(files, {1, 2, 511, 482}, messages);
  WriteViewSettings(files, {FontDescription::ListDefault(), {1, 2, 3, 4, 5}}, messages);
  WriteDocumentSettings(files, ChangedDocumentSettings(), messages);
  ASSERT_TRUE(messages.shown.empty());

  // A key that opens for reading but not for writing, as a read-only hive
  // does for an ordinary user: the stored values are read all the same, and
  // only the writes at the end fail.
  FailingRegistry registry(files);
  // Refuses key creation from the first call on, while opening for reading still passes through to
  // files.
  registry.failCreateFrom = 0;
  const DocumentSettings read = ReadDocumentSettings(registry);
  EXPECT_EQ(read.params, ChangedDocumentSettings().params);
  EXPECT_EQ(read.sortPriorities, ChangedDocumentSettings().sortPriorities);
  EXPECT_EQ(ReadViewSettings(registry).columnWidths, (ListColumnWidths{1, 2, 3, 4, 5}));
  EXPECT_EQ(ReadMainFrameRect(registry), (WindowRect{1, 2, 511, 482}));

  WriteMainFrameRect(registry, {}, messages);
  WriteViewSettings(registry, ViewSettings(), messages);
  WriteDocumentSettings(registry, DocumentSettings(), messages);
  // One message from each writer, in the order of the calls; each stops when its first key
  // creation fails.
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"RegCreateKeyEx failed.", "RegCreateKeyEx failed.",
                                      "レジストリデータの保存（RegCreateKeyEx）に失敗しました!"}));
  EXPECT_EQ(ReadDocumentSettings(files).params, ChangedDocumentSettings().params);
}

TEST(DesktopSettings, UnwritableSettingsFolderShowsEachOwnersMessage) {
  TempDir dir;
  // The settings folder's path is taken by a plain file: even root cannot write there.
  FileRegistry registry(dir.Write("Vantrel", ""));
  ScriptedMessages messages;
  // Reading from the unusable folder still gives settings, which are then the ones passed to the
  // document writer below.
  const DocumentSettings settings = ReadDocumentSettings(registry);
  WriteMainFrameRect(registry, {}, messages);
  WriteViewSettings(registry, ViewSettings(), messages);
  WriteDocumentSettings(registry, settings, messages);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"RegCreateKeyEx failed.", "RegCreateKeyEx failed.",
                                      "レジストリデータの保存（RegCreateKeyEx）に失敗しました!"}));
}

}  // namespace
}  // namespace vantrel
