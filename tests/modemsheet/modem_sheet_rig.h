// What the modem sheet tests share: the sheet on the offscreen harness over a scripted modem whose
// port is one end of a real port pair (so port events come from a port), the simulated receiver
// behind a real receiver for the modems that sit behind one, the modal script, the texts of a
// page's property list, and a function run with a file from the Functions page.
//
// Thread safety: UI thread, except the scripted modem's own.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QAbstractButton>

#include "corvelport/portpair.h"
#include "corvelui/PropertyListCtrl.h"
#include "qwl/combobox.h"
#include "qwl/harness/modal_script.h"
#include "qwl/listctrl.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "support/scripted_modem.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/modems/ModemResources.h"
#include "tessanlib/modems/UniversalModemPS.h"
#include "tessanlib/modems/UniversalModem_FunctionsPP.h"

namespace tessanlib::testing {

using ferrox::test::ScriptedModem;
using namespace tessanlib::modems;

// Work that waits without a bound, which the UI thread may not do, on a thread of its own (as the
// program runs it on a worker); its exception comes back.
inline void OffTheUiThread(const std::function<void()>& work) {
  std::exception_ptr error;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
  });
  worker.join();
  if (error) std::rethrow_exception(error);
}

// The sheet's page of type P, null when it holds none (for the tests that run a sheet without the
// fixture).
template <class P>
P* PageOf(CUniversalModemPS& sheet) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    if (auto* p = dynamic_cast<P*>(sheet.GetPage(i))) return p;
  }
  return nullptr;
}

// The modem's parameters: a channel, a power and a call sign.
inline std::shared_ptr<corvel::IPropertySet> RadioParameters(int channel, double power, const wchar_t* callSign) {
  auto set = std::make_shared<corvel::CPropertySet>();
  set->Add(std::make_shared<corvel::CProperty>(L"Channel", corvel::CProperty::ACCESS_FULL, pellard::VT_I4, 0, 0,
                                               pellard::Variant(channel)));
  set->Add(std::make_shared<corvel::CProperty>(L"Power", corvel::CProperty::ACCESS_FULL, pellard::VT_R8, 0, 0,
                                               pellard::Variant(power)));
  set->Add(std::make_shared<corvel::CProperty>(L"CallSign", corvel::CProperty::ACCESS_FULL, pellard::VT_BSTR, 0, 0,
                                               pellard::Variant(callSign)));
  return set;
}

// The "Value" column of a property list, row by row.
inline std::vector<std::wstring> ListValues(qwl::Window& page, int id) {
  std::vector<std::wstring> values;
  auto* list = dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(id));
  if (!list) return {L"<no list>"};
  for (int r = 0; r < list->GetItemCount(); ++r) values.push_back(list->GetItemText(r, 1));
  return values;
}

// Taps the button, as a person does.
inline void Tap(qwl::Window& window, int id) {
  auto* button = qobject_cast<QAbstractButton*>(window.GetDlgItem(id)->GetWidget());
  ASSERT_NE(button, nullptr) << "control " << id << " is no button";
  button->click();
}

// On the Functions page: picks the function, hands its "File" argument the bytes as the file editor
// does after a person chose a file, and taps Execute; the functions the list offered.
inline std::vector<std::wstring> RunWithArgument(CUniversalModem_FunctionsPP& page, const wchar_t* name,
                                                 const wchar_t* argument, const pellard::Variant& value) {
  std::vector<std::wstring> functions;
  auto* combo = static_cast<qwl::ComboBox*>(page.GetDlgItem(IDC_FUNCTIONS_LIST));
  int chosen = -1;
  for (int i = 0; i < combo->GetCount(); ++i) {
    functions.push_back(combo->GetLBText(i));
    if (functions.back() == name) chosen = i;
  }
  if (chosen < 0) {
    ADD_FAILURE() << "no function " << pellard::ustring(name).toUtf8();
    return functions;
  }
  qwl::testing::PickCombo(page, IDC_FUNCTIONS_LIST, chosen);
  auto* input = dynamic_cast<CPropertyListCtrl*>(page.GetDlgItem(IDC_FUNCTIONS_INPUT));
  if (!input || input->GetItemText(0, 0) != argument) {
    ADD_FAILURE() << "no argument " << pellard::ustring(argument).toUtf8();
    return functions;
  }
  EXPECT_TRUE(input->GetItemProperty(0, 1)->SetValue(value, pellard::LOCALE_EN_US));
  Tap(page, IDC_FUNCTIONS_EXECUTE);
  return functions;
}

inline std::vector<std::wstring> RunWithFile(CUniversalModem_FunctionsPP& page, const wchar_t* name,
                                             const std::vector<std::uint8_t>& bytes) {
  return RunWithArgument(page, name, L"File", pellard::Variant::Blob(pellard::ByteArray(bytes.begin(), bytes.end())));
}

class ModemSheetTest : public SettingsPageTest {
 protected:
  ModemSheetTest() {
    port->Open();
    scripted->parameters = RadioParameters(7, 0.5, L"BASE1");
    scripted->open = true;
  }

  // The script's step for the sheet: inside runs once the sheet is up (it ends the sheet, or the
  // sheet ends by itself). Steps for the windows the sheet opens follow it.
  void OnSheet(std::function<void(CUniversalModemPS&)> inside) {
    script.OnDialog("CUniversalModemPS").Do([inside = std::move(inside)](qwl::Window& w) {
      inside(dynamic_cast<CUniversalModemPS&>(w));
    }).EndsByItself();
  }
  // Runs the sheet on the modem; its result.
  int RunSheet(TerminalRequest terminal = nullptr) {
    CUniversalModemPS sheet(scripted, nullptr, terminal);
    return static_cast<int>(sheet.DoModal());
  }
  int RunSheet(std::function<void(CUniversalModemPS&)> inside, TerminalRequest terminal = nullptr) {
    OnSheet(std::move(inside));
    return RunSheet(terminal);
  }
  // The sheet's page of type P, made active as a tap on its tab does.
  template <class P>
  static P& Activate(CUniversalModemPS& sheet) {
    P* page = FindPage<P>(sheet);
    sheet.SetActivePage(page);
    return *page;
  }
  static void Exit(CUniversalModemPS& sheet) { Click(sheet, qwl::IDCANCEL); }
  // Whether nothing has ended the sheet yet (its window stays until the run returns).
  static bool Running(const qwl::PropertySheet& sheet) { return sheet.GetModalResult() == -1; }

  corvel::test::PortPair pair;
  std::shared_ptr<corvel::IPort> port = pair.SystemPort();
  std::shared_ptr<ScriptedModem> scripted = std::make_shared<ScriptedModem>(L"Radiant", L"RX-450", port);
  qwl::testing::ModalScript script{env.boxes()};
};

}  // namespace tessanlib::testing
