#pragma once

namespace vantrel::desktop {

// The desktop's command numbers. Menu items, toolbar buttons and shortcut keys
// of one command share its number, and later commands keep theirs.
namespace CommandId {
// File
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int RecentFile1 = 57616;  // the recent files follow in order
inline constexpr int AppExit = 57665;
// Edit
inline constexpr int EditUndo = 57643;
inline constexpr int EditCut = 57635;
inline constexpr int EditCopy = 57634;
inline constexpr int EditPaste = 57637;
inline constexpr int EditDelete = 32772;
inline constexpr int EditSelectAll = 57642;
inline constexpr int EditModify = 57641;
inline constexpr int EditFind = 57636;
inline constexpr int EditFindNext = 32777;
// View
inline constexpr int ViewToolbar = 59392;
inline constexpr int ViewStatusBar = 59393;
inline constexpr int ViewSort = 32779;
inline constexpr int ViewFont = 32771;
// Insert
inline constexpr int InsertProductCode = 32774;
// Allocation
inline constexpr int AllocateInput = 32773;
inline constexpr int AllocateParams = 32780;
inline constexpr int AllocateDefaults = 32778;
// Tools
inline constexpr int ToolsHandheldSetup = 32775;
inline constexpr int ToolsCheck = 32776;
// Help
inline constexpr int HelpFinder = 57667;
inline constexpr int HelpAbout = 57664;
inline constexpr int HelpKey = 57670;      // F1
inline constexpr int HelpContext = 57669;  // Shift+F1
}  // namespace CommandId

}  // namespace vantrel::desktop
