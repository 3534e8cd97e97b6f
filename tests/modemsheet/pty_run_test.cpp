// The modem sheet against the simulated modem over a pty, through the bytes: a radio whose
// settings are AT parameters held by the simulated device is read when the Settings page opens,
// edited in the list, written and read back; a set with nothing in it writes nothing.
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "modem_sheet_rig.h"
#include <QAbstractButton>

#include "qwl/harness/fixtures.h"
#include "sendrel/modem/modemparameter.h"
#include "support_sim/at_parameter.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/ModemSettingsXchgDlg.h"

namespace tessanlib::testing {
namespace {

using ferrox::test::AtParameter;
using ferrox::test::OnPty;

void PtyRunTap(qwl::Window& window, int id) {
  auto* button = qobject_cast<QAbstractButton*>(window.GetDlgItem(id)->GetWidget());
  ASSERT_NE(button, nullptr);
  button->click();
}

// The simulated radio's settings: "AT+<id>?" answers the value, "AT+<id>=<value>" stores it.
class HeldSettings {
 public:
  explicit HeldSettings(std::map<std::string, std::string> values) : m_values(std::move(values)) {}
  ferrox::sim::CSimModem::Options Options() {
    auto options = ferrox::test::RadioOptions();
    options.line = [this](const std::string& line, std::string& answer) { return Answer(line, answer); };
    return options;
  }
  std::string Value(const std::string& id) const {
    std::lock_guard lock(m_mutex);
    return m_values.at(id);
  }

 private:
  bool Answer(const std::string& line, std::string& answer) {
    if (line.rfind("AT+", 0) != 0 || line.size() < 5) return false;
    const std::string body = line.substr(3, line.size() - 5);  // without "AT+" and "\r\n"
    std::lock_guard lock(m_mutex);
    if (const auto eq = body.find('='); eq != std::string::npos) {
      m_values[body.substr(0, eq)] = body.substr(eq + 1);
      answer = "OK\r\n";
    } else if (body.ends_with("?") && m_values.count(body.substr(0, body.size() - 1))) {
      answer = m_values[body.substr(0, body.size() - 1)] + "\r\nOK\r\n";
    } else {
      answer = "ERROR\r\n";
    }
    return true;
  }

  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_values;
};

class ModemSheetOverPty : public ::testing::Test {
 protected:
  ModemSheetOverPty() {
    rig.radio->AddParameter(std::make_shared<AtParameter>(1, L"CH"));
    rig.radio->AddParameter(std::make_shared<AtParameter>(2, L"CS"));
    // The UI thread waits outside the clock (in its event loop) while the modem's own waits run
    // on helpers: it counts as blocked whenever it sleeps. Opening and closing wait without a
    // bound, which the UI thread may not do: they run on a thread of their own, as the program
    // runs them on a worker.
    rig.clock->Idle([&] { OffTheUiThread([&] { rig.radio->Open(); }); });
  }
  ~ModemSheetOverPty() override {
    rig.clock->Idle([&] { OffTheUiThread([&] { rig.radio->Close(false); }); });
  }

  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
  HeldSettings device{{{"CH", "7"}, {"CS", "BASE1"}}};
  OnPty rig{ferrox::test::RadioRules(), device.Options()};
};

TEST_F(ModemSheetOverPty, ReadEditWriteAndReadBackThroughTheBytes) {
  std::vector<std::wstring> read, readBack;
  script.OnDialog("CUniversalModemPS").Do([&](qwl::Window& w) {
    auto& sheet = static_cast<CUniversalModemPS&>(w);
    auto* page = dynamic_cast<CUniversalModem_SettingsPP*>(sheet.GetPage(1));
    ASSERT_NE(page, nullptr);
    sheet.SetActivePage(page);
    read = ListValues(*page, IDC_SETTINGS_LIST);
    auto* list = dynamic_cast<CPropertyListCtrl*>(page->GetDlgItem(IDC_SETTINGS_LIST));
    list->GetItemProperty(0, 1)->SetValue(pellard::Variant(L"9"), pellard::LOCALE_EN_US);
    const std::size_t before = rig.modem.Received().size();
    PtyRunTap(*page, IDC_SETTINGS_WRITE);
    const std::string sent = rig.modem.Received().substr(before);
    EXPECT_NE(sent.find("AT+CH=9\r\nAT+CS=BASE1\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("AT+CH?\r\nAT+CS?\r\n"), std::string::npos) << "read back: " << sent;
    readBack = ListValues(*page, IDC_SETTINGS_LIST);
    PtyRunTap(sheet, qwl::IDCANCEL);
  });
  // The read on activation, the write and the read back.
  for (int exchange = 0; exchange < 3; ++exchange) script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  int result = -1;
  rig.clock->Idle([&] { result = run_UniversalModemPS(rig.radio, nullptr, nullptr); });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(read, (std::vector<std::wstring>{L"7", L"BASE1"}));
  EXPECT_EQ(readBack, (std::vector<std::wstring>{L"9", L"BASE1"}));
  EXPECT_EQ(device.Value("CH"), "9");
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ModemSheetOverPty, ASetWithNothingInItWritesNothingAndCompletes) {
  // The modem's own set, read once and then emptied.
  std::shared_ptr<corvel::IModem> modem = rig.radio;
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { OffTheUiThread([&] { set = rig.radio->ReadParameters(); }); });
  for (unsigned i = 0; i < set->GetCount(); ++i) {
    std::dynamic_pointer_cast<corvel::CModemParameter>(set->GetItem(i))->SetValueForced(pellard::Variant());
  }
  const std::size_t before = rig.modem.Received().size();
  script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
  CModemSettingsXchgDlg exchange(nullptr, &modem, &set, true);
  qwl::INT_PTR result = -1;
  rig.clock->Idle([&] { result = exchange.DoModal(); });
  EXPECT_EQ(result, qwl::IDOK);
  EXPECT_EQ(rig.modem.Received().substr(before).find('='), std::string::npos) << rig.modem.Received().substr(before);
  EXPECT_EQ(device.Value("CH"), "7");
}

}  // namespace
}  // namespace tessanlib::testing
