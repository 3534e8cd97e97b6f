// The simulated Bluetooth Smart module through its bytes: the escape, its text commands, the
// line settings it understands, and the hand-over to its boot loader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support_sim/modem_rig.h"
#include "pellard/wait.h"
#include "sendrel/modem/modemstream.h"
#include "simulator/lib/modems/blemodule.h"

namespace {

using ferrox::sim::CSimBleModule;

// Answers each byte with its successor, so a test sees what reached the loader.
class EchoLoader : public ferrox::sim::IBootLoaderPeer {
 public:
  void OnByte(char c, std::string& answer) override { answer += static_cast<char>(c + 1); }
};

struct BleOnPair {
  explicit BleOnPair(unsigned hostRate = CSimBleModule::kRate, CSimBleModule::State state = {})
      : link(clock.clock()) {
    link.Peer()->SetSettings(ferrox::test::WithRate(link.Peer(), CSimBleModule::kRate));
    link.System()->SetSettings(ferrox::test::WithRate(link.System(), hostRate));
    module = std::make_unique<CSimBleModule>(link.Peer(), std::move(state), std::make_shared<EchoLoader>());
    stream = std::make_unique<corvel::CModemStream>(link.System(), &cancel);
  }
  ~BleOnPair() {
    stream.reset();
    clock->Idle([&] { module.reset(); });
  }
  void Escape() {
    pellard::Sleep(150);
    stream->WriteBytes("+++");
    pellard::Sleep(150);
  }
  // Everything the module sends within a second of the command.
  std::string Ask(const std::string& bytes) {
    stream->WriteBytes(bytes);
    pellard::ustring reply, matched;
    stream->ReadUntil(reply, matched, nullptr, 1000, false);
    return reply.toUtf8();
  }

  ferrox::test::AutoClockScope clock;
  ferrox::test::WatchedLink link;
  pellard::CEvent cancel;
  std::unique_ptr<CSimBleModule> module;
  std::unique_ptr<corvel::CModemStream> stream;
};

TEST(BleModulePeer, AnswersItsCommandsInCommandModeOnly) {
  BleOnPair ble;
  EXPECT_EQ(ble.Ask("ATI\r\n"), "");
  ble.Escape();
  EXPECT_EQ(ble.Ask("ATI\r\n"), "VID=Orvanta\r\nPID=\"BLE\"\r\nSN=BLE0042\r\nHW=1.2\r\nSW=2.07\r\nOK\r\n");
  struct Case {
    const char* command;
    const char* answer;
  };
  const Case cases[] = {
      {"BT ADDR\r\n", "00:1A:7D:DA:71:13\r\nOK\r\n"},
      {"BT ADDR 11:22\r\n", "ERROR=read only\r\n"},
      {"BT FNAME \"Two words\"\r\n", "OK\r\n"},
      {"BT FNAME\r\n", "\"Two words\"\r\nOK\r\n"},
      {"BT FNAME plain\r\n", "ERROR=bad value\r\n"},
      {"BT PIN \"12345\"\r\n", "ERROR=bad length\r\n"},
      {"BT PIN \"654321\"\r\n", "OK\r\n"},
      {"BT&F RADIO OFF\r\n", "OK\r\n"},
      {"BT RADIO\r\n", "OFF\r\nOK\r\n"},
      {"BT SCAN\r\n", "ERROR=unknown command\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ble.Ask(c.command), c.answer) << c.command;
  const auto state = ble.module->GetState();
  EXPECT_EQ(state.name, "Two words");
  EXPECT_EQ(state.pin, "654321");
  EXPECT_FALSE(state.radio);
  EXPECT_EQ(ble.Ask("ATO\r\n"), "");
  EXPECT_EQ(ble.Ask("BT RADIO\r\n"), "");
}

TEST(BleModulePeer, UnderstandsNothingAtAnotherRate) {
  BleOnPair ble(9600);
  ble.Escape();
  ble.Ask("ATI\r\n");
  EXPECT_FALSE(ble.module->Wire().InCommandMode());
}

TEST(BleModulePeer, BootUpdateHandsTheLineToTheBootLoader) {
  BleOnPair ble;
  ble.Escape();
  EXPECT_EQ(ble.Ask("BOOT UPDATE\r\n"), "OK\r\n");
  EXPECT_TRUE(ble.module->GetState().inBootLoader);
  EXPECT_EQ(ble.Ask("ab"), "bc");
  ble.module->LeaveBootLoader();
  EXPECT_EQ(ble.Ask("ATI\r\n"), "");
}

TEST(BleModulePeer, BootResetRestartsInDataMode) {
  BleOnPair ble;
  ble.Escape();
  EXPECT_EQ(ble.Ask("BOOT RESET\r\n"), "OK\r\n");
  EXPECT_FALSE(ble.module->GetState().inBootLoader);
  EXPECT_EQ(ble.Ask("ATI\r\n"), "");
}

}  // namespace
