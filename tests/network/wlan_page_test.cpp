// The Wi-Fi page over the pty to the simulated receiver: what each mode enables, the user name a
// receiver refuses, the MAC it shows, the order of OK's writes, when the access point's fields are
// checked, a mode outside the list (also on the PPP page), and the client address kept live on
// the manual clock.
#include <QLineEdit>

#include "network_fixture.h"
#include "tessanlib/network/NetworkPPPPP.h"
#include "tessanlib/network/NetworkWlanPP.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::network;
using WlanPagePage = CNetworkWlanPP;

// Opens the Wi-Fi page, and once the PPP page, on prepared receiver answers, works the controls as
// a user would and compares the enabled controls, boxes and sent commands with tables of cases.
// This list is what an untouched page sends on OK, in order, and serves as the base from which a
// case removes what it expects to be left out. Writes are compared as whole vectors, so order
// counts as much as content. The address test instead steps the clock poll by poll while the page
// stays open.
const std::vector<std::wstring> kWlanWrites = {L"set,wlan/ap/name,\"Rover-AP\"",
                                               L"set,wlan/ap/passwd,\"ap-secret\"",
                                               L"set,wlan/ap/ip,\"192.168.4.1\"",
                                               L"set,wlan/ap/mask,\"255.255.255.0\"",
                                               L"set,wlan/ap/hidessid,off",
                                               L"set,wlan/client/network,\"SiteNet\"",
                                               L"set,wlan/client/username,\"crew\"",
                                               L"set,wlan/client/passwd,\"wifi-pw\"",
                                               L"set,wlan/mode,off"};

// Takes the list by value, so the shared constant stays whole. With wlan/client/username, one of
// the nine commands goes and eight remain in their order.
std::vector<std::wstring> WlanPageWithout(std::vector<std::wstring> writes, const std::wstring& path) {
  std::erase_if(writes, [&](const std::wstring& c) { return c.rfind(L"set," + path + L",", 0) == 0; });
  return writes;
}

// Which of the access point's, the client's and the user name's controls are enabled.
std::string Groups(qwl::Window& page) {
  // The result has twelve places: six for the access point, four for the client and two for the
  // user name, with a dash for a disabled control. Client mode with a user name gives
  // "------ccccuu".
  std::string bits;
  for (const qwl::UINT id : {IDC_WLAN_AP_GROUP, IDC_WLAN_AP_NAME, IDC_WLAN_AP_PASSWORD, IDC_WLAN_AP_ADDR,
                             IDC_WLAN_AP_MASK, IDC_WLAN_AP_HIDE_SSID})
    bits += NetworkPageTest::Enabled(page, int(id)) ? 'a' : '-';
  for (const qwl::UINT id :
       {IDC_WLAN_CLIENT_GROUP, IDC_WLAN_CLIENT_NETWORK, IDC_WLAN_CLIENT_PASSWORD, IDC_WLAN_CLIENT_ADDR_LABEL})
    bits += NetworkPageTest::Enabled(page, int(id)) ? 'c' : '-';
  for (const qwl::UINT id : {IDC_WLAN_CLIENT_USER_LABEL, IDC_WLAN_CLIENT_USER})
    bits += NetworkPageTest::Enabled(page, int(id)) ? 'u' : '-';
  return bits;
}

TEST_F(NetworkPageTest, EachWifiModeEnablesItsGroupAndARefusedUserNameStaysOffAndUnwritten) {
  struct Case {
    const char* name;
    Answer username;
    // The index is the entry's position in the mode list, so the loop below uses one number for
    // both.
    const char* groups[3];  // off, access point, client
    std::vector<std::wstring> writes;
  };
  const Case cases[] = {
      {"user name served",
       Answer::Value(L"crew"),
       {"------------", "aaaaaa------", "------ccccuu"},
       kWlanWrites},
      {"user name refused",
       Answer::Error(),
       {"------------", "aaaaaa------", "------cccc--"},
       WlanPageWithout(kWlanWrites, L"wlan/client/username")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page decides about the user name from this reply, so it has to be set before the page
    // opens.
    Set(L"wlan/client/username", c.username);
    RunPage<WlanPagePage>(true, [&](WlanPagePage& page) {
      EXPECT_EQ(Selected(page, IDC_WLAN_MODE), 0);
      for (int mode = 0; mode < 3; ++mode) {
        Pick(page, IDC_WLAN_MODE, mode);
        EXPECT_EQ(Groups(page), c.groups[mode]) << mode;
        // Checked in all three modes, because the label beside it is enabled in client mode while
        // the field itself is not.
        EXPECT_FALSE(Enabled(page, IDC_WLAN_CLIENT_ADDR)) << "the client address is the receiver's";
      }
      // Ends on off again, since both expected lists close with set,wlan/mode,off.
      Pick(page, IDC_WLAN_MODE, 0);
    });
    EXPECT_EQ(Writes(), c.writes) << "the mode last";
    rig.sim.ClearFaults();
  }
}

TEST_F(NetworkPageTest, TheWifiMacIsShownAndWithoutOneTheEthernetMac) {
  struct Case {
    const char* name;
    std::optional<Answer> wlanMac;
    const wchar_t* shown;
  };
  // The case that leaves the receiver as it is comes first: the missing answer set by the second
  // is not taken back inside the loop.
  for (const Case& c : {Case{"Wi-Fi MAC", std::nullopt, L"00-1A-2B-3C-4D-60"},
                        Case{"no Wi-Fi MAC", Answer::Missing(), L"00-1A-2B-3C-4D-5E"}}) {
    SCOPED_TRACE(c.name);
    if (c.wlanMac) Set(L"wlan/mac", *c.wlanMac);
    RunPage<WlanPagePage>(false, [&](WlanPagePage& page) { EXPECT_EQ(page.GetDlgItemText(IDC_WLAN_MAC), c.shown); });
  }
}

TEST_F(NetworkPageTest, TheAccessPointsFieldsAreCheckedInItsModeOrWhenTheUserChangedThem) {
  struct Case {
    const char* name;
    const wchar_t* heldPassword;  // what the receiver holds
    qwl::UINT edit;               // what the user types into (0: nothing) ...
    const wchar_t* typed;
    int mode;            // ... then the list's entry picked (-1: left as read, off)
    const wchar_t* box;  // null: accepted
    qwl::UINT focus;
  };
  // The limit is 8 symbols: 1234567 has 7 and is refused, 12345678 has 8 and passes. The 5 symbols
  // of "short" pass only while the access point is off and the field untouched.
  const Case cases[] = {
      {"a short password of an access point that is off goes back as read", L"short", 0, nullptr, -1, nullptr,
       0},
      {"the same password once access point is picked", L"short", 0, nullptr, 1,
       L"Length of \"Access Point's Password\" cannot be less than 8 symbols.", IDC_WLAN_AP_PASSWORD},
      // The group is disabled in client mode: the box alone names the field.
      {"a password of 7 typed, then client picked", L"ap-secret", IDC_WLAN_AP_PASSWORD, L"1234567", 2,
       L"Length of \"Access Point's Password\" cannot be less than 8 symbols.", 0},
      {"a password of 8", L"ap-secret", IDC_WLAN_AP_PASSWORD, L"12345678", 1, nullptr, 0},
      {"an address typed while off", L"ap-secret", IDC_WLAN_AP_ADDR, L"192.168.4", -1,
       L"Invalid Access Point's IP Address value.", IDC_WLAN_AP_ADDR},
      {"a mask typed while off", L"ap-secret", IDC_WLAN_AP_MASK, L"255.255.0.", -1,
       L"Invalid Access Point's Mask value.", IDC_WLAN_AP_MASK},
      {"the address before the password", L"short", IDC_WLAN_AP_ADDR, L"x", 1,
       L"Invalid Access Point's IP Address value.", IDC_WLAN_AP_ADDR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(L"wlan/ap/passwd", c.heldPassword);
    std::vector<Box> boxes;
    if (c.box) boxes = {{c.box}, {c.box}};  // leaving the page, then OK
    RunPage<WlanPagePage>(
        true,
        [&](WlanPagePage& page) {
          // Typing comes before the pick, so the field is changed while the mode is still off. The
          // page must remember that change through the switch to another mode.
          if (c.edit) page.SetDlgItemText(int(c.edit), c.typed);
          if (c.mode >= 0) Pick(page, IDC_WLAN_MODE, c.mode);
          // Called directly so that the refusal and the focus can be seen while the page is open;
          // the OK that follows runs the check a second time.
          EXPECT_EQ(page.OnKillActive() != qwl::FALSE, c.box == nullptr);
          // A zero skips the focus check, for accepted input and for a field that is disabled and
          // cannot take the focus.
          if (c.focus) {
            EXPECT_TRUE(Focused(page, int(c.focus)));
          }
        },
        boxes);
    EXPECT_EQ(stayed, c.box != nullptr);
    const auto sent = Writes();
    // A single bad field stops every write, including those for the client and the mode.
    EXPECT_EQ(sent.empty(), c.box != nullptr) << ::testing::PrintToString(sent);
    if (c.box) {
      EXPECT_EQ(env.boxes().Boxes().back().style, pellard::MB_ICONERROR);
    }
    env.boxes().Clear();
  }
}

// A mode the receiver answers outside the list: nothing selected, nothing written for it until the
// user picks one.
class ModeOutsideTheList : public NetworkPageTest {
 public:
  // A static template, so that one instance per page class fits the plain function pointer in the
  // case table. The fixture is therefore passed in as an argument.
  template <class P>
  static void On(ModeOutsideTheList& test, int pick, std::function<void(qwl::Window&)> check) {
    // The check runs before any pick and so sees the selection exactly as the page made it from
    // the reply.
    test.RunPage<P>(true, [&](P& page) {
      check(page);
      if (pick >= 0) Pick(page, IDC_WLAN_MODE, pick);
    });
  }
};

TEST_F(ModeOutsideTheList, SelectsNothingAndIsWrittenOnlyWhenTheUserPicksAMode) {
  // One id is used to work both pages, so the build stops if the two ever differ.
  static_assert(IDC_WLAN_MODE == IDC_PPP_MODE);
  struct Case {
    const char* name;
    const wchar_t* path;
    void (*run)(ModeOutsideTheList&, int, std::function<void(qwl::Window&)>);
    int pick;
    const wchar_t* written;  // null: no mode written
  };
  const Case cases[] = {
      {"Wi-Fi left alone", L"wlan/mode", &On<CNetworkWlanPP>, -1, nullptr},
      {"Wi-Fi client picked", L"wlan/mode", &On<CNetworkWlanPP>, 2, L"set,wlan/mode,client"},
      {"PPP left alone", L"ppp/mode", &On<CNetworkPPPPP>, -1, nullptr},
      {"PPP manual picked", L"ppp/mode", &On<CNetworkPPPPP>, 2, L"set,ppp/mode,manual"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Neither page's list has an entry for this word.
    Set(c.path, L"mesh");
    c.run(*this, c.pick, [](qwl::Window& page) { EXPECT_EQ(Selected(page, IDC_WLAN_MODE), -1); });
    const auto sent = Writes();
    const std::wstring prefix = L"set," + std::wstring(c.path) + L",";
    const auto mode = std::find_if(sent.begin(), sent.end(),
                                   [&](const std::wstring& s) { return s.rfind(prefix, 0) == 0; });
    if (c.written) {
      // Must stop the test here, because the next lines dereference the iterator and step past it.
      ASSERT_NE(mode, sent.end());
      EXPECT_EQ(*mode, c.written);
      EXPECT_EQ(mode + 1, sent.end()) << "the mode last";
    } else {
      EXPECT_EQ(mode, sent.end()) << ::testing::PrintToString(sent);
      // Tells a mode that was left out from an OK that sent nothing at all.
      EXPECT_FALSE(sent.empty()) << "the other values are written";
    }
  }
}

TEST_F(NetworkPageTest, TheClientAddressFollowsTheReceiverAndFailedPollsKeepIt) {
  const std::wstring poll = L"print,wlan/client/addr";
  RunPage<WlanPagePage>(false, [&](WlanPagePage& page) {
    // Keeps polls going until the field shows the text, and returns whether it did.
    const auto shows = [&](const wchar_t* text) {
      return PollUntil(poll, WlanPagePage::kPollPeriodMs,
                       [&] { return page.GetDlgItemText(IDC_WLAN_CLIENT_ADDR) == text; });
    };
    EXPECT_TRUE(page.GetDlgItemText(IDC_WLAN_CLIENT_ADDR).empty());
    Set(L"wlan/client/addr", L"10.2.0.17");
    // Within about a second: the next poll brings it.
    NextPoll(poll, WlanPagePage::kPollPeriodMs);
    NextPoll(poll, WlanPagePage::kPollPeriodMs);
    // The reply reaches the field through the message queue, so the loop has to run before the
    // text can be expected.
    EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(IDC_WLAN_CLIENT_ADDR) == L"10.2.0.17"; }));
    // An equal reply leaves the edit alone: its selection survives.
    auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(IDC_WLAN_CLIENT_ADDR)->GetWidget());
    ASSERT_NE(edit, nullptr);
    // Setting the text of a QLineEdit drops its selection, even when the text is the same. The
    // selected characters thus mark whether the page touched the field.
    edit->setSelection(0, 3);
    NextPoll(poll, WlanPagePage::kPollPeriodMs);
    NextPoll(poll, WlanPagePage::kPollPeriodMs);
    // A rewrite still waiting in the queue would slip past the next check, so the queue must be
    // empty first.
    ASSERT_TRUE(RunUntil([&] { return qwl::MessageQueue::Pending().empty(); }));
    EXPECT_TRUE(edit->hasSelectedText());
    // Refused polls: the text stays, and the polls go on.
    Set(L"wlan/client/addr", Answer::Error());
    Set(L"wlan/client/addr", L"10.2.0.18");
    NextPoll(poll, WlanPagePage::kPollPeriodMs);
    NextPoll(poll, WlanPagePage::kPollPeriodMs);
    qwl::MessageQueue::DispatchPending();
    EXPECT_EQ(page.GetDlgItemText(IDC_WLAN_CLIENT_ADDR), L"10.2.0.17");
    rig.sim.ClearFaults();
    // Only the fault was removed and the page was not reopened, so the new address can arrive only
    // if polling went on through the failures.
    EXPECT_TRUE(shows(L"10.2.0.18"));
  });
  EXPECT_EQ(env.boxes().Opened(), 0u) << "a failed poll never shows a box";
}

TEST_F(NetworkPageTest, AnSsidSwitchOutsideOnAndOffEndsTheSheetAfterTheBox) {
  Set(L"wlan/ap/hidessid", L"maybe");
  // Nobody presses a button in this run: the box comes from reading the page, and the sheet then
  // closes with IDCANCEL.
  EXPECT_EQ(RunPage<WlanPagePage>(false, [](WlanPagePage&) {}, {{L"NetworkWlanPP, line 183"}}), qwl::IDCANCEL);
  EXPECT_FALSE(stayed);
}

}  // namespace
}  // namespace tessanlib::testing
