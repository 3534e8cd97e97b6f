// Tables of number texts that must come out byte-identical whatever the process locale. Each
// table is built when called, so running it inside a CommaLocale scope formats and parses under
// that locale.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ferrox::test {

struct TextCase {
  std::wstring what;  // the call, for the failure message
  std::wstring got;
  std::wstring want;
};

std::vector<TextCase> FormatCases();
std::vector<TextCase> ScanCases();
std::vector<TextCase> FcvtCases();
std::vector<TextCase> StrtodCases();

inline void ExpectCases(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    EXPECT_EQ(c.got, c.want) << "case: " << testing::PrintToString(c.what);
  }
}

}  // namespace ferrox::test
