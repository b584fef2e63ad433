#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A dialog described as a table: the form every dialog of both programs is
// written in, so that ids, texts and dialog-unit geometry stay those of the
// tables and one builder (DialogBuilder.h) turns them into widgets.
namespace vantrel::ui {

inline constexpr int kStaticId = -1;  // a control nobody looks up ("—" in a table)
inline constexpr int kIdOk = 1;       // the default command and the OK end code
inline constexpr int kIdCancel = 2;   // the Esc command and the cancel end code

enum class ControlKind {
  PushButton,
  DefPushButton,  // the default button: Enter presses it, even when hidden
  Static,         // left-aligned text
  Icon,           // a static picture (about boxes)
  GroupBox,
  Edit,           // plain single-line edit
  NumericEdit,    // single-line edit that only takes digits, "-", "." (CNumericEdit)
  ComboDropDown,  // combo box with an edit field (typing allowed)
  ComboDropList,  // combo box that only selects (no typing)
  ListBox,
  AutoRadioButton,
  CheckBox,
  ListView,  // report list (CReportList)
};

// Control styles, or-ed together. Kinds carry the usual defaults of their
// resource statement: buttons, edits, combo boxes, list boxes, list views and
// check boxes are tab stops, a radio button only when it starts a group.
using StyleFlags = std::uint32_t;
namespace style {
inline constexpr StyleFlags kNone = 0;
inline constexpr StyleFlags kGroup = 1u << 0;      // starts a new group (radio groups, arrow keys)
inline constexpr StyleFlags kTabStop = 1u << 1;    // tab stop even where the kind has none
inline constexpr StyleFlags kNoTabStop = 1u << 2;  // no tab stop where the kind has one
inline constexpr StyleFlags kDisabled = 1u << 3;
inline constexpr StyleFlags kHidden = 1u << 4;
inline constexpr StyleFlags kVScroll = 1u << 5;      // vertical scroll bar (combo and list boxes)
inline constexpr StyleFlags kReadOnly = 1u << 6;     // edits
inline constexpr StyleFlags kPassword = 1u << 7;     // edits
inline constexpr StyleFlags kSort = 1u << 8;         // combo and list boxes keep entries sorted
inline constexpr StyleFlags kAutoHScroll = 1u << 9;  // edits scroll sideways (always so in Qt)
inline constexpr StyleFlags kBorder = 1u << 10;      // list views and edits (always framed in Qt)
inline constexpr StyleFlags kFullRowSelect = 1u << 11;  // list views
inline constexpr StyleFlags kMultiSelect = 1u << 12;    // list boxes (list views always are)
inline constexpr StyleFlags kRight = 1u << 13;          // statics: right-aligned text
inline constexpr StyleFlags kCenter = 1u << 14;         // statics: centred text
inline constexpr StyleFlags kSingleSelect = 1u << 15;   // list views: one row at a time
}  // namespace style

// Window styles of the dialog itself.
using DialogFlags = std::uint32_t;
namespace dialog {
inline constexpr DialogFlags kNone = 0;
inline constexpr DialogFlags kCloseBox = 1u << 0;      // system menu with close box
inline constexpr DialogFlags kSizingBorder = 1u << 1;  // the user may resize the window
inline constexpr DialogFlags kCentered = 1u << 2;      // centred on its owner or the screen
}  // namespace dialog

struct DialogFont {
  std::string face;  // UTF-8, as the template names it ("ＭＳ Ｐゴシック")
  int pointSize = 9;
};

struct ControlTemplate {
  ControlKind kind = ControlKind::Static;
  int id = kStaticId;
  std::string text;                  // UTF-8; "&" marks a mnemonic on buttons
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  StyleFlags style = style::kNone;
};

struct DialogTemplate {
  int id = 0;  // resource id, used for the dialog's objectName ("dlg136")
  std::string caption;
  DialogFont font;
  int cx = 0, cy = 0;  // client size in dialog units
  DialogFlags flags = dialog::kCloseBox;
  std::vector<ControlTemplate> controls;  // in tab order
};

}  // namespace vantrel::ui
