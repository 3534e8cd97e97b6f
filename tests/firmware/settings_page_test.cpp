// The firmware wizard's port settings page, opened directly on a record the test fills, over the
// pty to the simulated primary receiver: the packet sizes the receiver's largest block allows,
// the three-state RTS/CTS box, and what Next sends when the primary or the secondary settings
// changed, a failure midway included.
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "firmware_rig.h"
#include "qwl/button.h"
#include "qwl/combobox.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::firmware;
using ferrox::sim::Fault;
using qwl::testing::FindControl;
using qwl::testing::ModalScript;
namespace zqv = corvel::zqv;

// The id has to belong to a button on this page, since the result of the cast is dereferenced
// directly.
qwl::Button& Box(qwl::Window& page, int id) {
  return *dynamic_cast<qwl::Button*>(FindControl(page, id));
}

// Returns -1 for a missing value, which none of the expected numbers (0 and 57600) can be mistaken
// for. Other values are converted to a 32-bit integer in place, so the type in which the set
// stores them does not matter.
int Number(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  pellard::Variant v;
  if (!set->GetValueById(id, &v)) return -1;
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, v, 0);
  return v.lVal();
}

// False stands for three cases: the value is missing, it is not a boolean, or it is false.
bool Flag(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  pellard::Variant v;
  return set->GetValueById(id, &v) && v.vt() == pellard::VT_BOOL && v.boolVal() != 0;
}

class FirmwareSettingsPage : public FirmwareTest {
 protected:
  // The loading receiver on the handheld port, opened while the primary waits.
  std::shared_ptr<corvel::IReceiver> OpenLoading() {
    // Both receivers talk over rig.port, so the primary is suspended before the second one opens
    // on it.
    rig.receiver->Suspend();
    auto loading = corvel::IReceiver::CreateInstance(rig.port);
    loading->Open(nullptr, {});
    return loading;
  }
  // Runs the wizard on the settings page; step works on the page.
  void Run(UpdateFirmwareWizardData& record, ModalScript& script, const std::function<void(qwl::PropertySheet&, qwl::Window&)>& step) {
    // The dialog is scripted before DoModal blocks. Expectations that a test adds to the script
    // after Run would come too late.
    script.OnDialog("CTestFirmwareWizard")
        .Do([&](qwl::Window& sheet) {
          auto& s = dynamic_cast<qwl::PropertySheet&>(sheet);
          // The page handed to the step is the one the sheet opened on; a step that presses Next
          // must not expect it to be the active page afterwards.
          step(s, *s.GetActivePage());
        })
        .End(qwl::IDCANCEL);
    // The 1 is the index of the page the sheet starts on, the same index the failure test expects
    // after a refused Next.
    CTestFirmwareWizard wizard(&record, 1);
    wizard.DoModal();
  }
};

TEST_F(FirmwareSettingsPage, PacketSizesDoubleUpToTheReceiversLargestBlock) {
  struct Case {
    const wchar_t* maxbs;  // null: the receiver lacks it
    std::vector<std::wstring> sizes;
  };
  // Sizes start at 512 and double while they fit. 4096 is itself included; with 1000 the next
  // step, 1024, is already too large, so 512 stands alone. A receiver without the value gets the
  // sizes up to 2048.
  const Case cases[] = {
      {L"4096", {L"512", L"1024", L"2048", L"4096"}},
      {L"1000", {L"512"}},
      {nullptr, {L"512", L"1024", L"2048"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxbs ? pellard::ustring(c.maxbs).toUtf8() : "missing");
    if (c.maxbs) {
      rig.sim.SetValue(L"/par/dtp/maxbs", c.maxbs);
    } else {
      // The simulator keeps its values between cases, so the missing value has to be removed and
      // not merely left unset.
      rig.sim.RemoveValue(L"/par/dtp/maxbs");
    }
    UpdateFirmwareWizardData& record = Behind(zqv::DEV_NULL);
    record.pLoadingReceiver = rig.receiver;
    record.nPacketSize = 512;
    ModalScript script(env.boxes());
    Run(record, script, [&](qwl::PropertySheet&, qwl::Window& page) {
      // The whole list is compared in order, so an extra size or a different sequence fails as
      // well.
      EXPECT_EQ(ComboItems(page, IDC_FW_PACKET_SIZE), c.sizes);
      EXPECT_TRUE(FindControl(page, IDC_FW_PACKET_SIZE)->IsWindowEnabled());
    });
    EXPECT_EQ(script.Remaining(), 0u);
    // Behind returns a reference, so the record is not destroyed with the iteration and would
    // otherwise hold on to the receiver.
    record.pLoadingReceiver.reset();
  }
}

TEST_F(FirmwareSettingsPage, TheNativeFormatSkipsThePageBeforeDoingAnything) {
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_NULL);
  record.eFormat = Native;
  // The page is built without a sheet and activated by hand: FALSE is its refusal to show, and the
  // empty log proves that the format is checked before the receiver is asked for anything.
  CUpdateFirmware_SelectSettingsPP page(&record);
  EXPECT_EQ(page.OnSetActive(), qwl::FALSE);
  EXPECT_TRUE(rig.Take().empty()) << "nothing asked";
}

TEST_F(FirmwareSettingsPage, RtsCtsBoxShowsBothFlagsAndAClickOnAMixClearsBoth) {
  struct Case {
    int rts;
    bool cts;
    int check;
  };
  // The four cases cover each pairing of the two flags, with 2 as the RTS value that counts as on.
  // Agreeing flags give checked or unchecked, and either kind of disagreement gives the third
  // state.
  for (const Case& c : {Case{2, true, qwl::BST_CHECKED}, Case{2, false, qwl::BST_INDETERMINATE},
                        Case{0, false, qwl::BST_UNCHECKED}, Case{0, true, qwl::BST_INDETERMINATE}}) {
    SCOPED_TRACE(std::to_string(c.rts) + (c.cts ? " cts" : " no cts"));
    UpdateFirmwareWizardData& record = Behind(zqv::DEV_NULL);
    record.eFormat = SerialUpdateDual;
    record.pPortSettings = rig.port->GetSettings();
    // Both flags are written before the sheet opens, because the box takes its first state from
    // the record's settings.
    record.pPortSettings->SetValueById(L"fRtsControl", pellard::Variant::Int(c.rts));
    record.pPortSettings->SetValueById(L"fOutxCtsFlow", pellard::Variant(c.cts));
    ModalScript script(env.boxes());
    Run(record, script, [&](qwl::PropertySheet&, qwl::Window& page) {
      EXPECT_TRUE(FindControl(page, IDC_FW_PRIMARY_GROUP)->IsWindowVisible()) << "a pty is a serial port";
      EXPECT_FALSE(FindControl(page, IDC_FW_SECONDARY_GROUP)->IsWindowVisible()) << "no primary receiver";
      EXPECT_FALSE(FindControl(page, IDC_FW_PACKET_SIZE)->IsWindowEnabled()) << "a serial-update format";
      qwl::Button& box = Box(page, IDC_FW_PRIMARY_RTSCTS);
      EXPECT_EQ(box.GetCheck(), c.check);
      // The click is tried on the mixed cases only. It has to go to unchecked and put both flags
      // into the record's settings at once, without Next being pressed.
      if (c.check == qwl::BST_INDETERMINATE) {
        box.Click();
        EXPECT_EQ(box.GetCheck(), qwl::BST_UNCHECKED);
        EXPECT_EQ(Number(record.pPortSettings, L"fRtsControl"), 0);
        EXPECT_FALSE(Flag(record.pPortSettings, L"fOutxCtsFlow"));
      }
    });
  }
}

TEST_F(FirmwareSettingsPage, APrimaryChangeGoesThroughThePrimaryAndTheLinkIsMadeAgain) {
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
  record.eFormat = SerialUpdateSingle;
  record.eReceiverConnectionPort = zqv::DEV_SER_A;
  record.pPortSettings = rig.port->GetSettings();
  // The starting rate differs from the 57600 picked below, so the choice is a real change.
  record.pPortSettings->SetValueById(L"BaudRate", pellard::Variant::Int(115200));
  ModalScript script(env.boxes());
  Run(record, script, [&](qwl::PropertySheet& sheet, qwl::Window& page) {
    auto* rates = dynamic_cast<qwl::ComboBox*>(FindControl(page, IDC_FW_PRIMARY_RATE));
    ASSERT_NE(rates, nullptr);
    // The search begins at the top of the list (-1) and the position comes from the text, so the
    // test does not depend on the order of the rates.
    const int index = rates->FindStringExact(-1, L"57600");
    ASSERT_GE(index, 0);
    qwl::testing::PickCombo(page, IDC_FW_PRIMARY_RATE, index);
    // The result is dropped: this discards what opening the page has sent, and the comparison
    // below starts with the press of Next.
    rig.Take();
    sheet.PressButton(qwl::PSBTN_NEXT);
  });
  // The simulated receiver logs each command of a line on its own.
  EXPECT_EQ(rig.Take(),
            (std::vector<std::wstring>{
                L"#EOFF#", L"set,cur/term/rate,57600", L"set,cur/term/rtscts,off", L"set,cur/term/bits,8",
                L"set,cur/term/parity,N", L"set,cur/term/stops,1", L"", L"set,dev/ser/b/ewrap,off",
                L"set,cur/term/ewrap,off", L"set,dev/ser/b/imode,none", L"set,cur/term/imode,cmd",
                L"set,cur/term/echo,/dev/null", L"set,dev/ser/b/eoff,\"#EOFF#\"", L"set,cur/term/eoff,\"#EOFF#\"",
                L"set,dev/ser/b/imode,echo", L"set,cur/term/imode,echo", L"set,dev/ser/b/echo,/cur/term",
                L"set,cur/term/echo,/dev/ser/b"}))
      << "\"#EOFF#\", the settings line, one ping answered, the link made again";
  // The texts compared above carry no tags, so the records themselves are read here.
  const auto units = rig.sim.GetLog();
  std::set<std::string> tags;
  for (const auto& record : units) {
    // The commands that make the link again also begin with "set,cur/term/", so echo, imode, eoff
    // and ewrap are filtered out. Rate, rtscts, bits, parity and stops remain, and one tag in the
    // set means they came in one line; no match at all would give 0 and fail too.
    if (record.text.rfind(L"set,cur/term/", 0) == 0 && record.text.find(L"/echo") == std::wstring::npos &&
        record.text.find(L"/imode") == std::wstring::npos && record.text.find(L"/eoff") == std::wstring::npos &&
        record.text.find(L"/ewrap") == std::wstring::npos) {
      tags.insert(record.tag);
    }
  }
  EXPECT_EQ(tags.size(), 1u) << "the five settings travel as one tagged line";
  // The settings are fetched from the port again, so this sees the port's own rate and not the
  // copy edited in the record.
  EXPECT_EQ(Number(rig.port->GetSettings(), L"BaudRate"), 57600) << "the handheld port follows";
  EXPECT_TRUE(rig.receiver->IsSuspended()) << "the primary waits again";
}

TEST_F(FirmwareSettingsPage, ASecondaryChangeAloneAppliesTheSecondarySettings) {
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
  record.eFormat = SerialUpdateSingle;
  // The secondary group works on the device port's settings, which are read into the record before
  // the page opens. The test itself leaves the record's primary settings alone.
  rig.mate->GetSerialPropertySet(zqv::DEV_SER_B, record.pDevicePortSettings);
  ModalScript script(env.boxes());
  Run(record, script, [&](qwl::PropertySheet& sheet, qwl::Window& page) {
    EXPECT_TRUE(FindControl(page, IDC_FW_SECONDARY_GROUP)->IsWindowVisible());
    // Only RTS/CTS changes, yet the expected log has all five settings of the port: they are sent
    // as a group, addressed to dev/ser/b and not to cur/term.
    Box(page, IDC_FW_SECONDARY_RTSCTS).Click();
    rig.Take();
    sheet.PressButton(qwl::PSBTN_NEXT);
  });
  const auto log = rig.Take();
  // The length is asserted first because the next check takes an iterator six places from the
  // start.
  ASSERT_GE(log.size(), 6u);
  // Only the first six commands and the last are fixed, which leaves the steps of relinking in
  // between open.
  EXPECT_EQ(std::vector<std::wstring>(log.begin(), log.begin() + 6),
            (std::vector<std::wstring>{L"#EOFF#", L"set,dev/ser/b/rate,115200", L"set,dev/ser/b/rtscts,on",
                                       L"set,dev/ser/b/bits,8", L"set,dev/ser/b/parity,N", L"set,dev/ser/b/stops,1"}));
  EXPECT_EQ(log.back(), L"set,cur/term/echo,/dev/ser/b") << "the link made again";
}

TEST_F(FirmwareSettingsPage, AFailureMidwayStillLeavesThePrimaryWaitingAndTheLoadingReceiverTalking) {
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
  record.eFormat = SerialUpdateSingle;
  record.eReceiverConnectionPort = zqv::DEV_SER_A;
  // From here the primary is suspended and the loading receiver is active. The two checks at the
  // end expect this same state after the failure.
  record.pLoadingReceiver = OpenLoading();
  record.pPortSettings = rig.port->GetSettings();
  // The fault names the rate by its device path, port A being the receiver connection port in the
  // record, and answers each matching set with an error, so applying the settings breaks off.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/dev/ser/a/rate", L"set", L"{3,,busy}"));
  ModalScript script(env.boxes());
  // Run is not used here, because it starts the wizard right after scripting the dialog and leaves
  // no place to add the message box behind it.
  script.OnDialog("CTestFirmwareWizard")
      .Do([&](qwl::Window& sheet) {
        auto& s = dynamic_cast<qwl::PropertySheet&>(sheet);
        // The click changes the primary settings; without a change Next would have no reason to
        // send them and the fault would not be reached.
        Box(*s.GetActivePage(), IDC_FW_PRIMARY_RTSCTS).Click();
        s.PressButton(qwl::PSBTN_NEXT);
        EXPECT_EQ(s.GetActiveIndex(), 1) << "the page stays";
      })
      .End(qwl::IDCANCEL);
  // The box is scripted after the dialog although it appears while the dialog's step is still
  // running, inside the press of Next.
  script.OnMessageBox(qwl::IDOK, L"UpdateFirmware_SelectSettingsPP");
  CTestFirmwareWizard wizard(&record, 1);
  wizard.DoModal();
  EXPECT_TRUE(rig.receiver->IsSuspended());
  EXPECT_FALSE(record.pLoadingReceiver->IsSuspended());
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
