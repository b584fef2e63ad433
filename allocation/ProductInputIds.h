#pragma once

// The ids of the two product-input dialogs, named once: the field tables
// (ProductInput.cpp) name their controls by them, and so do the dialogs, their
// templates and their tests. The values are the dialogs' resource ids and stay
// as they are. Each "可" button starts its radio group and the "不可" button
// follows it, so that the checked button's index is the choice.
namespace vantrel {

// The desktop's dialog (CProductInputDlg).
namespace DesktopProductInputId {
inline constexpr int Dialog = 136;
inline constexpr int GradeCombo = 1014;
inline constexpr int ThicknessEdit = 1013;
inline constexpr int WidthEdit = 1003;
inline constexpr int LengthEdit = 1004;
inline constexpr int AllowanceEdit = 1005;
inline constexpr int QuantityEdit = 1006;
inline constexpr int RotationAllowed = 1018;
inline constexpr int RotationNotAllowed = 1019;
inline constexpr int DivisionAllowed = 1020;
inline constexpr int DivisionNotAllowed = 1021;
inline constexpr int Clear = 1007;
}  // namespace DesktopProductInputId

// The handheld's dialog (CDeviceProductDlg).
namespace HandheldProductInputId {
inline constexpr int Dialog = 129;
inline constexpr int GradeCombo = 1005;
inline constexpr int ThicknessEdit = 1007;
inline constexpr int WidthEdit = 1008;
inline constexpr int LengthEdit = 1009;
inline constexpr int AllowanceEdit = 1010;
inline constexpr int QuantityEdit = 1011;
inline constexpr int RotationAllowed = 1019;
inline constexpr int RotationNotAllowed = 1013;
inline constexpr int DivisionAllowed = 1014;
inline constexpr int DivisionNotAllowed = 1015;
inline constexpr int Clear = 1020;
}  // namespace HandheldProductInputId

}  // namespace vantrel
