#include "tessanlib/receiver/UpdateFirmware_SelectSettingsPP.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>
#include <pellard/variant.h>
#include <pellard/winconst.h>

#include "corvel/IOption.h"
#include "corvelui/Launchers.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace {

using namespace tessanlib::firmware;
using corvel::zqv::EDev;

constexpr wchar_t kUpdateFirmwareSelectSettingsPPSource[] = L"UpdateFirmware_SelectSettingsPP";
constexpr unsigned kUpdateFirmwareSelectSettingsPPMateFactor = 5;
constexpr wchar_t kEchoOff[] = L"#EOFF#";
constexpr std::uint32_t kPingTimeoutMs = 500;
constexpr unsigned kPings = 5;
constexpr std::uint32_t kSmallestPacket = 512;
constexpr int kRtsHandshake = 2;
constexpr int kDefaultRate = 115200;

bool UpdateFirmwareSelectSettingsPPIsSerialPort(EDev port) {
  return port >= corvel::zqv::DEV_SER_A && port <= corvel::zqv::DEV_SER_D;
}

// The property's value, when the set has the property and the property a value.
std::optional<pellard::Variant> UpdateFirmwareSelectSettingsPPValueOf(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  pellard::Variant value;
  if (!set || !set->GetItemById(id) || !set->GetValueById(id, &value) || value.vt() == pellard::VT_EMPTY) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int64_t> NumberOf(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  std::optional<pellard::Variant> value = UpdateFirmwareSelectSettingsPPValueOf(set, id);
  if (!value || !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I8, *value, 0)) return std::nullopt;
  return value->llVal();
}

std::optional<bool> FlagOf(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  std::optional<pellard::Variant> value = UpdateFirmwareSelectSettingsPPValueOf(set, id);
  if (!value || !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BOOL, *value, 0)) return std::nullopt;
  return value->boolVal() != 0;
}

// Fills the combo with the options of the property; false when the set lacks it.
bool FillRates(qwl::ComboBox& combo, const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  const std::shared_ptr<corvel::IProperty> property = set ? set->GetItemById(id) : nullptr;
  if (!property) return false;
  if (const corvel::IOptionSet* options = property->GetOptions()) {
    for (unsigned i = 0; i < options->GetCount(); ++i) {
      const corvel::IOption* option = options->GetAt(i);
      pellard::Variant value = option->GetValue();
      pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, value, 0);
      const int index = combo.AddString(option->GetText(pellard::LCID_EN_US));
      combo.SetItemData(index, static_cast<std::uintptr_t>(value.lVal()));
    }
  }
  return true;
}

void SelectRate(qwl::ComboBox& combo, const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  if (const std::optional<std::int64_t> rate = NumberOf(set, id)) SelectComboItemByData(combo, static_cast<int>(*rate));
}

// The primary receiver talks for the scope: the loading receiver waits meanwhile, and gets the
// line back however the scope is left.
class PrimaryTurn {
 public:
  explicit PrimaryTurn(const tessanlib::UpdateFirmwareWizardData& data)
      : m_primary(data.pReceiver), m_loading(data.pLoadingReceiver) {
    if (m_loading) m_loading->Suspend();
    m_primary->Resume();
  }
  ~PrimaryTurn() {
    try {
      m_primary->Suspend();
      if (m_loading) m_loading->Resume();
    } catch (const pellard::CStdException&) {
    }
  }
  PrimaryTurn(const PrimaryTurn&) = delete;
  PrimaryTurn& operator=(const PrimaryTurn&) = delete;

 private:
  std::shared_ptr<corvel::IReceiver> m_primary;
  std::shared_ptr<corvel::IReceiver> m_loading;
};

const quilmet::CContextHelpRegistar kUpdateFirmwareSelectSettingsPPHelp(typeid(CUpdateFirmware_SelectSettingsPP));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUpdateFirmware_SelectSettingsPP, quilmet::CResizablePropertyPage)
m.Control(qwl::CBN_SELCHANGE, IDC_FW_PRIMARY_RATE, &CUpdateFirmware_SelectSettingsPP::OnPrimaryBaudRateChanged);
m.Control(qwl::BN_CLICKED, IDC_FW_PRIMARY_RTSCTS, &CUpdateFirmware_SelectSettingsPP::OnPrimaryRtsCtsClicked);
m.Control(qwl::BN_CLICKED, IDC_FW_PRIMARY_MORE, &CUpdateFirmware_SelectSettingsPP::OnPrimaryMore);
m.Control(qwl::CBN_SELCHANGE, IDC_FW_SECONDARY_RATE, &CUpdateFirmware_SelectSettingsPP::OnSecondaryBaudRateChanged);
m.Control(qwl::BN_CLICKED, IDC_FW_SECONDARY_RTSCTS, &CUpdateFirmware_SelectSettingsPP::OnSecondaryRtsCtsClicked);
m.Control(qwl::BN_CLICKED, IDC_FW_SECONDARY_MORE, &CUpdateFirmware_SelectSettingsPP::OnSecondaryMore);
QWL_END_MESSAGE_MAP()

CUpdateFirmware_SelectSettingsPP::CUpdateFirmware_SelectSettingsPP(tessanlib::UpdateFirmwareWizardData* data)
    : quilmet::CResizablePropertyPage(FirmwareTemplate(IDD_FW_SELECT_SETTINGS)), m_pData(data) {
  for (int id : {IDC_FW_PACKET_GROUP, IDC_FW_PACKET_SIZE, IDC_FW_PRIMARY_GROUP, IDC_FW_PRIMARY_RATE,
                 IDC_FW_PRIMARY_RTSCTS, IDC_FW_SECONDARY_GROUP, IDC_FW_SECONDARY_RATE, IDC_FW_SECONDARY_RTSCTS}) {
    AddControl(id, 0, 0, 1.0, 0);
  }
  for (int id : {IDC_FW_PRIMARY_MORE, IDC_FW_SECONDARY_MORE}) AddControl(id, 1.0, 0, 0, 0);
}

void CUpdateFirmware_SelectSettingsPP::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FW_PRIMARY_GROUP, m_grpPrimary);
  qwl::DDX_Control(pDX, IDC_FW_PRIMARY_RATE, m_cbPrimaryBaudRate);
  qwl::DDX_Control(pDX, IDC_FW_PRIMARY_RTSCTS, m_chkPrimaryRtsCts);
  qwl::DDX_Control(pDX, IDC_FW_PRIMARY_MORE, m_btnPrimaryMore);
  qwl::DDX_Control(pDX, IDC_FW_SECONDARY_GROUP, m_grpSecondary);
  qwl::DDX_Control(pDX, IDC_FW_SECONDARY_RATE, m_cbSecondaryBaudRate);
  qwl::DDX_Control(pDX, IDC_FW_SECONDARY_RTSCTS, m_chkSecondaryRtsCts);
  qwl::DDX_Control(pDX, IDC_FW_SECONDARY_MORE, m_btnSecondaryMore);
  qwl::DDX_Control(pDX, IDC_FW_PACKET_SIZE, m_cbPacketSize);
  qwl::DDX_Text(pDX, IDC_FW_PACKET_SIZE, m_nPacketSize);
  qwl::DDV_MinMaxUInt(pDX, m_nPacketSize, 1, m_nMaxPacketSize);
}

qwl::BOOL CUpdateFirmware_SelectSettingsPP::OnInitDialog() {
  quilmet::CResizablePropertyPage::OnInitDialog();
  m_bPrimaryChanged = false;
  m_bSecondaryChanged = false;
  return qwl::TRUE;
}

qwl::BOOL CUpdateFirmware_SelectSettingsPP::OnSetActive() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  m_nMaxPacketSize = 2048;
  if (d.eFormat == Native) return qwl::FALSE;
  if (d.IsSerialUpdateFormat()) {
    m_cbPacketSize.EnableWindow(qwl::FALSE);
  } else {
    m_cbPacketSize.EnableWindow(qwl::TRUE);
    try {
      corvel::CZqvReceiverMate mate(d.pLoadingReceiver, 0, kUpdateFirmwareSelectSettingsPPMateFactor);
      m_nMaxPacketSize = static_cast<std::uint32_t>(std::max(0, mate.PrintDtpMaxbs()));
    } catch (const pellard::CStdException&) {
      m_nMaxPacketSize = 2048;  // the receiver does not say: the block every receiver takes
    }
  }
  GetParentSheet()->SetWizardButtons(qwl::PSWIZB_BACK | qwl::PSWIZB_NEXT);
  m_nPacketSize = d.nPacketSize;
  m_cbPacketSize.ResetContent();
  for (std::uint32_t size = kSmallestPacket; size <= m_nMaxPacketSize; size *= 2) {
    m_cbPacketSize.AddString(pellard::ustring::format(L"%u", size));
  }

  bool primaryRate = false;
  bool primaryFlow = false;
  m_cbPrimaryBaudRate.ResetContent();
  if (d.pPortSettings) {
    primaryRate = FillRates(m_cbPrimaryBaudRate, d.pPortSettings, L"BaudRate");
    primaryFlow = UpdateFirmwareSelectSettingsPPValueOf(d.pPortSettings, L"fRtsControl") || UpdateFirmwareSelectSettingsPPValueOf(d.pPortSettings, L"fOutxCtsFlow");
    ShowPrimarySettings();
  }
  bool secondaryRate = false;
  bool secondaryFlow = false;
  m_cbSecondaryBaudRate.ResetContent();
  if (d.pDevicePortSettings) {
    secondaryRate = FillRates(m_cbSecondaryBaudRate, d.pDevicePortSettings, L"rate");
    secondaryFlow = UpdateFirmwareSelectSettingsPPValueOf(d.pDevicePortSettings, L"rtscts").has_value();
    ShowSecondarySettings();
  }

  const int primaryShow =
      d.ePortType == corvel::IPortAddr::Serial && d.pPortSettings ? qwl::SW_SHOW : qwl::SW_HIDE;
  for (qwl::Window* w : std::initializer_list<qwl::Window*>{&m_grpPrimary, &m_btnPrimaryMore, &m_cbPrimaryBaudRate,
                                                            &m_chkPrimaryRtsCts}) {
    w->ShowWindow(primaryShow);
  }
  m_cbPrimaryBaudRate.EnableWindow(primaryRate);
  m_chkPrimaryRtsCts.EnableWindow(primaryFlow);
  const int secondaryShow =
      d.pReceiver && UpdateFirmwareSelectSettingsPPIsSerialPort(d.eReceiverPort) && d.pDevicePortSettings ? qwl::SW_SHOW : qwl::SW_HIDE;
  for (qwl::Window* w : std::initializer_list<qwl::Window*>{&m_grpSecondary, &m_btnSecondaryMore,
                                                            &m_cbSecondaryBaudRate, &m_chkSecondaryRtsCts}) {
    w->ShowWindow(secondaryShow);
  }
  m_cbSecondaryBaudRate.EnableWindow(secondaryRate);
  m_chkSecondaryRtsCts.EnableWindow(secondaryFlow);
  UpdateData(qwl::FALSE);
  return quilmet::CResizablePropertyPage::OnSetActive();
}

void CUpdateFirmware_SelectSettingsPP::ShowPrimarySettings() {
  const auto& set = m_pData->pPortSettings;
  SelectRate(m_cbPrimaryBaudRate, set, L"BaudRate");
  const std::optional<std::int64_t> rts = NumberOf(set, L"fRtsControl");
  const std::optional<bool> cts = FlagOf(set, L"fOutxCtsFlow");
  int check = qwl::BST_INDETERMINATE;
  if (rts && cts) {
    if (*rts == kRtsHandshake && *cts) check = qwl::BST_CHECKED;
    if (*rts == 0 && !*cts) check = qwl::BST_UNCHECKED;
  }
  m_chkPrimaryRtsCts.SetCheck(check);
}

void CUpdateFirmware_SelectSettingsPP::ShowSecondarySettings() {
  const auto& set = m_pData->pDevicePortSettings;
  SelectRate(m_cbSecondaryBaudRate, set, L"rate");
  m_chkSecondaryRtsCts.SetCheck(FlagOf(set, L"rtscts").value_or(false) ? qwl::BST_CHECKED : qwl::BST_UNCHECKED);
}

void CUpdateFirmware_SelectSettingsPP::OnPrimaryBaudRateChanged() {
  if (m_pData->pPortSettings) {
    m_pData->pPortSettings->SetValueById(
        L"BaudRate", pellard::Variant::Int(GetComboSelectedItemData(m_cbPrimaryBaudRate, kDefaultRate)));
  }
  m_bPrimaryChanged = true;
}

void CUpdateFirmware_SelectSettingsPP::OnPrimaryRtsCtsClicked() {
  if (m_chkPrimaryRtsCts.GetCheck() == qwl::BST_INDETERMINATE) m_chkPrimaryRtsCts.SetCheck(qwl::BST_UNCHECKED);
  const bool checked = m_chkPrimaryRtsCts.GetCheck() == qwl::BST_CHECKED;
  if (m_pData->pPortSettings) {
    m_pData->pPortSettings->SetValueById(L"fRtsControl", pellard::Variant::Int(checked ? kRtsHandshake : 0));
    m_pData->pPortSettings->SetValueById(L"fOutxCtsFlow", pellard::Variant(checked));
  }
  m_bPrimaryChanged = true;
}

void CUpdateFirmware_SelectSettingsPP::OnPrimaryMore() {
  if (!m_pData->pPortSettings) return;
  try {
    if (run_PropertiesDlg(this, m_pData->pPortSettings, g_TessanLibApp.XLoadString(IDS_FW_PORT_SETTINGS)) ==
        qwl::IDOK) {
      ShowPrimarySettings();
      m_bPrimaryChanged = true;
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareSelectSettingsPPSource, __LINE__);
  }
}

void CUpdateFirmware_SelectSettingsPP::OnSecondaryBaudRateChanged() {
  if (m_pData->pDevicePortSettings) {
    m_pData->pDevicePortSettings->SetValueById(
        L"rate", pellard::Variant::Int(GetComboSelectedItemData(m_cbSecondaryBaudRate, kDefaultRate)));
  }
  m_bSecondaryChanged = true;
}

void CUpdateFirmware_SelectSettingsPP::OnSecondaryRtsCtsClicked() {
  if (m_pData->pDevicePortSettings) {
    m_pData->pDevicePortSettings->SetValueById(
        L"rtscts", pellard::Variant(m_chkSecondaryRtsCts.GetCheck() == qwl::BST_CHECKED));
  }
  m_bSecondaryChanged = true;
}

void CUpdateFirmware_SelectSettingsPP::OnSecondaryMore() {
  if (!m_pData->pDevicePortSettings) return;
  try {
    if (run_PropertiesDlg(this, m_pData->pDevicePortSettings,
                          g_TessanLibApp.XLoadString(IDS_FW_PORT_SETTINGS)) == qwl::IDOK) {
      ShowSecondarySettings();
      m_bSecondaryChanged = true;
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareSelectSettingsPPSource, __LINE__);
  }
}

qwl::LRESULT CUpdateFirmware_SelectSettingsPP::OnWizardNext() {
  if (!UpdateData(qwl::TRUE)) return -1;
  m_pData->nPacketSize = m_nPacketSize;
  try {
    if (m_bPrimaryChanged) {
      ApplyPrimary();
      m_bPrimaryChanged = false;
    }
    // Applied again on each later Next: the receivers may have been reset meanwhile.
    if (m_bSecondaryChanged) ApplySecondary();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareSelectSettingsPPSource, __LINE__);
    return -1;
  }
  return quilmet::CResizablePropertyPage::OnWizardNext();
}

void CUpdateFirmware_SelectSettingsPP::Reconnect(corvel::CZqvReceiverMate& mate) {
  mate.ConnectPorts(corvel::zqv::CUR_TERM, m_pData->eReceiverPort, kEchoOff, nullptr);
}

void CUpdateFirmware_SelectSettingsPP::ApplyPrimary() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  if (d.eReceiverPort == corvel::zqv::DEV_NULL) {
    if (d.pLoadingReceiver && UpdateFirmwareSelectSettingsPPIsSerialPort(d.eDeviceConnectionPort)) {
      corvel::CZqvReceiverMate mate(d.pLoadingReceiver, 0, kUpdateFirmwareSelectSettingsPPMateFactor);
      mate.ApplySerialSettings(corvel::zqv::CUR_TERM, d.pPortSettings);
    }
    d.pPort->SetSettings(d.pPortSettings);
    return;
  }
  if (!d.pReceiver) return;
  if (!UpdateFirmwareSelectSettingsPPIsSerialPort(d.eReceiverConnectionPort)) {
    d.pPort->SetSettings(d.pPortSettings);
    return;
  }
  PrimaryTurn turn(d);
  corvel::CZqvReceiverMate mate(d.pReceiver, 0, kUpdateFirmwareSelectSettingsPPMateFactor);
  mate.SendRaw(kEchoOff);
  mate.ApplySerialSettings(corvel::zqv::CUR_TERM, d.pPortSettings);
  d.pPort->SetSettings(d.pPortSettings);
  // A receiver that does not answer at the new rate still gets its pass-through back.
  mate.Ping(kPingTimeoutMs, true, kPings);
  Reconnect(mate);
}

void CUpdateFirmware_SelectSettingsPP::ApplySecondary() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  if (d.pLoadingReceiver) {
    corvel::CZqvReceiverMate mate(d.pLoadingReceiver, 0, kUpdateFirmwareSelectSettingsPPMateFactor);
    mate.ApplyPortProperties(corvel::zqv::CUR_TERM, d.pDevicePortSettings);
  }
  if (!d.pReceiver) return;
  PrimaryTurn turn(d);
  corvel::CZqvReceiverMate mate(d.pReceiver, 0, kUpdateFirmwareSelectSettingsPPMateFactor);
  mate.SendRaw(kEchoOff);
  mate.ApplyPortProperties(corvel::zqv::DEV_NULL, d.pDevicePortSettings);
  Reconnect(mate);
}
