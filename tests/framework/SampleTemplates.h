/*
 * Describes two dialogs as constant data: id, title, font, size and flags first, then the controls
 * with kind, id, text, rectangle and style. Dialog classes take the returned reference and hand it
 * to their base. The order of the controls carries meaning, since by the Win32 convention a group
 * mark opens a radio group that runs on to the next marked control.
 */
#pragma once

#include "framework/DialogTemplate.h"

// Templates the framework tests build: the desktop's product input dialog
// (resource 136) as its table gives it, and a small handheld dialog.
namespace vantrel::test {

// The template is a function-local static, built on the first call and shared by later ones, so
// the reference stays valid for callers that keep it while tests run. Inline makes it a single
// object however many sources include the header.
inline const ui::DialogTemplate& ProductInputTemplate() {
  using ui::ControlKind;
  namespace st = ui::style;
  // The mark on 1020 ends the group opened by 1018, so 1019 belongs to the first pair and 1021 to
  // the second. The combo's height of 87 reaches from y 7 to 94, across the fields that start at
  // 25, because as in Win32 templates it takes in the dropped list.
  static const ui::DialogTemplate dialogTemplate{
      136,
      "製品情報を入力してください",
      {"ＭＳ Ｐゴシック", 9},
      218,
      115,
      ui::dialog::kCloseBox,
      {
          {ControlKind::DefPushButton, 1, "引当", 161, 7, 50, 14},
          {ControlKind::PushButton, 2, "ｷｬﾝｾﾙ", 161, 24, 50, 14},
          {ControlKind::Static, ui::kStaticId, "鋼種", 7, 11, 15, 8},
          {ControlKind::ComboDropDown, 1014, "", 41, 7, 66, 87, st::kSort | st::kVScroll},
          {ControlKind::Static, ui::kStaticId, "厚み", 7, 31, 15, 8},
          {ControlKind::Static, ui::kStaticId, "幅", 7, 47, 8, 8},
          {ControlKind::Static, ui::kStaticId, "製品長", 7, 63, 22, 8},
          {ControlKind::Static, ui::kStaticId, "加工しろ", 7, 81, 26, 8},
          {ControlKind::Static, ui::kStaticId, "個数", 7, 100, 15, 8},
          {ControlKind::NumericEdit, 1013, "", 41, 25, 40, 14, st::kAutoHScroll},
          {ControlKind::NumericEdit, 1003, "", 41, 41, 40, 14, st::kAutoHScroll},
          {ControlKind::NumericEdit, 1004, "", 41, 57, 40, 14, st::kAutoHScroll},
          {ControlKind::NumericEdit, 1005, "", 41, 75, 40, 14, st::kAutoHScroll},
          {ControlKind::NumericEdit, 1006, "", 41, 94, 40, 14, st::kAutoHScroll},
          {ControlKind::GroupBox, ui::kStaticId, "引当条件", 105, 66, 106, 42},
          {ControlKind::Static, ui::kStaticId, "回転", 113, 79, 15, 8},
          {ControlKind::Static, ui::kStaticId, "等分切断", 113, 95, 28, 8},
          {ControlKind::AutoRadioButton, 1018, "可", 151, 77, 23, 10, st::kGroup},
          {ControlKind::AutoRadioButton, 1019, "不可", 177, 77, 30, 10},
          {ControlKind::AutoRadioButton, 1020, "可", 151, 93, 23, 10, st::kGroup},
          {ControlKind::AutoRadioButton, 1021, "不可", 177, 93, 30, 10},
          {ControlKind::PushButton, 1007, "ｸﾘｱ", 161, 41, 50, 14},
      }};
  return dialogTemplate;
}

// A handheld dialog in the manner of the device product input: a drop-down
// list, numeric fields, radio groups closed by group-marked statics.
inline const ui::DialogTemplate& HandheldTemplate() {
  using ui::ControlKind;
  namespace st = ui::style;
  // Ids do not carry over from the desktop template: 1005 is the drop-down list here and a numeric
  // field there, and 1014 is a radio button here and the combo there. Each marked static stands
  // after its radio pair, so 1019 groups with 1013 and 1014 with 1015; moving a static up would
  // split its pair.
  static const ui::DialogTemplate dialogTemplate{
      129,
      "製品情報を入力してください",
      {"ＭＳ Ｐゴシック", 12},
      228,
      100,
      ui::dialog::kNone,
      {
          {ControlKind::ComboDropList, 1005, "", 38, 3, 62, 60, st::kSort | st::kVScroll},
          {ControlKind::NumericEdit, 1007, "", 38, 21, 29, 12},
          {ControlKind::NumericEdit, 1010, "", 38, 65, 29, 12},
          {ControlKind::NumericEdit, 1011, "", 38, 84, 29, 12},
          {ControlKind::DefPushButton, 1, "引当", 172, 3, 52, 13},
          {ControlKind::PushButton, 2, "戻る", 172, 20, 52, 13},
          {ControlKind::AutoRadioButton, 1019, "可", 157, 71, 22, 8, st::kGroup},
          {ControlKind::AutoRadioButton, 1013, "不可", 188, 71, 33, 8},
          {ControlKind::Static, ui::kStaticId, "回転", 119, 71, 35, 8, st::kGroup},
          {ControlKind::AutoRadioButton, 1014, "可", 157, 84, 22, 8, st::kGroup},
          {ControlKind::AutoRadioButton, 1015, "不可", 188, 84, 33, 8},
          {ControlKind::Static, ui::kStaticId, "等分切断", 119, 84, 35, 8, st::kGroup},
      }};
  return dialogTemplate;
}

}  // namespace vantrel::test
