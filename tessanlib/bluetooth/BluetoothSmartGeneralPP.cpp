#include "tessanlib/bluetooth/BluetoothSmartGeneralPP.h"

#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "qwl/ddx.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/BluetoothResources.h"
#include "tessanlib/bluetooth/ModuleResources.h"
#include "tessanlib/bluetooth/ModuleTask.h"
#include "tessanlib/bluetooth/PersonalizationBlock.h"
#include "tessanlib/modems/ModemResources.h"

namespace {

using namespace tessanlib::bluetooth;

constexpr wchar_t kBluetoothSmartGeneralPPSource[] = L"BluetoothSmartGeneralPP";
constexpr std::uint32_t kConfirmStyle = 0x134;  // Yes/No, warning, No the default
constexpr std::uint32_t kStepStyle = 0x12;      // Abort/Retry/Ignore, error

const quilmet::CContextHelpRegistar kBluetoothSmartGeneralPPHelp(typeid(CBluetoothSmartGeneralPP));

pellard::ustring BluetoothSmartGeneralPPText(qwl::UINT id) { return g_TessanLibApp.XLoadString(id); }

// "on" or "off" in any case; anything else is a value the module should not give.
bool RadioOn(const pellard::ustring& value) {
  if (pellard::CompareNoCase(value, L"on") == 0) return true;
  if (pellard::CompareNoCase(value, L"off") == 0) return false;
  throw pellard::CCommException(PELLARD_HERE, L"BluetoothSmartGeneralPP", L"BT", L"{2,,value out of range}", L"BLE");
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CBluetoothSmartGeneralPP, CTessanPropertyPage)
m.OnTimer(&CBluetoothSmartGeneralPP::OnTimer);
m.Message(qwl::WM_DESTROY, &CBluetoothSmartGeneralPP::OnDestroy);
m.Control(qwl::BN_CLICKED, int(IDC_BLE_TERMINAL), &CBluetoothSmartGeneralPP::OnTerminal);
m.Control(qwl::BN_CLICKED, int(IDC_BLE_FACTORY_RESET), &CBluetoothSmartGeneralPP::OnFactoryReset);
QWL_END_MESSAGE_MAP()

CBluetoothSmartGeneralPP::CBluetoothSmartGeneralPP(ReceiverPtr receiver, CBluetoothSmartEngine* engine,
                                                   const ReceiverIdentity* identity, Terminal terminal)
    : CTessanPropertyPage((EnsureModuleResources(), std::move(receiver)), IDD_BLE_GENERAL),
      m_terminal(std::move(terminal)),
      m_pIdentity(identity),
      m_pEngine(engine) {
  AddControl(int(IDC_BT_PARAMS_GROUP), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_BT_NAME_LABEL, IDC_BT_PIN_LABEL, IDC_BLE_ADDRESS_LABEL}) {
    AddControl(int(id), 0, 0, 0.1, 0);
  }
  for (const qwl::UINT id : {IDC_BT_NAME, IDC_BT_PIN, IDC_BT_ADDRESS}) AddControl(int(id), 0.1, 0, 0.9, 0);
  AddControl(int(IDC_BLE_RADIO), 0, 0, 1, 0);
  AddControl(int(IDC_BLE_TERMINAL), 0, 1, 0, 0);
  AddControl(int(IDC_BLE_FACTORY_RESET), 0, 1, 1, 0);
}

void CBluetoothSmartGeneralPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_BT_NAME), m_edName);
  qwl::DDX_Control(pDX, int(IDC_BT_PIN), m_edPin);
  qwl::DDX_Control(pDX, int(IDC_BLE_TERMINAL), m_btnTerminal);
  qwl::DDX_Text(pDX, int(IDC_BT_NAME), m_name);
  qwl::DDV_MaxChars(pDX, m_name, kBleNameLimit);
  qwl::DDX_Text(pDX, int(IDC_BT_PIN), m_pin);
  qwl::DDV_MaxChars(pDX, m_pin, kBlePinLimit);
  qwl::DDX_Text(pDX, int(IDC_BT_ADDRESS), m_address);
  qwl::DDX_Check(pDX, int(IDC_BLE_RADIO), m_radio);
}

qwl::BOOL CBluetoothSmartGeneralPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_bLoaded = false;
  m_timer = SetTimer(kKeepAliveTimer, kKeepAliveMs);
  tessanlib::modems::EnsureModemResources();
  tessanlib::modems::SetButtonIcon(m_btnTerminal, tessanlib::modems::IDI_MODEM_TERMINAL);
  return qwl::TRUE;
}

qwl::BOOL CBluetoothSmartGeneralPP::OnSetActive() {
  if (!m_bLoaded) {
    m_bLoaded = true;
    Load();
  }
  return CTessanPropertyPage::OnSetActive();
}

void CBluetoothSmartGeneralPP::Talk(const std::function<void()>& work) {
  RunModuleTask(this, BluetoothSmartGeneralPPText(IDS_BLE_CAPTION), m_pEngine->Bridge(), work);
}

void CBluetoothSmartGeneralPP::Fail(const pellard::CStdException& e, int result) {
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, kBluetoothSmartGeneralPPSource);
  TellIfLinkLost(m_pEngine->Bridge());
  EndWindow(result);
}

void CBluetoothSmartGeneralPP::Load() {
  m_name.clear();
  m_pin.clear();
  m_address.clear();
  try {
    std::vector<ModuleSetting> listing;
    Talk([&] { m_pEngine->GetSettings(listing); });
    m_settings.clear();
    for (const ModuleSetting& s : listing) m_settings[s.key] = s.value;
    struct Field {
      const wchar_t* key;
      qwl::UINT label;
      qwl::UINT edit;
      pellard::ustring* text;
    };
    for (const Field& f : {Field{L"FNAME", IDC_BT_NAME_LABEL, IDC_BT_NAME, &m_name},
                           Field{L"PIN", IDC_BT_PIN_LABEL, IDC_BT_PIN, &m_pin},
                           Field{L"ADDR", IDC_BLE_ADDRESS_LABEL, IDC_BT_ADDRESS, &m_address}}) {
      const auto found = m_settings.find(f.key);
      if (found != m_settings.end()) *f.text = found->second;
      for (const qwl::UINT id : {f.label, f.edit}) {
        if (qwl::Window* control = GetDlgItem(int(id))) control->EnableWindow(found != m_settings.end());
      }
    }
    const auto radio = m_settings.find(L"RADIO");
    if (qwl::Window* box = GetDlgItem(int(IDC_BLE_RADIO))) box->EnableWindow(radio != m_settings.end());
    if (radio != m_settings.end()) m_radio = m_radioLoaded = RadioOn(radio->second) ? 1 : 0;
  } catch (const pellard::CStdException& e) {
    Fail(e, qwl::IDCANCEL);
    return;
  }
  UpdateData(qwl::FALSE);
}

bool CBluetoothSmartGeneralPP::Usable(qwl::UINT id) {
  qwl::Window* control = GetDlgItem(int(id));
  return control && control->IsWindowEnabled() && control->IsWindowVisible();
}

void CBluetoothSmartGeneralPP::OnOK() {
  if (!m_bLoaded) {
    CTessanPropertyPage::OnOK();
    return;
  }
  if (!UpdateData(qwl::TRUE)) return;
  const auto has = [&](const wchar_t* key) { return m_settings.find(key) != m_settings.end(); };
  const bool name = has(L"FNAME") && Usable(IDC_BT_NAME) && m_name != m_settings[L"FNAME"];
  const bool pin = has(L"PIN") && Usable(IDC_BT_PIN) && m_pin != m_settings[L"PIN"];
  const bool radio = has(L"RADIO") && Usable(IDC_BLE_RADIO) && m_radio != m_radioLoaded;
  pellard::ustring padded = m_pin;
  if (!padded.empty() && padded.size() < 6) padded = pellard::ustring(6 - padded.size(), L'0') + padded;
  try {
    if (name) CModuleBridge::CheckText(m_name);
    if (pin) CModuleBridge::CheckText(padded);
    if (name || pin || radio) {
      Talk([&] {
        if (name) m_pEngine->SetFriendlyName(m_name);
        if (pin) m_pEngine->SetPin(padded);
        if (radio) m_pEngine->SetRadio(m_radio != 0);
      });
    }
  } catch (const pellard::CStdException& e) {
    Fail(e, qwl::IDCANCEL);
    return;
  }
  CTessanPropertyPage::OnOK();
}

void CBluetoothSmartGeneralPP::OnTimer(std::uintptr_t id) {
  if (id != kKeepAliveTimer) return;
  try {
    Talk([&] { m_pEngine->EnterCommandMode(false); });
  } catch (const pellard::CStdException& e) {
    KillTimer(kKeepAliveTimer);
    m_timer = 0;
    Fail(e, qwl::IDCANCEL);
  }
}

void CBluetoothSmartGeneralPP::OnDestroy() {
  if (m_timer) {
    KillTimer(kKeepAliveTimer);
    m_timer = 0;
  }
  CTessanPropertyPage::OnDestroy();
}

void CBluetoothSmartGeneralPP::OnTerminal() {
  if (!m_terminal) return;
  m_terminal();
  try {
    RunModuleTask(this, BluetoothSmartGeneralPPText(IDS_DETECTING_BLE), m_pEngine->Bridge(), [&] { m_pEngine->Open(); });
  } catch (const pellard::CStdException& e) {
    Fail(e, kBleDisconnect);
  }
}

void CBluetoothSmartGeneralPP::OnFactoryReset() {
  if (qwl::AfxMessageBox(BluetoothSmartGeneralPPText(IDS_BLE_CONFIRM_RESET), kConfirmStyle) != qwl::IDYES) return;
  if (PersonalizeModule(this, *m_pEngine, *m_pIdentity)) {
    Load();
  } else {
    TellIfLinkLost(m_pEngine->Bridge());
    EndWindow(qwl::IDCANCEL);
  }
}

bool CBluetoothSmartGeneralPP::PersonalizeModule(qwl::Window* parent, CBluetoothSmartEngine& engine,
                                                 const ReceiverIdentity& identity) {
  EnsureModuleResources();
  CModuleBridge& bridge = engine.Bridge();
  void* owner = parent ? parent->m_hWnd : nullptr;
  try {
    RunModuleTask(parent, BluetoothSmartGeneralPPText(IDS_INITIALIZING_BLE), bridge, [&] {
      engine.BootInit();
      bridge.Pause(kResetPauseMs);
    });
    RunModuleTask(parent, BluetoothSmartGeneralPPText(IDS_DETECTING_BLE), bridge, [&] { engine.Open(); });
    const pellard::ustring name = PersonalizationBlock::FriendlyName(identity.model, identity.serial, identity.id);
    const PersonalizationBlock block(identity.model, identity.serial);
    const std::function<void()> steps[] = {
        [&] { engine.SetFriendlyName(name); },
        [&] { engine.SetVendorId(identity.vendor); },
        [&] { engine.SetModelId(identity.model); },
        [&] { engine.SetSerialNumber(identity.serial); },
        [&] { engine.SetHardwareId(identity.board); },
        [&] { engine.SetPersonalization(block.GetBytes().data(), block.GetBytes().size()); },
        [&] { engine.SetRadio(true); },
    };
    for (const auto& step : steps) {
      for (;;) {
        try {
          RunModuleTask(parent, BluetoothSmartGeneralPPText(IDS_INITIALIZING_BLE), bridge, step);
          break;
        } catch (const pellard::CStdException& e) {
          const int answer = e.ReportError(owner, kStepStyle);
          if (answer == qwl::IDRETRY) continue;
          if (answer == qwl::IDIGNORE) break;
          throw;
        }
      }
    }
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(owner, pellard::MB_ICONERROR, kBluetoothSmartGeneralPPSource);
    return false;
  }
}
