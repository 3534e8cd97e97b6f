#include "tessanlib/AdvancedConnectionSettingsDlg.h"

#include <qwl/screen.h>

#include "tessanlib/SetupResources.h"

namespace {
using namespace tessanlib;

constexpr unsigned kDefaultTimeoutMs = 1000;
constexpr unsigned kMinTimeoutMs = 10;
constexpr unsigned kMaxTimeoutMs = 1000;
constexpr int kAdvancedConnectionSettingsDlgUnset = 2;

qwl::UINT AdvancedConnectionSettingsDlgTemplate(qwl::UINT id) {
  EnsureSetupResources();
  return id;
}

int StateOf(const std::optional<bool>& value) {
  return value ? (*value ? 1 : 0) : kAdvancedConnectionSettingsDlgUnset;
}

std::optional<bool> AdvancedConnectionSettingsDlgValueOf(int state) {
  if (state == kAdvancedConnectionSettingsDlgUnset) return std::nullopt;
  return state != 0;
}

const quilmet::CContextHelpRegistar kAdvancedConnectionSettingsDlgHelp(typeid(CAdvancedConnectionSettingsDlg));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CAdvancedConnectionSettingsDlg, quilmet::CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_PARSER_TIMEOUT_SET, &CAdvancedConnectionSettingsDlg::OnTimeoutSet);
QWL_END_MESSAGE_MAP()

CAdvancedConnectionSettingsDlg::CAdvancedConnectionSettingsDlg(qwl::Window* parent,
                                                               corvel::IReceiver::INIT_PARAMETERS* parameters)
    : CResizableDialog(AdvancedConnectionSettingsDlgTemplate(IDD_ADVANCED_CONNECTION), IDD_ADVANCED_CONNECTION_WIDE, parent),
      m_pParameters(parameters) {
  m_dwFlags = 4;
  AddSetupLayout(*this, IDD_ADVANCED_CONNECTION, pellard::IsWideScreen());
}

qwl::BOOL CAdvancedConnectionSettingsDlg::OnInitDialog() {
  const corvel::IReceiver::INIT_PARAMETERS& p = *m_pParameters;
  m_nTimeoutSet = p.ParserOutputTimeout ? 1 : 0;
  m_nTimeout = p.ParserOutputTimeout.value_or(kDefaultTimeoutMs);
  m_nResetOnException = StateOf(p.ResetOnException);
  m_nTcpNoDelay = StateOf(p.TCPNoDelayMode);
  m_nMaxBaudRate = p.UseMaxBaudRate ? 1 : 0;
  m_nRtsCts = p.UseRtsCts ? 1 : 0;
  CResizableDialog::OnInitDialog();
  ShowDlgItem(IDC_PARSER_TIMEOUT, m_nTimeoutSet != 0);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CAdvancedConnectionSettingsDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_PARSER_TIMEOUT, m_edTimeout);
  qwl::DDX_Check(pDX, IDC_PARSER_TIMEOUT_SET, m_nTimeoutSet);
  // A time-out that is not used is neither read nor checked.
  if (!pDX->m_bSaveAndValidate || m_nTimeoutSet) {
    qwl::DDX_Text(pDX, IDC_PARSER_TIMEOUT, m_nTimeout);
    if (m_nTimeoutSet) qwl::DDV_MinMaxUInt(pDX, m_nTimeout, kMinTimeoutMs, kMaxTimeoutMs);
  }
  qwl::DDX_Check(pDX, IDC_RESET_ON_EXCEPTION, m_nResetOnException);
  qwl::DDX_Check(pDX, IDC_TCP_NO_DELAY, m_nTcpNoDelay);
  qwl::DDX_Check(pDX, IDC_MAX_BAUD_RATE, m_nMaxBaudRate);
  qwl::DDX_Check(pDX, IDC_RTS_CTS, m_nRtsCts);
}

void CAdvancedConnectionSettingsDlg::OnTimeoutSet() {
  ShowDlgItem(IDC_PARSER_TIMEOUT, IsDlgButtonChecked(IDC_PARSER_TIMEOUT_SET) != 0);
}

void CAdvancedConnectionSettingsDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  corvel::IReceiver::INIT_PARAMETERS& p = *m_pParameters;
  p.ParserOutputTimeout = m_nTimeoutSet ? std::optional<std::uint32_t>(m_nTimeout) : std::nullopt;
  p.ResetOnException = AdvancedConnectionSettingsDlgValueOf(m_nResetOnException);
  p.TCPNoDelayMode = AdvancedConnectionSettingsDlgValueOf(m_nTcpNoDelay);
  p.UseMaxBaudRate = m_nMaxBaudRate != 0;
  p.UseRtsCts = m_nRtsCts != 0;
  EndDialog(qwl::IDOK);
}
