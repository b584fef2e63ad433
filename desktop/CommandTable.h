#pragma once

#include <span>
#include <string_view>

namespace vantrel::desktop {

// When a command can be chosen; anything else greys it.
enum class Availability {
  Always,
  RecordsExist,
  HistoryNotEmpty,
  ClipboardHasText,
  RecordsAndSearchText,  // records exist and a search text is set
  RecentFiles,           // the recent-file entries: as many as there are
};

// What the availability rules look at.
struct CommandState {
  bool recordsExist = false;
  bool historyNotEmpty = false;
  bool clipboardHasText = false;
  bool searchTextSet = false;
  bool recordsHeld = false;  // a handheld setup is reading the records
};

bool IsAvailable(Availability availability, const CommandState& state);

// Whether a command changes, replaces or drops the document's records (ending
// the program among them): such commands are refused while they are held.
bool ChangesRecords(int id);

// One item of the main menu: its text (with "&" mnemonics and, after a tab,
// the shortcut shown), the keys that run it (QKeySequence's portable form,
// ";"-separated), its rule, its status-bar prompt and whether a separator
// follows it.
struct MenuItemEntry {
  int id;
  std::string_view text;
  std::string_view shortcuts;
  Availability availability;
  std::string_view prompt;
  bool separatorAfter = false;
  bool checkable = false;
};

struct MenuEntry {
  std::string_view title;
  std::span<const MenuItemEntry> items;
};

// The main menu, left to right.
std::span<const MenuEntry> MainMenu();

// The toolbar, left to right: a command id, or 0 for a separator.
struct ToolbarEntry {
  int id;
  std::string_view toolTip;
};
std::span<const ToolbarEntry> MainToolbar();

// The menu item of a command, or nullptr.
const MenuItemEntry* FindMenuItem(int id);

}  // namespace vantrel::desktop
