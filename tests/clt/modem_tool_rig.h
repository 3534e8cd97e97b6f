// What the tests of the command-line tools on a modem (and of the receiver loader's soft break)
// share: the simulated receiver on a pty (whose slave the tool opens as "p"), a receiver detection
// that finds it, a modem detection on
// the port or behind the receiver that plays a script, and the modem made for what it found: a
// scripted modem of the model the test names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support_sim/plain_tree.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "sendrel/modemseams.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"
#include "support/manual_clock.h"
#include "support/scripted_modem.h"
#include "support/temp_dir.h"
#include "support_windows/scripted_detector.h"
#include "support_windows/scripted_modem_detector.h"
#include "tavrin/detector/detectorseams.h"
#include "tessanlib/modems/clt/CLTFrame.h"

namespace tessanlib::testing {

class CltModemTool : public ::testing::Test {
 protected:
  // How the modem detection ends.
  enum class Detection { Found, Cancelled, NotFound };

  CltModemTool() : link(sim, L"dev/ser/a") {
    const std::vector<corvelui::testing::DetectorStep> found = {
        {8, corvelui::testing::Description(L"Id=\"ID\",vt=VT_BSTR,Value=\"KX\";", L"Id=\"BaudRate\",vt=VT_UI4,Value=115200;"),
         nullptr}};
    receiverSeam.emplace(corvel::test::ReceiverDetectorFactory{
        [found](std::shared_ptr<corvel::IPort>) { return std::make_shared<corvelui::testing::ScriptedDetector>(found); },
        {}});
  }

  // The modem detection finds a modem of the model (manufacturer|model), made holds it; or it
  // goes on until the user cancels it.
  void Modem(const wchar_t* manufacturer, const wchar_t* model, Detection detection = Detection::Found) {
    const std::vector<corvelui::testing::DetectorStep> found =
        detection == Detection::Cancelled ? std::vector<corvelui::testing::DetectorStep>{{1, nullptr, nullptr}}
                                          : std::vector<corvelui::testing::DetectorStep>{
        {8,
         corvelui::testing::Description(L"Id=\"UID\",vt=VT_BSTR,Value=\"M\";", L"Id=\"BaudRate\",vt=VT_UI4,Value=19200;",
                                        L"", corvel::IDeviceDescription::CLASS_MODEM),
         nullptr}};
    auto detector = [this, found](const wchar_t* path) {
      detectedBehind.push_back(path ? path : L"");
      return std::make_shared<corvelui::testing::ScriptedModemDetector>(found);
    };
    modemSeam.emplace(corvel::test::ModemFactory{
        [detector](std::shared_ptr<corvel::IPort>, unsigned, std::shared_ptr<const corvel::IModem>) {
          return detector(nullptr);
        },
        [detector](std::shared_ptr<corvel::IReceiver>, const wchar_t* path, unsigned,
                   std::shared_ptr<const corvel::IModem>) { return detector(path); },
        [this, manufacturer, model](std::shared_ptr<corvel::IPort> p, std::shared_ptr<corvel::IReceiver> r,
                                    std::shared_ptr<const corvel::IDeviceDescription> d) {
          made = std::make_shared<ferrox::test::ScriptedModem>(manufacturer, model, p, r, d);
          prepare(*made);
          return made;
        },
        nullptr});
  }
  // The windows of the run: the receiver's detection (when there is a receiver) ends by itself,
  // the modem's as detection says.
  void Windows(qwl::testing::ModalScript& script, bool inside, Detection detection) {
    if (inside) script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    auto& detecting = script.OnDialog("CDetectingModemDlg");
    if (detection == Detection::Cancelled) {
      detecting.End(qwl::IDCANCEL);
    } else {
      detecting.EndsByItself();
    }
  }
  tessanlib::clt::Arguments Arguments(std::initializer_list<std::pair<const wchar_t*, std::wstring>> more) const {
    tessanlib::clt::Arguments arguments{{L"p", pellard::ustring::fromUtf8(link.SlavePath())}};
    for (const auto& [k, v] : more) arguments[k] = v;
    return arguments;
  }

  qwl::testing::WindowTestEnv env;
  ferrox::test::ManualClockScope clock;
  ferrox::sim::CSimReceiver sim{ferrox::test::PlainTree()};
  ferrox::sim::CSimPtyLink link;
  std::optional<corvel::test::ScopedReceiverDetectorFactory> receiverSeam;
  std::optional<corvel::test::ScopedModemFactory> modemSeam;
  std::function<void(ferrox::test::ScriptedModem&)> prepare = [](ferrox::test::ScriptedModem&) {};
  std::shared_ptr<ferrox::test::ScriptedModem> made;
  std::vector<std::wstring> detectedBehind;  // the receiver paths the modem was looked for on ("" on the port)
  ferrox::test::TempDir dir;
  int exitCode = -1;
};

}  // namespace tessanlib::testing
