#pragma once

#include <string>
#include <vector>

namespace vantrel::test {

// The device settings' save failing at each of its steps: where the failing
// registry fails, the message shown, and the values written before it.
struct SettingsSaveFailure {
  int failCreateFrom;        // FailingRegistry::failCreateFrom
  const char* failingValue;  // "" for none
  const char* message;
  std::vector<std::string> written;
};

inline const std::vector<SettingsSaveFailure>& SettingsSaveFailures() {
  static const std::vector<SettingsSaveFailure> kCases = {
      {0, "", "RegCreateKeyEx failed.", {}},
      {1 << 30, "Params", "RegSetValueEx(Params) failed.", {}},
      {1 << 30, "Defaults", "RegSetValueEx(Defaults) failed.", {"Params"}},
      {1 << 30, "Column_Info", "RegSetValueEx(ucColumn) failed.", {"Params", "Defaults"}},
  };
  return kCases;
}

}  // namespace vantrel::test
