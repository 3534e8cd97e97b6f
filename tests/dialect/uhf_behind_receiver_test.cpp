// The Vimbra UHF behind the simulated "WQ-7": found through the remembered slot, read and written
// with the receiver port following the new rate, recorded in the slot on Close; behind the
// internal modem port its own port settings are the receiver's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "support_sim/detector_run.h"
#include "dialect/dialect_rig.h"

namespace {

using corvel::VIMBRA_UHF::CVimbraModem;
using ferrox::test::BehindReceiver;

// Without device information or a UID the result is an empty text, so a failed detection shows up
// as a plain mismatch in the test.
std::wstring UhfBehindReceiverUid(const std::shared_ptr<corvel::IModemDetector>& detector) {
  pellard::Variant uid;
  const auto info = detector->GetResults()->GetDeviceInfo();
  return info && info->GetValueById(L"UID", &uid) ? std::wstring(uid.bstrVal()) : std::wstring();
}

TEST(VimbraUhfBehindReceiver, FoundReadWrittenAndRecordedAtItsNewRate) {
  BehindReceiver rig(L"dev/ser/a", "VIMBRA_UHF");
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), L"WQ-7");
  // The slot holds the port, the UID and, after the @, the rate; the quotes belong to the value.
  // It must be filled before the detector runs.
  rig.sim.SetValue(L"/par/com/a/id", L"\"/dev/ser/a;Orvanta|VIMBRA_UHF@9600\"");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/a", 0, nullptr);
  const auto entries =
      ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  EXPECT_EQ(UhfBehindReceiverUid(detector), L"Orvanta|VIMBRA_UHF");
  // Ends the test here if the list is too short, as the next check reads its second entry.
  ASSERT_GE(entries.size(), 2u);
  EXPECT_TRUE(entries[1].hit);  // the remembered rate answered first

  auto radio = std::make_shared<CVimbraModem>();
  // The description is built from the detector's results, so the detection has to be finished
  // first; opening comes after attaching.
  radio->Attach(rig.handheld.System(), rig.receiver,
                corvel::IDeviceDescription::CreateInstance(corvel::IDeviceDescription::CLASS_MODEM,
                                                           detector->GetResults()->GetDeviceInfo(), nullptr,
                                                           rig.device));
  rig.clock->Idle([&] { radio->Open(); });
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = radio->ReadParameters(); });
  EXPECT_EQ(ferrox::test::TextOf(set, L"Baud Rate, baud"), L"9600");
  EXPECT_EQ(set->GetItemById(L"Baud Rate, baud")->GetAccess(), 0);
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(2), pellard::LCID_EN_US));
  rig.clock->Idle([&] { radio->WriteParameters(set); });
  // Option 2 is 38400 here. The receiver's own port must be switched too, or the read below would
  // go out at the old rate.
  EXPECT_EQ(rig.Value(L"/par/dev/ser/a/rate"), L"38400");
  rig.clock->Idle([&] { set = radio->ReadParameters(); });
  EXPECT_EQ(ferrox::test::TextOf(set, L"Baud Rate, baud"), L"38400");
  rig.clock->Idle([&] {
    radio->Close(false);
    radio.reset();
  });
  // Position 1 is right behind the opening quote, so this must be the first entry of the slot.
  EXPECT_EQ(rig.Value(L"/par/com/a/id").find(L"/dev/ser/a;Orvanta|VIMBRA_UHF@38400"), 1u) << rig.Value(L"/par/com/a/id");
}

TEST(VimbraUhfBehindReceiver, BehindTheInternalModemPortThePortSettingsAreReadOnly) {
  const auto run = ferrox::test::RunBehindInternalPort<CVimbraModem>("VIMBRA_UHF");
  // Access 1 is read-only; on the serial port above the same rate entry had 0.
  EXPECT_EQ(run.rateAccess, 1);
  EXPECT_EQ(run.flowAccess, 1);
  ASSERT_FALSE(run.written.empty());
  EXPECT_EQ(run.written.back(), "set,modem/uhf/slmode,0");
  // The rate is not written at all here, which is why the last command is slmode and not brport0.
  for (const std::string& c : run.written) EXPECT_EQ(c.find("brport0"), std::string::npos);
}

}  // namespace
