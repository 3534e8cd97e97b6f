#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brackel/fake.h"
#include "corvel/IPortAddr.h"
#include "qwl/harness/services.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanPowerHooks.h"

namespace {

using brackel::EModel;
using pellard::ustring;

constexpr const wchar_t* kReceiverPort = L"/dev/ttyLumoGNSS";
constexpr const wchar_t* kModemPort = L"/dev/ttyLumoModem";

enum class Hook { PreOpen, PostClose, Exit };
enum class Port { Receiver, Modem, OtherSerial, Tcp, Bluetooth };

std::shared_ptr<const corvel::IPortAddr> Address(Port port) {
  switch (port) {
    case Port::Receiver:
      return corvel::IPortAddr::CreateInstance_Serial(kReceiverPort);
    case Port::Modem:
      return corvel::IPortAddr::CreateInstance_Serial(kModemPort);
    case Port::OtherSerial:
      return corvel::IPortAddr::CreateInstance_Serial(L"/dev/ttyUSB0");
    case Port::Tcp:
      return corvel::IPortAddr::CreateInstance_TCP(kReceiverPort, L"8002");
    case Port::Bluetooth:
      return corvel::IPortAddr::CreateInstance_BluetoothClassic(L"00:11:22:AA:BB:CC", 0, kReceiverPort, nullptr, 0,
                                                                 0);
  }
  return nullptr;
}

// What the user sees: nothing, one of the library's messages, or a reported error of a hook.
struct Box {
  unsigned message = 0;   // string id
  const wchar_t* report = nullptr;  // the source and line of a reported error
};
constexpr Box kNoBox{};
constexpr Box kReceiverOff{3214};
constexpr Box kReceiverOffBackpack{3464};
constexpr Box kModemOff{3247};
constexpr Box kPreOpenError{0, L"TessanLib, line 539"};
constexpr Box kPostCloseError{0, L"TessanLib, line 575"};
constexpr Box kExitError{0, L"TessanLib, line 611"};

struct Case {
  const char* label;
  EModel model;
  Hook hook;
  Port port;
  bool powered;  // the receiver and (on a LumoX) the modem before the call
  std::uint32_t word;
  std::uint32_t failure;  // the hardware's scripted error code, 0 for none
  bool result;
  std::vector<std::string> calls;  // hardware operations, in order
  std::vector<Box> boxes;
  bool receiverAfter;
  bool modemAfter;
};

const Case kCases[] = {
    // No hardware is asked off the Lumo family, for other ports, or for a bit that is clear.
    {"desktop receiver port", EModel::Desktop, Hook::PreOpen, Port::Receiver, false, 0x00, 0, true, {}, {}, false, false},
    {"desktop close", EModel::Desktop, Hook::PostClose, Port::Receiver, true, 0x3F, 0, true, {}, {}, true, false},
    {"tcp", EModel::Lumo, Hook::PreOpen, Port::Tcp, false, 0x00, 0, true, {}, {}, false, false},
    {"bluetooth", EModel::HC7400, Hook::PreOpen, Port::Bluetooth, false, 0x00, 0, true, {}, {}, false, false},
    {"other serial port", EModel::Lumo, Hook::PreOpen, Port::OtherSerial, false, 0x00, 0, true, {}, {}, false, false},
    {"tcp close", EModel::LumoX, Hook::PostClose, Port::Tcp, true, 0x3F, 0, true, {}, {}, true, true},
    {"close, bit clear", EModel::Lumo, Hook::PostClose, Port::Receiver, true, 0x3D, 0, true, {}, {}, true, false},
    // Opening the internal receiver's port.
    {"receiver powered", EModel::Lumo, Hook::PreOpen, Port::Receiver, true, 0x00, 0, true,
     {"Receiver_GetPowerState"}, {}, true, false},
    {"receiver unpowered, not allowed", EModel::Lumo, Hook::PreOpen, Port::Receiver, false, 0x08, 0, false,
     {"Receiver_GetPowerState"}, {kReceiverOff}, false, false},
    {"receiver unpowered, backpack", EModel::HC7400, Hook::PreOpen, Port::Receiver, false, 0x00, 0, false,
     {"Receiver_GetPowerState"}, {kReceiverOffBackpack}, false, false},
    {"receiver unpowered, allowed", EModel::HC7400, Hook::PreOpen, Port::Receiver, false, 0x01, 0, true,
     {"Receiver_GetPowerState", "Receiver_SetPowerState"}, {}, true, false},
    {"receiver fails", EModel::Lumo, Hook::PreOpen, Port::Receiver, false, 0x09, 1359, false,
     {"Receiver_GetPowerState"}, {kPreOpenError}, false, false},
    // Opening the internal modem's port.
    {"modem powered", EModel::LumoX, Hook::PreOpen, Port::Modem, true, 0x00, 0, true, {"Modem_GetPowerState"}, {},
     true, true},
    {"modem unpowered, not allowed", EModel::LumoX, Hook::PreOpen, Port::Modem, false, 0x01, 0, false,
     {"Modem_GetPowerState"}, {kModemOff}, false, false},
    {"modem unpowered, allowed", EModel::LumoX, Hook::PreOpen, Port::Modem, false, 0x08, 0, true,
     {"Modem_GetPowerState", "Modem_SetPowerState"}, {}, false, true},
    {"no modem in this model", EModel::Lumo, Hook::PreOpen, Port::Modem, false, 0x08, 0, false,
     {"Modem_GetPowerState"}, {kPreOpenError}, false, false},
    // Closing.
    {"close receiver", EModel::Lumo, Hook::PostClose, Port::Receiver, true, 0x02, 0, true,
     {"Receiver_GetPowerState", "Receiver_SetPowerState"}, {}, false, false},
    {"close unpowered receiver", EModel::HC7400, Hook::PostClose, Port::Receiver, false, 0x02, 0, true,
     {"Receiver_GetPowerState"}, {}, false, false},
    {"close modem", EModel::LumoX, Hook::PostClose, Port::Modem, true, 0x10, 0, true,
     {"Modem_GetPowerState", "Modem_SetPowerState"}, {}, true, false},
    {"close fails", EModel::Lumo, Hook::PostClose, Port::Receiver, true, 0x02, 1359, false,
     {"Receiver_GetPowerState"}, {kPostCloseError}, true, false},
    // The program's exit switches without asking.
    {"exit, default word", EModel::LumoX, Hook::Exit, Port::Receiver, true, 0x09, 0, true, {}, {}, true, true},
    {"exit, both off", EModel::LumoX, Hook::Exit, Port::Receiver, true, 0x24, 0, true,
     {"Receiver_SetPowerState", "Modem_SetPowerState"}, {}, false, false},
    {"exit on a desktop", EModel::Desktop, Hook::Exit, Port::Receiver, true, 0x24, 0, true, {}, {}, true, false},
    {"exit, both fail", EModel::LumoX, Hook::Exit, Port::Receiver, true, 0x24, 1359, true,
     {"Receiver_SetPowerState", "Modem_SetPowerState"}, {kExitError, kExitError}, true, true},
};

bool CallHook(Hook hook, Port port) {
  switch (hook) {
    case Hook::PreOpen:
      return PreOpenPort(Address(port));
    case Hook::PostClose:
      return PostClosePort(Address(port));
    case Hook::Exit:
      OnExitApp();
      return true;
  }
  return false;
}

TEST(TessanPowerHooks, FollowThePowerWordOnTheHandheldsInternalPorts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    qwl::testing::WindowTestEnv env;
    brackel::test::ScopedFakeHandheld fake(c.model);
    fake->SetInternalPorts(kReceiverPort, kModemPort);
    fake->Hardware().Receiver_SetPowerState(c.powered, true);
    if (c.model == EModel::LumoX) fake->Hardware().Modem_SetPowerState(c.powered);
    fake->SetFailure(c.failure);
    CTessanGlobalSettings::Ref().SetLumoSettings(CTessanGlobalSettings::Lumo_Settings(c.word));
    const std::size_t before = fake->Calls().size();

    EXPECT_EQ(CallHook(c.hook, c.port), c.result);

    const std::vector<std::string> all = fake->Calls();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.calls);
    EXPECT_EQ(fake->ReceiverPowered(), c.receiverAfter);
    EXPECT_EQ(fake->ModemPowered(), c.modemAfter);
    const auto& boxes = env.boxes().Boxes();
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].style & pellard::MB_ICONMASK, pellard::MB_ICONERROR);
      if (c.boxes[i].message) {
        EXPECT_EQ(boxes[i].text, ustring::load("TessanLib", c.boxes[i].message));
        EXPECT_EQ(boxes[i].caption, L"Delvar");
        EXPECT_EQ(boxes[i].style & pellard::MB_TYPEMASK, pellard::MB_OK);
      } else {
        EXPECT_NE(boxes[i].text.find(c.boxes[i].report), ustring::npos) << boxes[i].text.toUtf8();
      }
    }
  }
}

TEST(TessanPowerHooks, MessagesNameTheMenuOfTheHandheld) {
  EXPECT_NE(ustring::load("TessanLib", 3214).find(L"Device -> HVL Tools, Receiver tab"), ustring::npos);
  EXPECT_NE(ustring::load("TessanLib", 3464).find(L"Device -> Backpack Tools, Receiver tab"), ustring::npos);
  EXPECT_NE(ustring::load("TessanLib", 3247).find(L"Device -> HVL Tools, Modem tab"), ustring::npos);
}

TEST(TessanPowerHooks, AnEmptyAddressIsLeftAlone) {
  brackel::test::ScopedFakeHandheld fake(EModel::Lumo);
  EXPECT_TRUE(PreOpenPort(nullptr));
  EXPECT_TRUE(PostClosePort(nullptr));
  EXPECT_TRUE(fake->Calls().empty());
}

TEST(TessanPowerHooks, HaveTheTypeTheConnectDialogsCarry) {
  const PFN_PORT_HOOK hooks[] = {&PreOpenPort, &PostClosePort};
  EXPECT_NE(hooks[0], hooks[1]);
}

}  // namespace
