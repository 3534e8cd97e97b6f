// The receiver file list's order by each column and direction, as a table.
#include <gtest/gtest.h>

#include "tessanlib/explorer/ExplorerFilesView.h"

namespace {

using corvel::RECEIVER_FILE;

RECEIVER_FILE File(const wchar_t* name, std::int64_t size, int day) {
  RECEIVER_FILE f;
  f.name = name;
  f.size = size;
  f.time = pellard::CSystemTime(2026, 3, pellard::WORD(day));
  return f;
}

TEST(ExplorerFileListSort, EachColumnOrdersItsWayInBothDirections) {
  const std::vector<RECEIVER_FILE> files = {File(L"beta.zqv", 20, 3), File(L"Alpha.zqv", 5000, 1),
                                            File(L"gamma.zqv", -1, 2)};
  struct Case {
    int column;
    bool ascending;
    std::vector<std::wstring> names;
  };
  const Case cases[] = {
      {0, true, {L"Alpha.zqv", L"beta.zqv", L"gamma.zqv"}},  // names without regard to case
      {0, false, {L"gamma.zqv", L"beta.zqv", L"Alpha.zqv"}},
      {1, true, {L"gamma.zqv", L"beta.zqv", L"Alpha.zqv"}},  // sizes as signed numbers
      {1, false, {L"Alpha.zqv", L"beta.zqv", L"gamma.zqv"}},
      {2, true, {L"Alpha.zqv", L"gamma.zqv", L"beta.zqv"}},
      {2, false, {L"beta.zqv", L"gamma.zqv", L"Alpha.zqv"}},
      {-1, true, {L"beta.zqv", L"Alpha.zqv", L"gamma.zqv"}},  // no sort column: as they came
  };
  for (const Case& c : cases) {
    std::vector<RECEIVER_FILE> sorted = files;
    CExplorerFilesView::Sort(sorted, c.column, c.ascending);
    std::vector<std::wstring> names;
    for (const auto& f : sorted) names.push_back(f.name);
    EXPECT_EQ(names, c.names) << c.column << (c.ascending ? " up" : " down");
  }
}

}  // namespace
