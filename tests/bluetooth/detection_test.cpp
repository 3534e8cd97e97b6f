// Which Bluetooth module the receiver carries, asked of the simulated receiver over a pty: one
// case per kind of receiver, with the exact commands that went out.
#include "qwl/harness/fixtures.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/bluetooth/BluetoothDetection.h"

namespace tessanlib::testing {
namespace {

using namespace BluetoothDetection;
using corvel::zqv::EDev;

constexpr wchar_t kDetectionNotSupported[] = L"The functionality is not supported by the connected hardware.";

struct DetectionCase {
  const char* name;
  std::vector<std::pair<std::wstring, std::wstring>> tree;  // values the receiver holds
  std::vector<std::wstring> missed;                         // paths whose list answers "value missed"
  EDevType type;
  EDev port;  // DEV_NULL: left as it was
  const wchar_t* text;
  std::vector<std::wstring> sent;
};

// The whole list of questions, asked in this order until one settles the kind. The cases that
// settle early expect a beginning of it: one command for the extension board, two for
// /par/bt/device, four for /par/bts/device. Only a receiver with none of these is asked for its
// board and model.
const std::vector<std::wstring> kAskAll = {L"print,/ext/rcv/ver/hw", L"list,/par/bt/device", L"list,/app/bt/device",
                                           L"list,/par/bts/device", L"print,rcv/ver/board", L"print,rcv/model"};

// The model is compared as a whole and without regard to case: "wq-4+" and "MX-K7" are found,
// "WQ4x" is not. The extension board case also holds a /par/bt/device tree, which shows that the
// board comes first. A list refused with "value missed" still counts as a tree.
const DetectionCase kDetectionCases[] = {
    {"arvex in small letters", {{L"/par/rcv/model", L"arvex"}}, {}, DT_SERIAL_MODULE, corvel::zqv::DEV_SER_B, L"",
     kAskAll},
    {"model that only begins with WQ4", {{L"/par/rcv/model", L"WQ4x"}}, {}, DT_NONE, corvel::zqv::DEV_NULL,
     kDetectionNotSupported, kAskAll},
    {"extension board", {{L"/ext/rcv/ver/hw", L"\"2\""}, {L"/par/bt/device/name", L"\"x\""}}, {}, DT_EXT_BOARD,
     corvel::zqv::DEV_NULL, L"", {L"print,/ext/rcv/ver/hw"}},
    {"tree that answers value missed", {{L"/par/rcv/model", L"MX-k8"}}, {L"/par/bt/device"}, DT_PARAMETER_TREE,
     corvel::zqv::DEV_NULL, L"", {L"print,/ext/rcv/ver/hw", L"list,/par/bt/device"}},
    {"MX-k8 with a parameter tree", {{L"/par/rcv/model", L"MX-k8"}, {L"/par/bts/device/name", L"\"base\""}}, {},
     DT_PARAMETER_TREE, corvel::zqv::DEV_NULL, L"",
     {L"print,/ext/rcv/ver/hw", L"list,/par/bt/device", L"list,/app/bt/device", L"list,/par/bts/device"}},
    {"WQ-4+ on serial D", {{L"/par/rcv/model", L"wq-4+"}}, {}, DT_SERIAL_MODULE, corvel::zqv::DEV_SER_D, L"", kAskAll},
    {"MX-k7 on serial C", {{L"/par/rcv/model", L"MX-K7"}}, {}, DT_SERIAL_MODULE, corvel::zqv::DEV_SER_C, L"", kAskAll},
};

class BluetoothModuleDetection : public ReceiverWindowTest, public ::testing::WithParamInterface<DetectionCase> {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
};

TEST_P(BluetoothModuleDetection, TellsTheKindOfModuleWithTheCommandsItNeeds) {
  const DetectionCase& c = GetParam();
  for (const auto& [path, value] : c.tree) rig.sim.SetValue(path, value);
  for (const std::wstring& path : c.missed) {
    rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, path, L"list", L"{2,,value missed}"));
  }
  // Throws away what the receiver was asked before this point, so that the last check sees the
  // commands of detection alone.
  rig.Take();
  EDev port = corvel::zqv::DEV_NULL;
  // Starts filled, so a case that expects an empty text proves that the call clears it.
  pellard::ustring text = L"left from before";
  EXPECT_EQ(GetTypeOfDevice(rig.receiver, port, text), c.type);
  EXPECT_EQ(port, c.port);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(rig.Take(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Receivers, BluetoothModuleDetection, ::testing::ValuesIn(kDetectionCases),
                         [](const auto& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "WQ-4+
                           // on serial D" becomes "WQ_4__on_serial_D". Two names that differ only
                           // in other characters would collide.
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                           return name;
                         });

TEST(BluetoothModuleDetectionWithoutReceiver, IsNoneWithAnEmptyTextAndLeavesThePort) {
  // A real port, not DEV_NULL, so that a call which reset it would show.
  EDev port = corvel::zqv::DEV_SER_C;
  pellard::ustring text = L"left from before";
  EXPECT_EQ(GetTypeOfDevice(nullptr, port, text), DT_NONE);
  EXPECT_EQ(port, corvel::zqv::DEV_SER_C);
  EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace tessanlib::testing
