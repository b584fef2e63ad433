#pragma once

#include <QString>
#include <array>
#include <string_view>

#include "engine/AllocationParams.h"

namespace vantrel {

namespace ui {
class CReportList;
}

// The 25 parameters as both programs' parameter dialogs list them: one row a
// parameter in parameter order, its label, its value text and its unit.

// Value texts, one a parameter.
using ParamTexts = std::array<QString, kParamCount>;

inline constexpr int kParamValueColumn = 1;

// Each parameter in its shown format ("%6.1f", "%i", ...).
ParamTexts FormatParamTexts(const AllocationParams& params);
// Each text read back into its parameter ("%f" or "%i"); a text that does not
// convert leaves its parameter as it was.
void ParseParamTexts(const ParamTexts& texts, AllocationParams& params);

// Whether a typed value text means, read as the parameter is read, the number
// it shows: a whole decimal number for a real parameter, a whole decimal
// integer without leading zeros for an integer one ("010" would be read as
// octal 8, "1.2.3" as 1.2, "-" not at all).
bool IsExactParamText(ParamType type, std::string_view text);

// Appends the 25 rows to a list that has its three columns.
void FillParamRows(ui::CReportList& list, const ParamTexts& texts);
// The value texts the rows hold now.
ParamTexts ListedParamTexts(const ui::CReportList& list);
// A row's value as the edit field takes it: without the blanks the format
// put in front.
QString EditableValue(const ui::CReportList& list, int row);

}  // namespace vantrel
