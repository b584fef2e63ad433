#pragma once

#include <string_view>

#include "master/file/MasterCsv.h"

namespace vantrel {

// Whether a master file's text (without its UTF-8 byte order mark; its first
// kFileStartBytes suffice) is a CSV as a spreadsheet saves it rather than a
// master in its own form: its first line is a header that names at least two
// of the master's columns, or its first line has a field enclosed in double
// quotes. A line as the master's writer writes it (a code of 24 bytes and a
// grade of 16 before their commas) never counts, whatever it holds, so a
// saved master always reads back as a master.
bool IsSpreadsheetCsv(std::string_view start);

// Reads a spreadsheet's CSV (without its byte order mark) as a master:
// quoted fields, commas and line ends inside quotes; the columns by the
// header's names (商品コード or 商品ｺｰﾄﾞ or code, 鋼種 or grade, 形状 or shape,
// 厚み or thickness, 幅 or width, in any order and letter case, spaces around
// them ignored, other columns ignored), else the first five in the master's
// order. `encoding` is the file's: UTF-8 fields are converted to CP932. A
// record becomes what the master's line of the same fields gives; a value the
// master's line cannot hold (a code over 24 bytes or a grade over 16, a
// comma, a line end or another control character but the tab in any field)
// makes its line unreadable, never a shortened or split record. Blank records are skipped silently.
MasterReadResult ReadSpreadsheetCsv(std::string_view bytes, MasterEncoding encoding);

}  // namespace vantrel
