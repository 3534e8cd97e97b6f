// My Network Devices and its editor on the in-memory settings store: seeding, numbering, sorting
// and its memory, the two transports' views of one entry, deletion, and the stored passwords.
#include "corvelui/Launchers.h"
#include "corvelui/NetworkDevices.h"
#include "device_rig.h"
#include "quilmet/SIPKeys.h"
#include "qwl/harness/own_keyboard.h"
#include "qwl/harness/input.h"

namespace corvelui::testing {
namespace {

using corvel::IPortAddr;
using pellard::HKEY_CURRENT_USER;

// The store under HKEY_CURRENT_USER is the state the helpers share: a test seeds it with Store,
// opens the dialog with Run and reads the outcome with Value. Run returns only when the dialog has
// ended, so the ModalScript that drives it has to be set up first.
class NetworkDevicesTest : public DeviceDlgTest {
 protected:
  static pellard::ustring Entry(unsigned n) {
    return pellard::ustring::format(L"%ls\\%u", ProgramKey(L"Connect\\IPRegistry").c_str(), n);
  }
  // An entry as an earlier run (or an older version, with "Port") left it.
  static void Store(unsigned n, const wchar_t* friendly, const wchar_t* address,
                    std::vector<std::pair<const wchar_t*, const wchar_t*>> values = {}) {
    pellard::RegWriteValue(HKEY_CURRENT_USER, Entry(n), L"FriendlyName", friendly);
    pellard::RegWriteValue(HKEY_CURRENT_USER, Entry(n), L"Address", address);
    // Extra values are written as text, so a password passed here lands in the store unprotected;
    // a protected one needs RegWriteProtectedValue.
    for (const auto& [name, value] : values) pellard::RegWriteValue(HKEY_CURRENT_USER, Entry(n), name, value);
  }
  // The result of the read is dropped and v starts out empty, so a missing value gives the same
  // empty text as a password stored as bytes. An expected empty text therefore does not prove that
  // the value is absent.
  static pellard::ustring Value(unsigned n, const wchar_t* name) {
    pellard::ustring v;
    pellard::RegGetValue(HKEY_CURRENT_USER, Entry(n), name, v);
    return v;
  }
  // addr goes both ways: on entry it may name a device to show selected, and on return it holds
  // the chosen device, or null after Cancel.
  int Run(IPortAddr::EPortType type, Addr& addr) { return run_SelectNetworkDeviceDlg(nullptr, info, addr, type); }

  AuxConnectionInfo info;
};

TEST_F(NetworkDevicesTest, NothingStoredOpensTheEditorAtOnceAndItsCancelLeavesTheListEmpty) {
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectNetworkDeviceDlg")
      .Do([&](qwl::Window& w) {
        // script.seen counts the list and, on top of it, the editor. The editor opens without a
        // command from the script, so this step has to wait for it before it looks at the list.
        ASSERT_TRUE(WaitFor([&] { return script.seen.size() == 2; })) << "the editor opens by itself";
        EXPECT_EQ(ListOf(w).GetItemCount(), 0);
      })
      .End(qwl::IDCANCEL);
  script.OnDialog("CNetworkConnectionDlg")
      .SetText(IDC_NET_PORT, L"8000")
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .Do([](qwl::Window& w) { EXPECT_TRUE(w.IsWindowVisible()) << "a device without an address is not taken"; })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(Run(IPortAddr::TCP, addr), qwl::IDCANCEL);
  std::vector<pellard::ustring> keys;
  pellard::RegEnumSubKeys(HKEY_CURRENT_USER, ProgramKey(L"Connect\\IPRegistry"), keys);
  EXPECT_TRUE(keys.empty());
}

TEST_F(NetworkDevicesTest, TheEditorsFieldsAreTypedOnTheOnScreenKeyboard) {
  qwl::testing::OwnKeyboardScope keyboard;
  const auto keys = quilmet::sip::CharKeys();
  const auto seven = std::find_if(keys.begin(), keys.end(), [](const auto& k) { return k.plain == L'7'; });
  ASSERT_NE(seven, keys.end());
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectNetworkDeviceDlg").End(qwl::IDCANCEL);
  // The reference is kept so that the editor's next step can be added after the keyboard's script:
  // the tap opens the keyboard, and the text is checked once that has closed.
  auto& editor = script.OnDialog("CNetworkConnectionDlg").Do([](qwl::Window& w) {
    qwl::testing::MouseClick(w.GetDlgItem(IDC_NET_ADDRESS)->GetWidget());
  });
  script.OnDialog("CSIPDlg").Click(seven->id).CaptionButton(pellard::CCaptionCtrl::kButtonOK);
  editor.Do([](qwl::Window& w) { EXPECT_EQ(w.GetDlgItem(IDC_NET_ADDRESS)->GetWindowText(), L"7"); })
      .End(qwl::IDCANCEL);
  Run(IPortAddr::TCP, addr);
  EXPECT_EQ(script.seen.size(), 3u);
}

TEST_F(NetworkDevicesTest, AnAddressPassedInIsStoredAsEntryOneAndChosenBack) {
  Addr addr = IPortAddr::CreateInstance_TCP(L"10.1.2.3", L"8002", L"Base", L"s3cret", L"eth0");
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectNetworkDeviceDlg")
      .Do([&](qwl::Window& w) {
        // The store starts empty, so this row can only come from the address passed in; its last
        // argument, eth0, fills the fourth column.
        EXPECT_EQ(Rows(ListOf(w)), (std::vector<std::vector<pellard::ustring>>{{L"Base", L"10.1.2.3", L"8002", L"eth0"}}));
        EXPECT_EQ(Selected(w), 0);
        EXPECT_TRUE(OkEnabled(w));
      })
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  EXPECT_EQ(Run(IPortAddr::TCP, addr), qwl::IDOK);
  EXPECT_EQ(Value(1, L"Address"), L"10.1.2.3");
  EXPECT_EQ(Value(1, L"TCPPort"), L"8002");
  EXPECT_EQ(Value(1, L"TCPPassword"), L"") << "the password is not kept as text";
  std::vector<std::uint8_t> stored;
  // The password is read again as raw bytes, because the text read above comes back empty whatever
  // the bytes hold.
  pellard::RegGetValue(HKEY_CURRENT_USER, Entry(1), L"TCPPassword", stored);
  EXPECT_EQ(std::string(stored.begin(), stored.end()).find("s3cret"), std::string::npos);
  ASSERT_NE(addr, nullptr);
  EXPECT_EQ(addr->GetPassword(), L"s3cret");
}

TEST_F(NetworkDevicesTest, AnAddedDeviceTakesTheSmallestFreeNumber) {
  Store(1, L"One", L"10.0.0.1", {{L"TCPPort", L"1"}});
  Store(3, L"Three", L"10.0.0.3", {{L"TCPPort", L"3"}});
  // This address equals entry 3, and the three rows expected below show that it is matched to that
  // entry instead of being stored once more.
  Addr addr = IPortAddr::CreateInstance_TCP(L"10.0.0.3", L"3", L"Three");
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectNetworkDeviceDlg")
      .Command(ID_ADD)
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(Column(w, 0), (std::vector<pellard::ustring>{L"One", L"Two", L"Three"})) << "rows in key order";
        EXPECT_EQ(Selected(w), 1) << "the new device is shown selected";
      })
      .Command(qwl::IDCANCEL)
      .EndsByItself();
  script.OnDialog("CNetworkConnectionDlg")
      .SetText(IDC_FRIENDLY_NAME, L"Two")
      .SetText(IDC_NET_ADDRESS, L"rover.local")
      .SetText(IDC_NET_PORT, L"2")
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  EXPECT_EQ(Run(IPortAddr::TCP, addr), qwl::IDCANCEL);
  EXPECT_EQ(addr, nullptr) << "Cancel empties the address passed in";
  // The list was cancelled, yet the device is stored: the editor's OK writes the entry, and Cancel
  // on the list does not take it back.
  EXPECT_EQ(Value(2, L"FriendlyName"), L"Two");
  EXPECT_EQ(Value(2, L"Address"), L"rover.local");
  EXPECT_EQ(Value(2, L"TCPPort"), L"2");
}

TEST_F(NetworkDevicesTest, SortingOrdersAddressesAndPortsAndComesBackOnReopening) {
  const wchar_t* rows[][2] = {{L"10.0.0.10", L"10"}, {L"host-b", L"abc"}, {L"9.1.1.1", L"8"},
                              {L"Alpha", L"9"},      {L"10.0.0.2", L""}};
  for (unsigned i = 0; i < std::size(rows); ++i) Store(i + 1, L"n", rows[i][0], {{L"TCPPort", rows[i][1]}});
  Addr addr;
  {
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CSelectNetworkDeviceDlg")
        .Do([&](qwl::Window& w) {
          ClickColumn(w, 1);
          // IP addresses compare number by number, 9 before 10 and 2 before 10, and host names
          // follow them.
          EXPECT_EQ(Column(w, 1), (std::vector<pellard::ustring>{L"9.1.1.1", L"10.0.0.2", L"10.0.0.10", L"Alpha",
                                                                 L"host-b"}));
          ClickColumn(w, 2);
          // Ports that are numbers come first by value; the empty port and "abc" follow. The
          // second click below reverses the whole order, these two included.
          EXPECT_EQ(Column(w, 2), (std::vector<pellard::ustring>{L"8", L"9", L"10", L"", L"abc"}));
          ClickColumn(w, 2);
          EXPECT_EQ(Column(w, 2), (std::vector<pellard::ustring>{L"abc", L"", L"10", L"9", L"8"}));
        })
        .End(qwl::IDCANCEL);
    Run(IPortAddr::TCP, addr);
  }
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectNetworkDeviceDlg")
      .Do([&](qwl::Window& w) {
        // No column is clicked in this run, so both the column and the direction must come from
        // what the first run left.
        EXPECT_EQ(Column(w, 2), (std::vector<pellard::ustring>{L"abc", L"", L"10", L"9", L"8"}))
            << "the port column, descending, as left";
      })
      .End(qwl::IDCANCEL);
  Run(IPortAddr::TCP, addr);
}

TEST_F(NetworkDevicesTest, ATcpEntryShowsInTheUdpListWithoutPortAndIsChosenOnlyAfterEditing) {
  Store(1, L"Base", L"192.168.0.7",
        {{L"TCPPort", L"8002"}});
  pellard::RegWriteProtectedValue(HKEY_CURRENT_USER, Entry(1), L"UDPPassword", L"udp-pass");
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectNetworkDeviceDlg")
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(Rows(ListOf(w)), (std::vector<std::vector<pellard::ustring>>{{L"Base", L"192.168.0.7", L"", L""}}));
        EXPECT_EQ(ListOf(w).GetColumnText(2), L"UDP Port");
        SelectRow(w, 0);
        EXPECT_FALSE(OkEnabled(w)) << "no UDP port yet";
        // The command is sent straight to the dialog, since a disabled button would not send it;
        // the handler itself must refuse as well.
        w.SendMessage(qwl::WM_COMMAND, qwl::IDOK);
        EXPECT_TRUE(w.IsWindowVisible()) << "OK does not choose it";
      })
      .Command(ID_EDIT)
      .Do([&](qwl::Window& w) {
        SelectRow(w, 0);
        EXPECT_TRUE(OkEnabled(w));
      })
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  script.OnDialog("CNetworkConnectionDlg")
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(w.GetDlgItemText(IDC_NET_PORT_GROUP), L"UDP Port");
        EXPECT_EQ(w.GetDlgItemText(IDC_NET_PASSWORD_GROUP), L"UDP Password");
        // The script sets no password while the field is disabled, so the one in the result can
        // only be the stored one.
        EXPECT_FALSE(w.GetDlgItem(IDC_NET_PASSWORD)->IsWindowEnabled());
      })
      .SetText(IDC_NET_PORT, L"9000")
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  EXPECT_EQ(Run(IPortAddr::UDP, addr), qwl::IDOK);
  ASSERT_NE(addr, nullptr);
  EXPECT_EQ(addr->GetType(), IPortAddr::UDP);
  EXPECT_EQ(addr->GetService(), L"9000");
  EXPECT_EQ(addr->GetPassword(), L"udp-pass") << "the disabled field still carries the stored password";
  // Both transports share the entry's key, so saving the UDP side must not touch TCPPort.
  EXPECT_EQ(Value(1, L"TCPPort"), L"8002") << "the TCP values stay";
  EXPECT_EQ(Value(1, L"UDPPort"), L"9000");
}

TEST_F(NetworkDevicesTest, TheOlderPortAndPasswordAreReadForTcpOnly) {
  Store(1, L"Old", L"10.0.0.9", {{L"Port", L"7000"}, {L"Password", L"plain"}});
  struct Case {
    IPortAddr::EPortType type;
    const wchar_t* port;
    const wchar_t* password;
  } cases[] = {{IPortAddr::TCP, L"7000", L"plain"}, {IPortAddr::UDP, L"", L""}};
  // Both passes read the same entry. TCP goes first and ends with OK, so the UDP pass also runs
  // after a choice was made from the older values.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Addr addr;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CSelectNetworkDeviceDlg")
        .Do([&](qwl::Window& w) {
          EXPECT_EQ(Column(w, 2), std::vector<pellard::ustring>{c.port});
          SelectRow(w, 0);
        })
        .Do([&](qwl::Window& w) {
          auto& dlg = As<CSelectNetworkDeviceDlg>(w);
          // Only TCP finds a port, 7000, and can be confirmed; UDP sees an entry without a port,
          // so that pass has to end with Cancel and has no address to check.
          if (c.type == IPortAddr::TCP) {
            dlg.OnOK();
          } else {
            dlg.EndDialog(qwl::IDCANCEL);
          }
        })
        .EndsByItself();
    Run(c.type, addr);
    if (c.type == IPortAddr::TCP) {
      ASSERT_NE(addr, nullptr);
      EXPECT_EQ(addr->GetPassword(), c.password);
    }
  }
  EXPECT_EQ(Value(1, L"TCPPort"), L"") << "the older names are never written";
}

TEST_F(NetworkDevicesTest, DeleteRemovesTheEntryOnlyOnYes) {
  struct Case {
    int answer;
    bool deleted;
  } cases[] = {{qwl::IDYES, true}, {qwl::IDNO, false}, {qwl::IDCANCEL, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The entry is written in every pass, because the Yes pass removes it and the later ones need
    // it again.
    Store(1, L"Base", L"10.0.0.1", {{L"TCPPort", L"1"}});
    Addr addr;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CSelectNetworkDeviceDlg")
        .Do([](qwl::Window& w) { SelectRow(w, 0); })
        .Command(ID_DELETE)
        .Do([&](qwl::Window& w) { EXPECT_EQ(ListOf(w).GetItemCount(), c.deleted ? 0 : 1); })
        .End(qwl::IDCANCEL);
    script.OnMessageBox(c.answer, L"Confirm deletion.");
    Run(IPortAddr::TCP, addr);
    std::vector<pellard::ustring> keys;
    pellard::RegEnumSubKeys(HKEY_CURRENT_USER, ProgramKey(L"Connect\\IPRegistry"), keys);
    EXPECT_EQ(keys.empty(), c.deleted);
  }
}

}  // namespace
}  // namespace corvelui::testing
