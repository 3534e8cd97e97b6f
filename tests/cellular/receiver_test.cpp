// A module inside a receiver: the PHS8 on serial D of a simulated "ARVEX_Q4", found by the
// detector through the receiver and read through its pass-through.
#include <gtest/gtest.h>

#include "cellular/cellular_rig.h"
#include "corvel/IModemDetector.h"
#include "support_sim/detector_run.h"

namespace {

TEST(CinterionBehindReceiver, ThePhs8InsideAnArvexQ4IsFoundAndRead) {
  ferrox::test::BehindReceiver rig(L"dev/ser/d", "PHS8");
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), L"ARVEX_Q4");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/d", 0, nullptr);
  ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  const auto found = detector->GetResults();
  ASSERT_TRUE(found->GetDeviceInfo());
  EXPECT_EQ(ferrox::test::TextOf(found->GetDeviceInfo(), L"UID"), L"Cinterion|PHS8");
  EXPECT_EQ(ferrox::test::TextOf(found->GetDeviceInfo(), L"Firmware Version"), L"03.001");

  rig.device->SetValueById(L"rate", pellard::Variant::UInt(115200));
  auto cell = ferrox::test::CellDriver(L"Cinterion|PHS8");
  cell->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { cell->Open(); });
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = cell->ReadParameters(); });
  EXPECT_EQ(ferrox::test::TextOf(set, L"Model"), L"PHS8-P");
  EXPECT_EQ(ferrox::test::TextOf(set, L"Authentication"), L"SIM PIN");
  EXPECT_EQ(ferrox::test::TextOf(set, L"Signal Quality, dBm"), L"-73");
  rig.clock->Idle([&] {
    cell->Close(false);
    cell.reset();
  });
  // The slot remembers the module as the port's cellular entry, which the cell page shows.
  const std::wstring slot = rig.Value(L"/par/com/d/id");
  EXPECT_NE(slot.find(L";Cinterion|PHS8@115200"), std::wstring::npos) << pellard::ustring(slot).toUtf8();
}

}  // namespace
