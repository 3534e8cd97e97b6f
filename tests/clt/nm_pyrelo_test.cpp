// The modem firmware loader tool as an outside caller runs it through its launcher: its checks and
// the device text with a scripted modem on the simulated receiver's pty (or behind the receiver's
// port), and whole loads with the radio loader of the modem library against the simulated radio on
// a pty of its own, time running by itself once only time can move the load on.
#include <algorithm>
#include <optional>

#include "corvelport/portseams.h"
#include "modem_tool_rig.h"
#include "qwl/caption.h"
#include "simulator/lib/modems/arwest/simarwestradio.h"
#include "support/auto_clock.h"
#include "support/file_bytes.h"
#include "support_sim/counting_port.h"
#include "support_sim/modem_rig.h"
#include "support_windows/loop_watch.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/clt/CLTNMPyreloDlg.h"
#include "tessanlib/modems/clt/CLTResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::clt;
using qwl::testing::ModalScript;
using ferrox::sim::CSimArWestRadio;

class CltNMPyrelo : public CltModemTool {
 protected:
  CltNMPyrelo() {
    // The modem's line is the tool's port, also for a modem inside the receiver.
    prepare = [](ferrox::test::ScriptedModem& m) {
      if (!m.port && m.receiver) m.port = m.receiver->GetPort();
    };
    ferrox::test::WriteWhole(dir / "radio.ldr", std::string(300, '\x5A'));
  }
};

// A radio loader that waits for the radio's start text holds the dialog until the close.
TEST_F(CltNMPyrelo, TheDeviceTextNamesTheReceiverPortOrTheExternalModem) {
  struct Case {
    const wchar_t* path;
    const wchar_t* text;
  } const cases[] = {{nullptr, L"External Modem"}, {L"dev/ser/c", L"dev/ser/c"}};
  for (const Case& c : cases) {
    Modem(L"Orvanta", L"Soren2");
    auto arguments = Arguments({{L"f", dir.wide("radio.ldr")}});
    if (c.path) arguments[L"d"] = c.path;
    std::wstring device, firmware;
    ModalScript script(env.boxes());
    if (c.path) script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    script.OnDialog("CDetectingModemDlg").EndsByItself();
    script.OnDialog("CCLTNMPyreloDlg")
        .Do([&](qwl::Window& w) {
          device = w.GetDlgItemText(IDC_CLT_DEVICE);
          firmware = w.GetDlgItemText(IDC_CLT_FLASH_IMAGE);
        })
        .CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
    EXPECT_EQ(run_CLTNMPyreloDlg(nullptr, exitCode, arguments), qwl::IDCANCEL);
    EXPECT_EQ(exitCode, EXIT_CANCELLED);
    EXPECT_EQ(device, c.text);
    EXPECT_EQ(firmware, dir.wide("radio.ldr"));
    EXPECT_EQ(made->receiver != nullptr, c.path != nullptr);
  }
}

TEST_F(CltNMPyrelo, EachRunThatCannotLoadEndsWithItsExitCode) {
  const std::wstring image = dir.wide("radio.ldr");
  const std::wstring nowhere = dir.wide("no-such-tty");
  struct Case {
    const char* name;
    tessanlib::clt::Arguments arguments;
    const wchar_t* model;
    bool inside;
    Detection detection;
    int exitCode;
    bool detected;
  } const cases[] = {
      {"no firmware argument", {{L"p", nowhere}}, L"Soren2", false, Detection::Found, EXIT_FIRMWARE_MISSING, false},
      {"a missing firmware file", Arguments({{L"f", dir.wide("none.ldr")}}), L"Soren2", false, Detection::Found,
       EXIT_FIRMWARE_MISSING, true},
      {"cancelled on the port", Arguments({{L"f", image}}), L"Soren2", false, Detection::Cancelled, EXIT_CANCELLED,
       true},
      {"cancelled behind the receiver", Arguments({{L"f", image}, {L"d", L"dev/ser/c"}}), L"Soren2", true,
       Detection::Cancelled, EXIT_CANCELLED, true},
      {"a model without a firmware loader", Arguments({{L"f", image}}), L"M1", false, Detection::Found, EXIT_FAILED,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    made.reset();
    detectedBehind.clear();
    Modem(L"Orvanta", c.model, c.detection);
    ModalScript script(env.boxes());
    if (c.detected) Windows(script, c.inside, c.detection);
    EXPECT_EQ(run_CLTNMPyreloDlg(nullptr, exitCode, c.arguments), kRunFailed);
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(!detectedBehind.empty(), c.detected);
    if (c.exitCode == EXIT_FIRMWARE_MISSING && c.detected) {
      ASSERT_TRUE(made);
      EXPECT_EQ(made->opens, 1) << "the file is looked for once the modem is open";
    }
  }
  EXPECT_EQ(env.boxes().Opened(), 0u);
}

// The simulated radio on a pty: the tool's port is that pty, counted so that time waits for bytes
// on their way.
class CltNMPyreloLoad : public ::testing::Test {
 protected:
  struct Run {
    int result;
    std::vector<std::wstring> stages;
  };

  void Radio(CSimArWestRadio::Options options) {
    // In command mode, as the loader finds the radio once the modem is open.
    options.commandMode = true;
    radio.emplace(std::move(options));
    raw = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(radio->SlavePath())));
    counting = std::make_shared<ferrox::test::CountingPort>(raw);
    raw->Subscribe(touch, corvel::IPort::EVENT_DATA);
    probe = clock->AddBusyProbe(
        [this] { return counting->Written() != radio->ReadCount() || counting->Arrived() != radio->WrittenCount(); });
    ports.emplace([this](const std::shared_ptr<const corvel::IPortAddr>&, unsigned) { return counting; });
    const std::vector<corvelui::testing::DetectorStep> found = {
        {8,
         corvelui::testing::Description(L"Id=\"UID\",vt=VT_BSTR,Value=\"M\";", L"", L"",
                                        corvel::IDeviceDescription::CLASS_MODEM),
         nullptr}};
    modems.emplace(corvel::test::ModemFactory{
        [found](std::shared_ptr<corvel::IPort>, unsigned, std::shared_ptr<const corvel::IModem>) {
          return std::make_shared<corvelui::testing::ScriptedModemDetector>(found);
        },
        nullptr,
        [this](std::shared_ptr<corvel::IPort> p, std::shared_ptr<corvel::IReceiver> r,
               std::shared_ptr<const corvel::IDeviceDescription> d) {
          return made = std::make_shared<ferrox::test::ScriptedModem>(L"ArWest", L"AW401", p, r, d);
        },
        nullptr});
  }
  ~CltNMPyreloLoad() override {
    if (radio) {
      clock->RemoveBusyProbe(probe);
      raw->Unsubscribe(touch, 0);
      raw->Close();
    }
  }
  Run Load(const std::string& image) {
    ferrox::test::WriteWhole(dir / "radio.ldr", image);
    Run run{};
    // From before the window is made, so that no stage it shows is missed.
    std::optional<LoopWatch> watch;
    watch.emplace([&run] {
      const auto* dialog = ShownWindow<CCLTNMPyreloDlg>();
      if (!dialog) return;
      const std::wstring now = dialog->StageShown();
      if (!now.empty() && (run.stages.empty() || run.stages.back() != now)) run.stages.push_back(now);
    });
    ModalScript script(env.boxes());
    script.OnDialog("CDetectingModemDlg").EndsByItself();
    script.OnDialog("CCLTNMPyreloDlg").EndsByItself();
    clock->Idle([&] {
      run.result = run_CLTNMPyreloDlg(nullptr, exitCode, {{L"p", L"COM3"}, {L"f", dir.wide("radio.ldr")}});
    });
    watch.reset();
    return run;
  }

  qwl::testing::WindowTestEnv env;
  ferrox::test::AutoClockScope clock;
  std::optional<CSimArWestRadio> radio;
  std::shared_ptr<corvel::IPort> raw;
  std::shared_ptr<ferrox::test::CountingPort> counting;
  std::shared_ptr<ferrox::test::TouchNotice> touch = std::make_shared<ferrox::test::TouchNotice>(clock.clock());
  int probe = 0;
  std::optional<corvel::test::ScopedPortFactory> ports;
  std::optional<corvel::test::ScopedModemFactory> modems;
  std::shared_ptr<ferrox::test::ScriptedModem> made;
  ferrox::test::TempDir dir;
  int exitCode = -1;
};

TEST_F(CltNMPyreloLoad, AWholeLoadShowsEachStageOfTheRadioAndEndsWithZero) {
  Radio({});
  const std::string image(300, '\x33');
  const Run run = Load(image);
  EXPECT_EQ(run.result, qwl::IDOK);
  EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
  EXPECT_EQ(radio->Image().substr(0, image.size()), image);
  // The window shows the stage the loader is at when it handles a notice, so a stage the loader
  // passes quickly may never show; those shown come in the loader's order and end with its end.
  const std::vector<std::wstring> order{L"Capturing the Device", L"Uploading Flash Image",
                                        L"Update is being initiated", L"Erasing flash", L"Updating Flash Image",
                                        L"Done"};
  auto next = order.begin();
  for (const std::wstring& stage : run.stages) {
    next = std::find(next, order.end(), stage);
    ASSERT_NE(next, order.end()) << "out of order: " << pellard::ustring(stage).toUtf8();
  }
  ASSERT_FALSE(run.stages.empty());
  EXPECT_EQ(run.stages.back(), L"Done");
  EXPECT_GE(run.stages.size(), 3u);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->closes, std::vector<bool>{false});
}

TEST_F(CltNMPyreloLoad, EachLoaderErrorEndsWithItsExitCode) {
  struct Case {
    const char* name;
    bool answer;
    bool refusesPackets;
    std::string image;
    int exitCode;
  } const cases[] = {
      {"no answer from the radio", false, false, std::string(128, '\x11'), 501},
      {"an empty image", true, false, "", 503},
      {"a packet refused for ever: an error without a loader code", true, true, std::string(128, '\x11'),
       EXIT_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSimArWestRadio::Options options;
    options.answerCommand = c.answer;
    if (c.refusesPackets) {
      options.nakPacket = 0;
      options.nakTimes = CSimArWestRadio::kForever;
    }
    Radio(options);
    EXPECT_EQ(Load(c.image).result, kRunFailed);
    EXPECT_EQ(exitCode, c.exitCode);
    clock->RemoveBusyProbe(probe);
    raw->Unsubscribe(touch, 0);
    raw->Close();
    ports.reset();
    radio.reset();
  }
}

}  // namespace
}  // namespace tessanlib::testing
