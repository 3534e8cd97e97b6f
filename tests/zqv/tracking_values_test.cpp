// The enums and table values of the tracking and positioning settings: exact command texts for
// enums with their own fallbacks, table values that always name a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"
#include "rcvlib/zqv/tablevalue.h"

namespace {

using namespace corvel::zqv;

// One enum: a reply read, and a value written.
struct EnumCase {
  // Names the row in failure output, since the same two expectations run for each row.
  const char* name;
  int (*read)(std::wstring_view);
  pellard::ustring (*write)(int);
  // The read pair (reply, value) and the write pair (written, text) are independent, so a row need
  // not round-trip.
  std::wstring reply;
  int value;
  // May lie outside the enum, such as -1 or 9, to exercise the text fallback.
  int written;
  std::wstring text;
};

// Gives each wrapper the same plain signature, so its address fits the read pointer in EnumCase.
template <class W>
int Read(std::wstring_view text) {
  return W(text).GetValue();
}
// The enum type is deduced from Get() in an unevaluated context, so no wrapper is built just to
// find it.
template <class W>
pellard::ustring Write(int value) {
  using E = decltype(std::declval<const W&>().Get());
  // The cast does no range check, so an undeclared number reaches ToString() unchanged by this
  // helper.
  return W(static_cast<E>(value)).ToString();
}

TEST(TrackingEnums, ReadExactlyAndWriteTheirFallbackText) {
  // Reading and writing can fall back differently. For the output mode, "EXTRAP" and the empty
  // reply both read as 1, the value of "delay", while writing 5 gives "extrap", the same text as
  // writing 0.
  const EnumCase cases[] = {
      {"output mode delay", &Read<CPositionOutputModeWrapper>, &Write<CPositionOutputModeWrapper>, L"delay",
       1, 1, L"delay"},
      {"output mode capitals", &Read<CPositionOutputModeWrapper>, &Write<CPositionOutputModeWrapper>,
       L"EXTRAP", 1, 5, L"extrap"},
      {"output mode empty", &Read<CPositionOutputModeWrapper>, &Write<CPositionOutputModeWrapper>, L"", 1, 0,
       L"extrap"},
      {"fixing level", &Read<CAmbiguityFixingLevelWrapper>, &Write<CAmbiguityFixingLevelWrapper>, L"High", 2,
       -1, L"medium"},
      {"kelda init", &Read<CKeldaInitializationTypeWrapper>, &Write<CKeldaInitializationTypeWrapper>, L"Auto",
       0, 7, L"vel"},
      {"anti-jamming", &Read<CAntiJammingWrapper>, &Write<CAntiJammingWrapper>, L"jam", 4, 9, L"gps"},
      {"antenna", &Read<CAntennaWrapper>, &Write<CAntennaWrapper>, L"INT", 2, 5, L"auto"},
      {"dion", &Read<CDIONModeWrapper>, &Write<CDIONModeWrapper>, L"hd2", 3, 7, L"off"},
      {"position mode", &Read<CPosComputationModeWrapper>, &Write<CPosComputationModeWrapper>, L"pr", 5, 9,
       L"sp"},
      {"rtk dynamics", &Read<CRTKDynamicWrapper>, &Write<CRTKDynamicWrapper>, L"stopandgo", 2, 3, L"static"},
      {"iono", &Read<CIonoCorrectionsWrapper>, &Write<CIonoCorrectionsWrapper>, L"3", 0, 2, L"2"},
      {"l-band service", &Read<CLBandServiceWrapper>, &Write<CLBandServiceWrapper>, L"terra", 2, 4, L"none"},
  };
  for (const EnumCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.reply), c.value);
    EXPECT_EQ(c.write(c.written), c.text);
  }
  // Display names are separate from command texts: this value is written as "stopandgo" in the
  // table above.
  EXPECT_EQ(CRTKDynamicWrapper(RTKDynamic::STOPANDGO).GetDisplayName(), L"Stop And Go");
  EXPECT_EQ(CAntiJammingWrapper(AntiJamming::MANUAL).GetDisplayName(), L"manual");
  std::vector<AmbiguityFixingLevel::EAmbiguityFixingLevel> levels;
  // The vector's element type selects which enum is listed.
  GetEnumValues(levels);
  EXPECT_EQ(levels.size(), 4u);
}

TEST(TrackingTableValues, AlwaysNameARow) {
  using Dynamics = CTableValue<DynamicsTable>;
  using Multipath = CTableValue<MultipathTable>;
  EXPECT_EQ(Dynamics(2).GetPath(), L"kinematic");
  // 7 has no row, so the object holds 0 instead and its path is that of row 0.
  EXPECT_EQ(Dynamics(7).GetValue(), 0);
  EXPECT_EQ(Dynamics(7).GetPath(), L"auto");
  EXPECT_EQ(Dynamics::FromText(L"Static").GetValue(), 1) << "table texts compare ignoring case";
  EXPECT_EQ(Dynamics::FromText(L"Wide-Lane").GetValue(), 0);
  // Vector equality is order-sensitive, so this pins the sequence 0, 2, 1 and not just the set of
  // values.
  EXPECT_EQ(Dynamics::GetValues(), (std::vector<int>{0, 2, 1}));
  EXPECT_TRUE(Multipath::IsKnown(2));
  EXPECT_FALSE(Multipath::IsKnown(3));
  EXPECT_EQ(Multipath::Validated(3), 0);
  EXPECT_EQ(Multipath::Validated(2), 2);
  EXPECT_EQ(Multipath(1).GetName(), L"Code multipath reduction enabled");
  EXPECT_EQ(CTableValue<ProcessingModeTable>(5).GetName(), L"Bridge");
}

}  // namespace
