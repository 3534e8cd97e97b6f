// The handheld layer: what a desktop answers, the profile that runs the handheld paths on a desk,
// and the fake the handheld tests use.
#include <atomic>
#include <cmath>
#include <thread>

#include "brackel/brackel.h"
#include "brackel/fake.h"
#include "brackel/handheld.h"
#include "port_test_util.h"

namespace ferrox::test::ports {
namespace {

using brackel::CLumoBase;
using brackel::CUniversalLumo;
using brackel::EModel;
using brackel::HandheldProfile;

// Installs the backend a profile text describes for the test's lifetime.
class ScopedProfile {
 public:
  explicit ScopedProfile(std::wstring_view text)
      : m_previous(brackel::SetHandheld(brackel::MakeHandheld(HandheldProfile::Parse(text)))) {}
  ~ScopedProfile() { brackel::SetHandheld(m_previous); }

 private:
  std::shared_ptr<brackel::IHandheld> m_previous;
};

TEST(Brackel, ADesktopIsNoHandheldAndItsHardwareIsNotSupported) {
  ScopedProfile desktop(L"");
  EXPECT_EQ(brackel::GetModel(), EModel::Desktop);
  EXPECT_FALSE(CUniversalLumo::IsLumo());
  EXPECT_FALSE(CUniversalLumo::IsLumoX());
  EXPECT_FALSE(CUniversalLumo::IsHC7400());
  EXPECT_FALSE(CUniversalLumo::IsCorrin());
  EXPECT_FALSE(brackel::CCorrin::DetectDevice());
  EXPECT_FALSE(CUniversalLumo::IsInternalReceiverPort(L"\\\\.\\COM1"));
  EXPECT_FALSE(CUniversalLumo::IsInternalModemPort(L"COM2:"));
  EXPECT_FALSE(CUniversalLumo::IsInternalReceiverPort(nullptr));

  CUniversalLumo lumo;
  CLumoBase& hw = lumo.Ref();
  float heading = 0;
  float x = 0;
  float y = 0;
  const std::function<void()> operations[] = {[&] { hw.Receiver_GetPowerState(); },
                                              [&] { hw.Receiver_SetPowerState(true, true); },
                                              [&] { hw.Receiver_Reset(); },
                                              [&] { hw.Receiver_ClearNVRAM(); },
                                              [&] { hw.Receiver_Restart(); },
                                              [&] { hw.Modem_GetPowerState(); },
                                              [&] { hw.Modem_SetPowerState(true); },
                                              [&] { hw.Modem_GetModemModel(); },
                                              [&] { hw.Compass_GetPowerState(); },
                                              [&] { hw.Compass_SetPowerState(true); },
                                              [&] { hw.Compass_GetHeading(heading); },
                                              [&] { hw.Compass_GetTilt(x, y); },
                                              [&] { hw.Compass_Calibrate(true); },
                                              [&] { brackel::CLumoX().Modem_GetModemModel(); }};
  for (const auto& op : operations) EXPECT_EQ(CodeOf(op), 50u);
}

TEST(Brackel, VirtualSerialPortsAreRfcommAndTheListedOnesButNeverPtys) {
  ScopedProfile profile(L"virtual=/dev/ttyVS0, COM9");
  struct Case {
    const wchar_t* name;
    bool isVirtual;
  };
  const Case cases[] = {{L"/dev/rfcomm0", true},
                        {L"\\\\.\\/dev/rfcomm12", true},
                        {L"/dev/ttyVS0", true},
                        {L"\\\\.\\COM9", true},
                        {L"COM9:", true},
                        {L"/dev/pts/3", false},
                        {L"/dev/ttyUSB0", false},
                        {L"/dev/rfcomm", false},
                        {L"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(brackel::IsVirtualSerialPort(c.name), c.isVirtual) << pellard::ustring(c.name).toUtf8();
  EXPECT_FALSE(brackel::IsVirtualSerialPort(nullptr));
}

TEST(Brackel, AProfileRunsTheHandheldPathsOnADesk) {
  ScopedProfile profile(
      L" model = LumoX ; receiver=/dev/pts/5; modem=\\\\.\\COM8 ; power=off; modem-model=6; colour=red");
  EXPECT_EQ(brackel::GetModel(), EModel::LumoX);
  EXPECT_TRUE(CUniversalLumo::IsLumo()) << "LumoX is of the Lumo family";
  EXPECT_TRUE(CUniversalLumo::IsLumoX());
  EXPECT_TRUE(CUniversalLumo::IsInternalReceiverPort(L"\\\\.\\/dev/pts/5"));
  EXPECT_FALSE(CUniversalLumo::IsInternalReceiverPort(L"/dev/pts/6"));
  EXPECT_TRUE(CUniversalLumo::IsInternalModemPort(L"COM8:"));

  CUniversalLumo lumo;
  EXPECT_FALSE(lumo.Ref().Receiver_GetPowerState());
  lumo.Ref().Receiver_SetPowerState(true, true);
  EXPECT_TRUE(CUniversalLumo().Ref().Receiver_GetPowerState()) << "the state outlives the handle";
  brackel::CLumoX modem;
  EXPECT_EQ(modem.Modem_GetModemModel(), CLumoBase::MODEM_MODEL_6);
  modem.Modem_SetPowerState(true);
  EXPECT_TRUE(brackel::CLumoX().Modem_GetPowerState());
}

TEST(Brackel, ProfileTextsAreReadToleratingNoise) {
  struct Case {
    const wchar_t* text;
    EModel model;
    bool powered;
  };
  const Case cases[] = {{L"", EModel::Desktop, true},
                        {L"model=corrin", EModel::Corrin, true},
                        {L"model=HC7400;power=OFF", EModel::HC7400, false},
                        {L"model=nokia", EModel::Desktop, true},
                        {L"model", EModel::Desktop, true},
                        {L"power=maybe;model=lumo", EModel::Lumo, true}};
  for (const Case& c : cases) {
    const HandheldProfile p = HandheldProfile::Parse(c.text);
    EXPECT_EQ(p.model, c.model) << pellard::ustring(c.text).toUtf8();
    EXPECT_EQ(p.receiverPowered, c.powered) << pellard::ustring(c.text).toUtf8();
  }
  EXPECT_EQ(HandheldProfile::Parse(L"model=lumox;modem-model=9").modemModel, CLumoBase::MODEM_MODEL_2);
}

TEST(Brackel, DesktopShellAnswers) {
  EXPECT_TRUE(brackel::SHFullScreen(nullptr, 0x2A));
  EXPECT_FALSE(brackel::ShowInputPanel(true));
  EXPECT_FALSE(brackel::IsTabletMode());
  EXPECT_FALSE(brackel::UseVirtualKeyboardByDefault());
  brackel::PressWindowsKey();
  brackel::PlatformIdle();
}

TEST(FakeHandheld, AnswersAsScriptedAndLogsTheHardwareCalls) {
  brackel::test::ScopedFakeHandheld fake(EModel::HC7400);
  fake->SetInternalPorts(L"COM7", L"");
  EXPECT_TRUE(CUniversalLumo::IsHC7400());
  EXPECT_TRUE(CUniversalLumo::IsInternalReceiverPort(L"\\\\.\\COM7"));
  EXPECT_FALSE(CUniversalLumo::IsInternalModemPort(L"COM7"));

  CUniversalLumo lumo;
  lumo.Ref().Receiver_Restart();
  lumo.Ref().Receiver_Reset();
  EXPECT_EQ(CodeOf([&] { brackel::CLumoX().Modem_GetPowerState(); }), 50u)
      << "this model has no internal modem";
  fake->SetFailure(1460);
  EXPECT_EQ(CodeOf([&] { lumo.Ref().Receiver_ClearNVRAM(); }), 1460u);
  fake->SetFailure(0);
  EXPECT_EQ(fake->Calls(), (std::vector<std::string>{"Receiver_Restart", "Receiver_Reset",
                                                     "Modem_GetPowerState", "Receiver_ClearNVRAM"}));
  fake->SetModel(EModel::LumoX);
  fake->SetModemModel(CLumoBase::MODEM_MODEL_3);
  EXPECT_EQ(brackel::CLumoX().Modem_GetModemModel(), CLumoBase::MODEM_MODEL_3);
}

TEST(FakeHandheld, TheCompassReadsFromItsGeneratorOnlyWhilePowered) {
  brackel::test::ScopedFakeHandheld fake;
  CLumoBase& hw = CUniversalLumo().Ref();
  float heading = 0;
  EXPECT_EQ(CodeOf([&] { hw.Compass_GetHeading(heading); }), 1167u);
  hw.Compass_SetPowerState(true);
  EXPECT_TRUE(fake->CompassPowered());
  fake->SetCompassGenerator([](unsigned n) {
    return brackel::test::FakeHandheld::CompassReading{0.5f * static_cast<float>(n), 0.1f, -0.2f};
  });
  float x = 0;
  float y = 0;
  hw.Compass_GetHeading(heading);
  EXPECT_FLOAT_EQ(heading, 0.0f);
  hw.Compass_GetHeading(heading);
  EXPECT_FLOAT_EQ(heading, 0.5f);
  hw.Compass_GetTilt(x, y);
  EXPECT_FLOAT_EQ(x, 0.1f);
  EXPECT_FLOAT_EQ(y, -0.2f);
}

TEST(FakeHandheld, CalibrationSucceedsFailsOrRunsUntilAnotherThreadEndsIt) {
  brackel::test::ScopedFakeHandheld fake;
  CUniversalLumo lumo;
  lumo.Ref().Compass_Calibrate(true);
  fake->SetCalibration(brackel::test::FakeHandheld::Calibration::Fail);
  EXPECT_THROW(lumo.Ref().Compass_Calibrate(true), pellard::CStdException);

  fake->SetCalibration(brackel::test::FakeHandheld::Calibration::BlockUntilEnded);
  std::atomic<bool> returned{false};
  std::thread calibration([&] {
    CUniversalLumo own;  // the dialog's own handle
    own.Ref().Compass_Calibrate(true);
    returned = true;
  });
  ASSERT_TRUE(fake->WaitForCalibration());
  EXPECT_FALSE(returned.load());
  lumo.Ref().Compass_Calibrate(false);  // the OK button, on the UI thread
  calibration.join();
  EXPECT_TRUE(returned.load());
  EXPECT_FALSE(fake->IsCalibrating());
}

TEST(FakeHandheld, OneHardwareObjectServesTwoThreadsAtOnce) {
  brackel::test::ScopedFakeHandheld fake;
  CUniversalLumo lumo;  // shared by a reader thread and the "UI" thread without a lock of theirs
  lumo.Ref().Compass_SetPowerState(true);
  std::atomic<int> readings{0};
  std::thread reader([&] {
    for (int i = 0; i < 2000; ++i) {
      float h = 0;
      float x = 0;
      float y = 0;
      lumo.Ref().Compass_GetHeading(h);
      lumo.Ref().Compass_GetTilt(x, y);
      EXPECT_TRUE(std::isfinite(h));
      ++readings;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    lumo.Ref().Receiver_SetPowerState(i % 2 == 0, true);
    lumo.Ref().Receiver_GetPowerState();
  }
  reader.join();
  EXPECT_EQ(readings.load(), 2000);
  EXPECT_EQ(fake->Calls().size(), 8001u);
}

}  // namespace
}  // namespace ferrox::test::ports
