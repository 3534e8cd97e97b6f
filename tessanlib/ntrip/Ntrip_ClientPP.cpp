#include "tessanlib/ntrip/Ntrip_ClientPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include "pellard/translator.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/network/IPv4Dlg.h"
#include "tessanlib/network/UserCredentialsDlg.h"
#include "tessanlib/ntrip/NtripFollowers.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/NtripStatePoll.h"
#include "tessanlib/ntrip/Ntrip_Client_AdvancedDlg.h"
#include "tessanlib/ntrip/Ntrip_Client_SelectMountpointDlg.h"
#include "tessanlib/ports/PortCombos.h"

namespace {

using namespace tessanlib::ntrip;
using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;
namespace P = corvel::mate::P;

constexpr wchar_t kNtripClientPPSource[] = L"Ntrip_ClientPP";
constexpr int kNtripClientPPReadLine = 156;
constexpr int kNtripClientPPWriteLine = 206;

const quilmet::CContextHelpRegistar kNtripClientPPHelp(typeid(CNtrip_ClientPP));

// Every control but "Enable": usable only while the client is enabled.
constexpr int kNtripClientPPFollowers[] = {
    IDC_NTRIP_CASTER_LABEL, IDC_NTRIP_CASTER,  IDC_NTRIP_CASTER_EDIT,  IDC_NTRIP_MOUNTPT_LABEL, IDC_NTRIP_MOUNTPT,
    IDC_NTRIP_MOUNTPT_PICK, IDC_NTRIP_USER,    IDC_NTRIP_PROXY,        IDC_NTRIP_ADVANCED,      IDC_NTRIP_PROTOCOL_LABEL,
    IDC_NTRIP_PROTOCOL,     IDC_NTRIP_IMODE_LABEL, IDC_NTRIP_IMODE,    IDC_NTRIP_STATE_LABEL,   IDC_NTRIP_STATE,
    IDC_NTRIP_ERROR_LABEL,  IDC_NTRIP_ERROR};

struct STATE_TEXT {
  const wchar_t* reply;
  const wchar_t* shown;
};
constexpr STATE_TEXT kStates[] = {{L"off", L"Ntrip is disabled"},
                                  {L"wait", L"Trying to connect"},
                                  {L"data", L"Getting corrections"},
                                  {L"sleep", L"Unable to connect"}};

pellard::ustring NtripClientPPXlate(std::wstring_view text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

// Drops the first item carrying the value.
void NtripClientPPRemoveItem(qwl::ComboBox& combo, int value) {
  for (int i = 0; i < combo.GetCount(); ++i) {
    if (static_cast<int>(combo.GetItemData(i)) == value) {
      combo.DeleteString(i);
      return;
    }
  }
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_ClientPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_NTRIP_ENABLE, &CNtrip_ClientPP::OnEnable);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_CASTER_EDIT, &CNtrip_ClientPP::OnCaster);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_MOUNTPT_PICK, &CNtrip_ClientPP::OnMountpoint);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_USER, &CNtrip_ClientPP::OnUser);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_PROXY, &CNtrip_ClientPP::OnProxy);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_ADVANCED, &CNtrip_ClientPP::OnAdvanced);
m.Message(WM_STATE, &CNtrip_ClientPP::OnState);
QWL_END_MESSAGE_MAP()

CNtrip_ClientPP::CNtrip_ClientPP(ReceiverPtr receiver, zqv::NtripMode::ENtripMode* mode, zqv::EDev* dataPort,
                                 zqv::IMode::EIMode* inputMode)
    : CTessanPropertyPage((EnsureNtripResources(), std::move(receiver)), IDD_NTRIP_CLIENT, IDD_NTRIP_CLIENT_WIDE),
      m_pMode(mode),
      m_pDataPort(dataPort),
      m_pInputMode(inputMode) {
  AddControl(IDC_NTRIP_ENABLE, 0, 0, 1, 0);
  if (pellard::IsWideScreen()) {
    for (const int id : {IDC_NTRIP_CASTER_LABEL, IDC_NTRIP_CASTER}) AddControl(id, 0, 0, 0.5, 0);
    AddControl(IDC_NTRIP_CASTER_EDIT, 0.5, 0, 0, 0);
    for (const int id : {IDC_NTRIP_MOUNTPT_LABEL, IDC_NTRIP_MOUNTPT}) AddControl(id, 0.5, 0, 0.5, 0);
  } else {
    for (const int id : {IDC_NTRIP_CASTER_LABEL, IDC_NTRIP_CASTER, IDC_NTRIP_MOUNTPT_LABEL, IDC_NTRIP_MOUNTPT}) {
      AddControl(id, 0, 0, 1, 0);
    }
    AddControl(IDC_NTRIP_CASTER_EDIT, 1, 0, 0, 0);
  }
  AddControl(IDC_NTRIP_MOUNTPT_PICK, 1, 0, 0, 0);
  AddControl(IDC_NTRIP_USER, 0, 0, 0.33, 0);
  AddControl(IDC_NTRIP_PROXY, 0.33, 0, 0.33, 0);
  AddControl(IDC_NTRIP_ADVANCED, 0.66, 0, 0.34, 0);
  for (const int id : {IDC_NTRIP_PROTOCOL_LABEL, IDC_NTRIP_IMODE_LABEL, IDC_NTRIP_STATE_LABEL, IDC_NTRIP_ERROR_LABEL}) {
    AddControl(id, 0, 0, 0.1, 0);
  }
  for (const int id : {IDC_NTRIP_PROTOCOL, IDC_NTRIP_IMODE, IDC_NTRIP_STATE, IDC_NTRIP_ERROR}) {
    AddControl(id, 0.1, 0, 0.9, 0);
  }
}

void CNtrip_ClientPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NTRIP_MOUNTPT, m_editMountpoint);
  qwl::DDX_Control(pDX, IDC_NTRIP_PROTOCOL, m_comboProtocol);
  qwl::DDX_Control(pDX, IDC_NTRIP_IMODE, m_comboInputMode);
  qwl::DDX_Text(pDX, IDC_NTRIP_MOUNTPT, m_strMountpoint);
  qwl::DDV_MaxChars(pDX, m_strMountpoint, kMaxMountpointChars);
}

qwl::BOOL CNtrip_ClientPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_bActivated = false;
  return qwl::TRUE;
}

pellard::ustring CNtrip_ClientPP::StateText(const pellard::ustring& reply) {
  for (const STATE_TEXT& s : kStates) {
    if (reply == s.reply) return NtripClientPPXlate(s.shown);
  }
  return reply;
}

void CNtrip_ClientPP::ShowCaster() {
  SetDlgItemText(IDC_NTRIP_CASTER, pellard::ustring::format(L"%ls : %u", m_strCasterAddress.c_str(),
                                                             static_cast<unsigned>(m_nCasterPort)));
}

void CNtrip_ClientPP::Load() {
  CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
  const bool poll = mate.Get<zqv::CNtripModeWrapper>(P::NtripMode).Get() == zqv::NtripMode::CLIENT;
  m_bInputModePort = mate.IsParameterPresent(L"dev/ntrip/a/imode");
  m_strCasterAddress = mate.Get<pellard::ustring>(P::NtripCasterAddr);
  m_nCasterPort = mate.Get<std::uint16_t>(P::NtripCasterPort);
  ShowCaster();
  m_strMountpoint = mate.Get<pellard::ustring>(P::NtripMountpoint);
  m_strUser = mate.Get<pellard::ustring>(P::NtripUser);
  m_strPassword = mate.Get<pellard::ustring>(P::NtripPassword);
  m_strProxyAddress = mate.Get<pellard::ustring>(P::NtripProxyAddr);
  m_nProxyPort = mate.Get<std::uint16_t>(P::NtripProxyPort);
  m_eProtocol = mate.Get<zqv::CNtripProtocolWrapper>(P::NtripProtocol).Get();
  tessanlib::ports::FillWrapperCombo<zqv::CNtripProtocolWrapper>(m_comboProtocol, m_eProtocol);
  FillInputModeCombo(m_comboInputMode, *m_pInputMode);
  if (*m_pInputMode != zqv::IMode::snp) NtripClientPPRemoveItem(m_comboInputMode, zqv::IMode::snp);
  if (!mate.IsParameterPresent(L"rover/mode/auto")) NtripClientPPRemoveItem(m_comboInputMode, zqv::IMode::automatic);
  if (!mate.IsParameterPresent(L"rover/mode/nct")) NtripClientPPRemoveItem(m_comboInputMode, zqv::IMode::nct);
  // A current mode the list lost leaves nothing selected (the list would move to a neighbour).
  if (!SelectComboItemByData(m_comboInputMode, *m_pInputMode)) m_comboInputMode.SetCurSel(-1);
  m_nNmeaPeriod = static_cast<int>(mate.Get<std::int64_t>(P::NtripNmea));
  m_bResetOnNewSession = mate.Get<bool>(P::NtripInit);
  if (poll) StartBackgroundTask();
}

qwl::BOOL CNtrip_ClientPP::OnSetActive() {
  CheckDlgButton(IDC_NTRIP_ENABLE, *m_pMode == zqv::NtripMode::CLIENT ? 1 : 0);
  if (!m_bActivated) {
    try {
      qwl::CWaitCursor wait;
      Load();
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNtripClientPPSource, kNtripClientPPReadLine);
      EndWindow(qwl::IDCANCEL);
    }
    UpdateData(qwl::FALSE);
    m_bActivated = true;
  }
  ApplyEnabling();
  return CTessanPropertyPage::OnSetActive();
}

void CNtrip_ClientPP::ApplyEnabling() {
  tessanlib::ntrip::EnableFollowers(*this, kNtripClientPPFollowers, IsDlgButtonChecked(IDC_NTRIP_ENABLE) != 0);
}

void CNtrip_ClientPP::OnEnable() {
  *m_pMode = IsDlgButtonChecked(IDC_NTRIP_ENABLE) != 0 ? zqv::NtripMode::CLIENT : zqv::NtripMode::OFF;
  ApplyEnabling();
}

void CNtrip_ClientPP::OnCaster() {
  CIPv4Dlg dialog(this, NtripClientPPXlate(L"Caster"), m_strCasterAddress, m_nCasterPort);
  if (dialog.DoModal() == qwl::IDOK) ShowCaster();
}

void CNtrip_ClientPP::OnProxy() {
  CIPv4Dlg dialog(this, NtripClientPPXlate(L"Proxy Server"), m_strProxyAddress, m_nProxyPort);
  dialog.DoModal();
}

void CNtrip_ClientPP::OnUser() {
  CUserCredentialsDlg dialog(this, m_strUser, kMaxCredentialChars, m_strPassword, kMaxCredentialChars);
  dialog.DoModal();
}

void CNtrip_ClientPP::OnAdvanced() {
  CNtrip_Client_AdvancedDlg dialog(this, m_pDataPort, &m_nNmeaPeriod, &m_bResetOnNewSession, m_bInputModePort);
  dialog.DoModal();
}

void CNtrip_ClientPP::OnMountpoint() {
  NTRIP_CASTER_CONNECTION connection;
  connection.address = m_strCasterAddress;
  connection.port = m_nCasterPort;
  connection.proxyAddress = m_strProxyAddress;
  connection.proxyPort = m_nProxyPort;
  pellard::ustring chosen;
  CNtrip_Client_SelectMountpointDlg dialog(m_pReceiver, this, connection, &chosen, m_pInputMode);
  if (dialog.DoModal() != qwl::IDOK) return;
  m_strMountpoint = chosen;
  SetDlgItemText(IDC_NTRIP_MOUNTPT, chosen);
  SelectComboItemByData(m_comboInputMode, *m_pInputMode);
}

qwl::DWORD CNtrip_ClientPP::BackgroundTask() {
  return PollNtripState(this, m_pReceiver, m_evStop, m_strLastState, m_strLastError,
                        [this](int code) { PostMessage(WM_STATE, static_cast<qwl::WPARAM>(code), 0); });
}

qwl::LRESULT CNtrip_ClientPP::OnState(qwl::WPARAM wParam, qwl::LPARAM) {
  pellard::CLocker lock(this);
  if (wParam == CODE_STATE) {
    SetDlgItemText(IDC_NTRIP_STATE, StateText(m_strLastState));
  } else if (wParam == CODE_ERROR) {
    SetDlgItemText(IDC_NTRIP_ERROR, m_strLastError);
  }
  return 0;
}

void CNtrip_ClientPP::OnOK() {
  if (m_bActivated) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      mate.Set(P::NtripCasterAddr, {}, m_strCasterAddress);
      mate.Set(P::NtripCasterPort, {}, m_nCasterPort);
      mate.Set(P::NtripMountpoint, {}, m_strMountpoint);
      mate.Set(P::NtripUser, {}, m_strUser);
      mate.Set(P::NtripPassword, {}, m_strPassword);
      mate.Set(P::NtripProxyAddr, {}, m_strProxyAddress);
      mate.Set(P::NtripProxyPort, {}, m_nProxyPort);
      mate.Set(P::NtripProtocol, {},
               tessanlib::ports::WrapperFromCombo<zqv::CNtripProtocolWrapper>(m_comboProtocol, zqv::NtripProtocol::NTRIP1));
      // A port whose input mode the list lacks keeps it: nothing selected is no choice.
      if (m_comboInputMode.GetCurSel() >= 0) *m_pInputMode = GetInputModeFromCombo(m_comboInputMode).Get();
      mate.Set(P::NtripNmea, {}, static_cast<std::int64_t>(m_nNmeaPeriod));
      mate.Set(P::NtripInit, {}, m_bResetOnNewSession);
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNtripClientPPSource, kNtripClientPPWriteLine);
      m_bWriteFailed = true;
      EndWindow(qwl::IDCANCEL);
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}

qwl::BOOL CNtrip_ClientPP::OnApply() {
  m_bWriteFailed = false;
  CTessanPropertyPage::OnApply();
  return m_bWriteFailed ? qwl::FALSE : qwl::TRUE;
}
