// The pass-through between two receiver ports, against the simulated receiver over a pty: the
// exact commands in their order, with and without the far port's serial settings.
#include <gtest/gtest.h>

#include "rcvlib/mate/mate.h"
#include "support_sim/pty_rig.h"

namespace {

using ferrox::test::PtyRig;
namespace zqv = corvel::zqv;
using Texts = std::vector<std::wstring>;

struct BridgeCase {
  const char* name;
  zqv::EDev far;
  bool settings;
  bool serialLine;  // the far port's frame is written
};

const BridgeCase kBridges[] = {
    {"SerialPortWithoutSettings", zqv::DEV_SER_B, false, false},
    {"SerialPortWithSettings", zqv::DEV_SER_B, true, true},
    {"OtherPortWithSettings", zqv::DEV_MODEM_A, true, false},
};

TEST(SerialBridge, LinksThePortsStepByStepAndWritesTheFrameOnlyOfASerialPort) {
  for (const BridgeCase& c : kBridges) {
    SCOPED_TRACE(c.name);
    PtyRig rig;
    rig.sim.EnsurePort(L"dev/modem/a", L"dev/ser/b");
    std::shared_ptr<corvel::IPropertySet> settings;
    if (c.settings) rig.mate->GetSerialPropertySet(zqv::DEV_SER_C, settings);
    const std::wstring far = corvel::mate::PortPath(c.far);
    rig.Take();
    rig.mate->ApplySerialPropertySet(zqv::CUR_TERM, c.far, L"#OFF#", settings);
    Texts expected = {L"set," + far + L"/ewrap,off", L"set,cur/term/ewrap,off", L"set," + far + L"/imode,none",
                      L"set,cur/term/imode,cmd", L"set,cur/term/echo,/dev/null", L"set," + far + L"/eoff,\"#OFF#\"",
                      L"set,cur/term/eoff,\"#OFF#\""};
    const std::size_t serialAt = expected.size();
    expected.push_back(L"set," + far + L"/imode,echo");
    expected.push_back(L"set,cur/term/imode,echo");
    expected.push_back(L"set," + far + L"/echo,/cur/term");
    expected.push_back(L"set,cur/term/echo,/" + far);
    Texts sent = rig.Take();
    if (c.serialLine) {
      // The frame goes in one line; the receiver logs each of its commands.
      const wchar_t* kFrame[] = {L"rate", L"rtscts", L"bits", L"parity", L"stops"};
      ASSERT_GT(sent.size(), serialAt + std::size(kFrame));
      for (std::size_t i = 0; i < std::size(kFrame); ++i) {
        EXPECT_EQ(sent[serialAt + i].rfind(L"set," + far + L"/" + kFrame[i] + L",", 0), 0u)
            << pellard::ustring(sent[serialAt + i]).toUtf8();
      }
      const auto from = sent.begin() + static_cast<std::ptrdiff_t>(serialAt);
      sent.erase(from, from + static_cast<std::ptrdiff_t>(std::size(kFrame)));
    }
    EXPECT_EQ(sent, expected);
  }
}

}  // namespace
