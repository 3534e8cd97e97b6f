// How handed-over rows become shown rows: headings wait for a row under them, separators give one
// blank row before the next shown row, refreshes change shown rows only.
#include <gtest/gtest.h>

#include "info_rig.h"

namespace {

using tessanlib::info::ICON_NONE;
using tessanlib::info::ICON_POWER;
using tessanlib::info::ICON_PROCESSOR;
using tessanlib::info::ICON_RECEIVER;

CReceiverInfoItem Row(int id, int icon, int level, const wchar_t* name, const wchar_t* value = nullptr) {
  CReceiverInfoItem item{id, icon, level, {}, {}};
  if (icon == ICON_NONE) return item;
  tessanlib::info::SetText(item.name, name);
  if (value) tessanlib::info::SetText(item.value, value);
  return item;
}

TEST(InfoRows, HeadingsWaitForARowAndSeparatorsGiveOneBlankRow) {
  CReceiverInfoRows rows;
  const CReceiverInfoItem given[] = {
      Row(1, ICON_RECEIVER, 0, L"Receiver"),  // its rows all fail: never shown
      Row(2, ICON_NONE, 0, nullptr),
      Row(3, ICON_RECEIVER, 0, L"Aux Board"),
      Row(4, ICON_NONE, 0, nullptr),
      Row(5, ICON_NONE, 0, nullptr),
      Row(6, ICON_PROCESSOR, 0, L"CPU"),
      Row(7, ICON_PROCESSOR, 1, L"Core 0"),
      Row(8, ICON_PROCESSOR, 1, L"Core 1"),  // replaces core 0, whose rows failed
      Row(9, ICON_PROCESSOR, 2, L"Mode", L"smp"),
      Row(10, ICON_PROCESSOR, 2, L"State", L"run"),
      Row(11, ICON_PROCESSOR, 1, L"Core 2"),   // its rows fail ...
      Row(12, ICON_POWER, 1, L"Batteries"),  // ... and a heading of another icon drops it
      Row(13, ICON_POWER, 2, L"Battery A, V", L"3.85"),
  };
  for (const CReceiverInfoItem& item : given) rows.Add(item);
  EXPECT_EQ(ferrox::test::ShownText(rows.Shown()),
            "\n"
            "CPU\n"
            "  Core 1\n"
            "    Mode = smp\n"
            "    State = run\n"
            "  Batteries\n"
            "    Battery A, V = 3.85\n");
  EXPECT_EQ(rows.Shown().front().id, CReceiverInfoRows::kBlankId);

  EXPECT_EQ(rows.Update(Row(10, ICON_PROCESSOR, 2, L"State", L"halt")), 4);
  EXPECT_EQ(rows.Update(Row(7, ICON_PROCESSOR, 1, L"Core 0")), -1) << "never shown, never added";
  EXPECT_EQ(rows.Update(Row(4, ICON_NONE, 0, nullptr)), -1);
  EXPECT_EQ(tessanlib::info::CellText(rows.Shown()[4].value), L"halt");
  EXPECT_EQ(rows.Shown().size(), 7u);
}

}  // namespace
