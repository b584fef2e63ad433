#include "desktop/CommandTable.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "desktop/CommandIds.h"
#include "desktop/RecentFileList.h"

namespace vantrel::desktop {
namespace {

using A = Availability;
namespace C = CommandId;

constexpr MenuItemEntry kFileItems[] = {
    {C::FileNew, "新規作成(&N)\tCtrl+N", "Ctrl+N", A::Always, "新規にﾌｧｲﾙを作成"},
    {C::FileOpen, "開く(&O)...\tCtrl+O", "Ctrl+O", A::Always, "既存のﾌｧｲﾙを開く"},
    {C::FileSave, "上書き保存(&S)\tCtrl+S", "Ctrl+S", A::RecordsExist, "作業中のﾌｧｲﾙを保存"},
    {C::FileSaveAs, "名前を付けて保存(&A)...", "", A::RecordsExist,
     "作業中のﾌｧｲﾙに名前を付けて保存", true},
    {C::RecentFile1, "最新のﾌｧｲﾙ", "", A::RecentFiles, "指定のﾌｧｲﾙを開く", true},
    {C::AppExit, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "", A::Always, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示"},
};

constexpr MenuItemEntry kEditItems[] = {
    {C::EditUndo, "元に戻す(&U)\tCtrl+Z", "Ctrl+Z;Alt+Backspace", A::HistoryNotEmpty,
     "直前に行った動作を元に戻す", true},
    {C::EditCut, "切り取り(&T)\tCtrl+X", "Ctrl+X;Shift+Del", A::RecordsExist,
     "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"},
    {C::EditCopy, "ｺﾋﾟｰ(&C)\tCtrl+C", "Ctrl+C;Ctrl+Ins", A::RecordsExist,
     "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"},
    {C::EditPaste, "貼り付け(&P)\tCtrl+V", "Ctrl+V;Shift+Ins", A::ClipboardHasText,
     "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け"},
    {C::EditDelete, "削除(&D)\tDel", "Del", A::RecordsExist, "選択した商品コードを削除", true},
    {C::EditSelectAll, "すべて選択(&L)\tCtrl+A", "Ctrl+A", A::RecordsExist, "ﾌｧｲﾙ全体を選択", true},
    {C::EditModify, "修正(&E)...\tCtrl+R", "Ctrl+R", A::RecordsExist, "指定した商品コードを変更",
     true},
    {C::EditFind, "検索(&F)...\tCtrl+F", "Ctrl+F", A::RecordsExist, "指定した商品コードの検索"},
    {C::EditFindNext, "次を検索(&N)\tF3", "F3", A::RecordsAndSearchText, "次の商品コードの検索"},
};

constexpr MenuItemEntry kViewItems[] = {
    {C::ViewToolbar, "ﾂｰﾙ ﾊﾞｰ(&T)", "", A::Always, "ﾂｰﾙ ﾊﾞｰの表示/非表示", false, true},
    {C::ViewStatusBar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "", A::Always, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示", true, true},
    {C::ViewSort, "並べ替え(&O)...", "", A::RecordsExist, "一覧データの並べ替え", true},
    {C::ViewFont, "ﾌｫﾝﾄ(&F)...", "", A::Always, "表示ﾌｫﾝﾄを変更する"},
};

constexpr MenuItemEntry kInsertItems[] = {
    {C::InsertProductCode, "商品コード(&S)...", "", A::Always, "商品コードデータの追加"},
};

constexpr MenuItemEntry kAllocateItems[] = {
    {C::AllocateInput, "製品情報入力(&S)...", "", A::RecordsExist, "", true},
    {C::AllocateParams, "ﾊﾟﾗﾒｰﾀ設定(&P)...", "", A::Always, ""},
    {C::AllocateDefaults, "ﾃﾞﾌｫﾙﾄ値設定(&D)...", "", A::Always, ""},
};

constexpr MenuItemEntry kToolsItems[] = {
    {C::ToolsHandheldSetup, "HPCｾｯﾄｱｯﾌﾟ(&T)...", "", A::RecordsExist,
     "画面上の商品コードデータでHPCをｾｯﾄｱｯﾌﾟ", true},
    {C::ToolsCheck, "整合性ﾁｪｯｸ(&C)", "", A::RecordsExist, "商品コードの重なりのチェック"},
};

constexpr MenuItemEntry kHelpItems[] = {
    {C::HelpFinder, "トピックの検索(&H)...", "", A::Always, "ﾄﾋﾟｯｸの検索", true},
    {C::HelpAbout, "ﾊﾞｰｼﾞｮﾝ情報(Ormelda) (&A)...", "", A::Always,
     "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"},
};

constexpr std::array kMenu = {
    MenuEntry{"ﾌｧｲﾙ(&F)", kFileItems},     MenuEntry{"編集(&E)", kEditItems},
    MenuEntry{"表示(&V)", kViewItems},     MenuEntry{"挿入(&I)", kInsertItems},
    MenuEntry{"引当(&S)", kAllocateItems}, MenuEntry{"ﾂｰﾙ(&T)", kToolsItems},
    MenuEntry{"ﾍﾙﾌﾟ(&H)", kHelpItems},
};

constexpr ToolbarEntry kToolbar[] = {
    {C::FileNew, "新規ﾌｧｲﾙ"},      {C::FileOpen, "開く"},
    {C::FileSave, "保存"},         {0, ""},
    {C::EditCut, "切り取り"},      {C::EditCopy, "ｺﾋﾟ-"},
    {C::EditPaste, "貼り付け"},    {0, ""},
    {C::EditUndo, "元に戻す"},     {0, ""},
    {C::HelpAbout, "ﾊﾞｰｼﾞｮﾝ情報"},
};

constexpr int kRecordChangingCommands[] = {
    C::FileNew,
    C::FileOpen,
    C::AppExit,
    C::EditUndo,
    C::EditCut,
    C::EditPaste,
    C::EditDelete,
    C::EditModify,
    C::InsertProductCode,
    C::ViewSort,
    C::ToolsHandheldSetup,
};

}  // namespace

bool ChangesRecords(int id) {
  if (id >= C::RecentFile1 && id < C::RecentFile1 + static_cast<int>(RecentFileList::kSize))
    return true;
  return std::find(std::begin(kRecordChangingCommands), std::end(kRecordChangingCommands), id) !=
         std::end(kRecordChangingCommands);
}

bool IsAvailable(Availability availability, const CommandState& state) {
  switch (availability) {
    case A::Always:
    case A::RecentFiles:
      return true;
    case A::RecordsExist:
      return state.recordsExist;
    case A::HistoryNotEmpty:
      return state.historyNotEmpty;
    case A::ClipboardHasText:
      return state.clipboardHasText;
    case A::RecordsAndSearchText:
      return state.recordsExist && state.searchTextSet;
  }
  return false;
}

std::span<const MenuEntry> MainMenu() { return kMenu; }

std::span<const ToolbarEntry> MainToolbar() { return kToolbar; }

const MenuItemEntry* FindMenuItem(int id) {
  for (const MenuEntry& menu : kMenu)
    for (const MenuItemEntry& item : menu.items)
      if (item.id == id) return &item;
  return nullptr;
}

}  // namespace vantrel::desktop
