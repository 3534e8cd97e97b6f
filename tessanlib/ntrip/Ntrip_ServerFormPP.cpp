#include "tessanlib/ntrip/Ntrip_ServerFormPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include "pellard/translator.h"
#include "tessanlib/network/IPv4Dlg.h"
#include "tessanlib/network/UserCredentialsDlg.h"
#include "tessanlib/ntrip/NtripFollowers.h"
#include "tessanlib/ntrip/NtripServerResources.h"
#include "tessanlib/ntrip/Ntrip_Server_AdvancedDlg.h"
#include "tessanlib/ntrip/Ntrip_Server_OutputDlg.h"
#include "tessanlib/ntrip/StreamFormat.h"
#include "tessanlib/ports/PortCombos.h"

namespace {

using namespace tessanlib::ntrip;
using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;

// Every control but "Enable": usable only while the server is enabled.
constexpr int kNtripServerFormPPFollowers[] = {
    IDC_NTRIP_SRV_CASTER_LABEL, IDC_NTRIP_SRV_CASTER,   IDC_NTRIP_SRV_CASTER_EDIT,  IDC_NTRIP_SRV_MOUNTPT_LABEL,
    IDC_NTRIP_SRV_MOUNTPT,      IDC_NTRIP_SRV_USER,     IDC_NTRIP_SRV_PROXY,        IDC_NTRIP_SRV_ADVANCED,
    IDC_NTRIP_SRV_PROTOCOL_LABEL, IDC_NTRIP_SRV_PROTOCOL, IDC_NTRIP_SRV_OUTPUT_LABEL, IDC_NTRIP_SRV_OUTPUT,
    IDC_NTRIP_SRV_OUTPUT_EDIT,  IDC_NTRIP_SRV_STATE_LABEL, IDC_NTRIP_SRV_STATE,     IDC_NTRIP_SRV_ERROR_LABEL,
    IDC_NTRIP_SRV_ERROR};

pellard::ustring NtripServerFormPPXlate(std::wstring_view text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

}  // namespace

const int CNtrip_ServerFormPP::kEnableId = IDC_NTRIP_SRV_ENABLE;

QWL_BEGIN_MESSAGE_MAP(CNtrip_ServerFormPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_NTRIP_SRV_ENABLE, &CNtrip_ServerFormPP::OnEnable);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_SRV_CASTER_EDIT, &CNtrip_ServerFormPP::OnCaster);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_SRV_USER, &CNtrip_ServerFormPP::OnUser);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_SRV_PROXY, &CNtrip_ServerFormPP::OnProxy);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_SRV_ADVANCED, &CNtrip_ServerFormPP::OnAdvanced);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_SRV_OUTPUT_EDIT, &CNtrip_ServerFormPP::OnOutput);
QWL_END_MESSAGE_MAP()

CNtrip_ServerFormPP::CNtrip_ServerFormPP(ReceiverPtr receiver, qwl::UINT templateId, qwl::UINT wideTemplateId,
                                         const corvel::mate::NTRIP_SERVER_ROWS& rows, corvel::mate::ParamArg arg,
                                         std::vector<zqv::MSG>* messages, SOURCE source)
    : CTessanPropertyPage((EnsureNtripServerResources(), std::move(receiver)), templateId, wideTemplateId),
      m_rows(rows),
      m_arg(arg),
      m_source(source),
      m_pMessages(messages) {
  AddControl(IDC_NTRIP_SRV_ENABLE, 0, 0, 1, 0);
  if (pellard::IsWideScreen()) {
    for (const int id : {IDC_NTRIP_SRV_CASTER_LABEL, IDC_NTRIP_SRV_CASTER}) AddControl(id, 0, 0, 0.5, 0);
    AddControl(IDC_NTRIP_SRV_CASTER_EDIT, 0.5, 0, 0, 0);
    for (const int id : {IDC_NTRIP_SRV_MOUNTPT_LABEL, IDC_NTRIP_SRV_MOUNTPT}) AddControl(id, 0.5, 0, 0.5, 0);
  } else {
    for (const int id : {IDC_NTRIP_SRV_CASTER_LABEL, IDC_NTRIP_SRV_CASTER, IDC_NTRIP_SRV_MOUNTPT_LABEL,
                         IDC_NTRIP_SRV_MOUNTPT}) {
      AddControl(id, 0, 0, 1, 0);
    }
    AddControl(IDC_NTRIP_SRV_CASTER_EDIT, 1, 0, 0, 0);
  }
  AddControl(IDC_NTRIP_SRV_USER, 0, 0, 0.33, 0);
  AddControl(IDC_NTRIP_SRV_PROXY, 0.33, 0, 0.33, 0);
  AddControl(IDC_NTRIP_SRV_ADVANCED, 0.66, 0, 0.34, 0);
  for (const int id : {IDC_NTRIP_SRV_PROTOCOL_LABEL, IDC_NTRIP_SRV_OUTPUT_LABEL, IDC_NTRIP_SRV_STATE_LABEL,
                       IDC_NTRIP_SRV_ERROR_LABEL}) {
    AddControl(id, 0, 0, 0.1, 0);
  }
  for (const int id : {IDC_NTRIP_SRV_PROTOCOL, IDC_NTRIP_SRV_OUTPUT, IDC_NTRIP_SRV_STATE, IDC_NTRIP_SRV_ERROR}) {
    AddControl(id, 0.1, 0, 0.9, 0);
  }
  AddControl(IDC_NTRIP_SRV_OUTPUT_EDIT, 1, 0, 0, 0);
}

void CNtrip_ServerFormPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NTRIP_SRV_MOUNTPT, m_editMountpoint);
  qwl::DDX_Control(pDX, IDC_NTRIP_SRV_PROTOCOL, m_comboProtocol);
  qwl::DDX_Text(pDX, IDC_NTRIP_SRV_MOUNTPT, m_strMountpoint);
  qwl::DDV_MaxChars(pDX, m_strMountpoint, kMaxMountpointChars);
}

qwl::BOOL CNtrip_ServerFormPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_bActivated = false;
  return qwl::TRUE;
}

qwl::BOOL CNtrip_ServerFormPP::OnSetActive() {
  BeforeActivation();
  if (!m_bActivated) {
    m_bActivated = true;
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      Load(mate);
      UpdateData(qwl::FALSE);
      ShowOutput();
    } catch (const pellard::CStdException& e) {
      m_bLoadFailed = true;
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_source.name, m_source.readLine);
      EndWindow(qwl::IDCANCEL);
    }
  }
  ApplyEnabling();
  return CTessanPropertyPage::OnSetActive();
}

void CNtrip_ServerFormPP::ReadServer(CZqvReceiverMate& mate) {
  m_strCasterAddress = mate.Get<pellard::ustring>(m_rows.addr, m_arg);
  m_nCasterPort = mate.Get<std::uint16_t>(m_rows.port, m_arg);
  ShowCaster();
  m_strMountpoint = mate.Get<pellard::ustring>(m_rows.mountpoint, m_arg);
  m_strDescription = mate.Get<pellard::ustring>(m_rows.description, m_arg);
  m_strUser = mate.Get<pellard::ustring>(m_rows.user, m_arg);
  m_strPassword = mate.Get<pellard::ustring>(m_rows.password, m_arg);
  m_strProxyAddress = mate.Get<pellard::ustring>(m_rows.proxyAddr, m_arg);
  m_nProxyPort = mate.Get<std::uint16_t>(m_rows.proxyPort, m_arg);
  m_eProtocol = mate.Get<zqv::CNtripProtocolWrapper>(m_rows.protocol, m_arg).Get();
  tessanlib::ports::FillWrapperCombo<zqv::CNtripProtocolWrapper>(m_comboProtocol, m_eProtocol);
}

void CNtrip_ServerFormPP::ReadMessageSets(CZqvReceiverMate& mate) {
  m_MessageSets = std::make_unique<CPredefinedMessageSets>(CPredefinedMessageSets::Instance()->GetApplicableSets(mate));
}

void CNtrip_ServerFormPP::ApplyEnabling() {
  tessanlib::ntrip::EnableFollowers(*this, kNtripServerFormPPFollowers, EnableChecked());
}

void CNtrip_ServerFormPP::OnEnable() {
  EnableClicked(EnableChecked());
  ApplyEnabling();
}

void CNtrip_ServerFormPP::ShowCaster() {
  SetDlgItemText(IDC_NTRIP_SRV_CASTER, pellard::ustring::format(L"%ls : %u", m_strCasterAddress.c_str(),
                                                                 static_cast<unsigned>(m_nCasterPort)));
}

void CNtrip_ServerFormPP::ShowOutput() {
  pellard::ustring text;
  GetStreamFormatDescription(*m_pMessages, text);
  // An empty list describes as ";": the field stays empty.
  SetDlgItemText(IDC_NTRIP_SRV_OUTPUT, text.size() > 1 ? text : pellard::ustring());
}

void CNtrip_ServerFormPP::OnCaster() {
  CIPv4Dlg dialog(this, NtripServerFormPPXlate(L"Caster"), m_strCasterAddress, m_nCasterPort);
  if (dialog.DoModal() == qwl::IDOK) ShowCaster();
}

void CNtrip_ServerFormPP::OnUser() {
  CUserCredentialsDlg dialog(this, m_strUser, kMaxCredentialChars, m_strPassword, kMaxCredentialChars);
  dialog.DoModal();
}

void CNtrip_ServerFormPP::OnProxy() {
  CIPv4Dlg dialog(this, NtripServerFormPPXlate(L"Proxy Server"), m_strProxyAddress, m_nProxyPort);
  dialog.DoModal();
}

void CNtrip_ServerFormPP::OnOutput() {
  const CPredefinedMessageSets none{std::vector<CPredefinedMessageSets::MessageSet>{}};
  CNtrip_Server_OutputDlg dialog(m_pReceiver, this, m_pMessages, m_MessageSets ? m_MessageSets.get() : &none);
  if (dialog.DoModal() == qwl::IDOK) ShowOutput();
}

void CNtrip_ServerFormPP::RunAdvanced(zqv::EDev* port, const std::vector<zqv::EDev>& ports) {
  CNtrip_Server_AdvancedDlg dialog(this, port, &m_strDescription, &ports);
  dialog.DoModal();
}

void CNtrip_ServerFormPP::OnOK() {
  if (m_bActivated && !m_bLoadFailed) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      mate.Set(m_rows.addr, m_arg, m_strCasterAddress);
      mate.Set(m_rows.port, m_arg, m_nCasterPort);
      mate.Set(m_rows.mountpoint, m_arg, m_strMountpoint);
      mate.Set(m_rows.description, m_arg, m_strDescription);
      mate.Set(m_rows.user, m_arg, m_strUser);
      mate.Set(m_rows.password, m_arg, m_strPassword);
      mate.Set(m_rows.proxyAddr, m_arg, m_strProxyAddress);
      mate.Set(m_rows.proxyPort, m_arg, m_nProxyPort);
      mate.Set(m_rows.protocol, m_arg,
               tessanlib::ports::WrapperFromCombo<zqv::CNtripProtocolWrapper>(m_comboProtocol, zqv::NtripProtocol::NTRIP1));
      WriteRest(mate);
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_source.name, m_source.writeLine);
      m_bWriteFailed = true;
      EndWindow(qwl::IDCANCEL);
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}

void CNtrip_ServerFormPP::UseCaptionAsTitle() {
  m_psp.title = GetCaption();
  m_psp.dwFlags |= qwl::PSP_USETITLE;
}

qwl::BOOL CNtrip_ServerFormPP::OnApply() {
  m_bWriteFailed = false;
  CTessanPropertyPage::OnApply();
  return m_bWriteFailed ? qwl::FALSE : qwl::TRUE;
}
