#pragma once

#include <string>
#include <string_view>

// The small text rules the readers of CSV fields share.
namespace vantrel::field_text {

// Without spaces and tabs on either side.
std::string_view Trimmed(std::string_view text);

// Without trailing spaces, as the master reads codes and grades.
std::string_view WithoutTrailingSpaces(std::string_view text);

// ASCII letters in lower case, for names compared in any letter case; a text
// with other bytes stays as it is, since the second byte of a Shift-JIS
// character may look like a letter.
std::string AsciiLowerCase(std::string_view text);

}  // namespace vantrel::field_text
