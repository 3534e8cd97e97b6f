#include "tessanlib/ports/ReceiverPortEchoDupPP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/PortCombos.h"
#include "tessanlib/ports/PortsResources.h"

using namespace tessanlib::ports;
using corvel::CZqvReceiverMate;
using corvel::zqv::EDev;

namespace {
const quilmet::CContextHelpRegistar kReceiverPortEchoDupPPHelp(typeid(CReceiverPortEchoDupPP));
constexpr wchar_t kReceiverPortEchoDupPPSource[] = L"ReceiverPortEchoDupPP";
constexpr int kReceiverPortEchoDupPPLineRead = 120;
constexpr int kReceiverPortEchoDupPPLineWrite = 166;
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverPortEchoDupPP, CReceiverPortBasePP)
m.Control(qwl::CBN_SELCHANGE, IDC_ECHO, &CReceiverPortEchoDupPP::UpdateControls);
m.Control(qwl::BN_CLICKED, IDC_ECHO_WRAP, &CReceiverPortEchoDupPP::UpdateControls);
QWL_END_MESSAGE_MAP()

CReceiverPortEchoDupPP::CReceiverPortEchoDupPP(ReceiverPtr receiver, EDev port, bool readOnly)
    : CReceiverPortBasePP((EnsurePortsResources(), std::move(receiver)), port, readOnly, IDD_PORT_ECHODUP) {
  for (const qwl::UINT id : {IDC_ECHO_GROUP, IDC_DUP_GROUP, IDC_ECHO_WRAP}) AddControl(int(id), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_ECHO_LABEL, IDC_ECHO_BUFFER_LABEL, IDC_ECHO_OFF_LABEL, IDC_DUP_LABEL}) {
    AddControl(int(id), 0, 0, 0.1, 0);
  }
  for (const qwl::UINT id : {IDC_ECHO, IDC_ECHO_BUFFER, IDC_ECHO_OFF, IDC_DUP}) AddControl(int(id), 0.1, 0, 0.9, 0);
}

qwl::BOOL CReceiverPortEchoDupPP::OnInitDialog() {
  CReceiverPortBasePP::OnInitDialog();
  m_activated = false;
  return qwl::TRUE;
}

void CReceiverPortEchoDupPP::DoDataExchange(qwl::DataExchange* pDX) {
  CReceiverPortBasePP::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_ECHO), m_cbEcho);
  qwl::DDX_Control(pDX, int(IDC_DUP), m_cbDup);
  qwl::DDX_Control(pDX, int(IDC_ECHO_OFF), m_edEchoOff);
  qwl::DDX_Check(pDX, int(IDC_ECHO_WRAP), m_wrapCheck);
  qwl::DDX_Text(pDX, int(IDC_ECHO_BUFFER), m_bufferValue);
  qwl::DDV_MinMaxByte(pDX, m_bufferValue, 0, kLargestBuffer);
  qwl::DDX_Text(pDX, int(IDC_ECHO_OFF), m_echoOffValue);
  qwl::DDV_MaxChars(pDX, m_echoOffValue, kLongestEchoOff);
}

qwl::BOOL CReceiverPortEchoDupPP::OnSetActive() {
  if (!m_activated) {
    // Set first: a read that failed is not tried again.
    m_activated = true;
    std::vector<EDev> targets;
    if (!ReadWith(kReceiverPortEchoDupPPSource, kReceiverPortEchoDupPPLineRead, [&](CZqvReceiverMate& mate) {
          m_echo = mate.GetPortEcho(m_port);
          m_dup = mate.GetPortDup(m_port);
          m_wrap = mate.GetPortEchoWrap(m_port);
          m_buffer = static_cast<qwl::BYTE>(mate.GetPortWindowSize(m_port));
          m_echoOff = mate.GetPortEchoOff(m_port);
          mate.GetAllPorts(targets, false, false, true);
        })) {
      return qwl::TRUE;
    }
    m_read = true;
    m_wrapCheck = m_wrap ? 1 : 0;
    m_bufferValue = m_buffer;
    m_echoOffValue = m_echoOff;
    targets.insert(targets.begin(), {corvel::zqv::DEV_NULL, corvel::zqv::CUR_TERM});
    UpdateData(qwl::FALSE);
    FillPortCombo(m_cbEcho, targets.data(), targets.size(), m_echo);
    FillPortCombo(m_cbDup, targets.data(), targets.size(), m_dup);
    UpdateControls();
  }
  return CReceiverPortBasePP::OnSetActive();
}

void CReceiverPortEchoDupPP::UpdateControls() {
  const bool editable = !m_readOnly;
  const bool echoing = editable && GetPortFromCombo(m_cbEcho) != corvel::zqv::DEV_NULL;
  const bool wrapping = echoing && IsDlgButtonChecked(int(IDC_ECHO_WRAP)) != 0;
  EnableControls({IDC_ECHO, IDC_DUP}, editable);
  EnableControls({IDC_ECHO_WRAP, IDC_ECHO_OFF}, echoing);
  EnableControls({IDC_ECHO_BUFFER}, wrapping);
}

bool CReceiverPortEchoDupPP::CheckEchoOff() {
  if (m_echoOffValue == m_echoOff || m_echoOffValue.size() >= kShortestEchoOff) return true;
  const pellard::ustring text =
      pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_LENGTH_AT_LEAST).c_str(),
                               g_TessanLibApp.XLoadString(IDS_ECHO_OFF).c_str(), kShortestEchoOff);
  qwl::AfxMessageBox(text, pellard::MB_ICONERROR);
  m_edEchoOff.SetSel(0, -1);
  m_edEchoOff.SetFocus();
  return false;
}

qwl::BOOL CReceiverPortEchoDupPP::OnKillActive() {
  if (m_read && !m_readOnly) {
    if (!UpdateData(qwl::TRUE) || !CheckEchoOff()) return qwl::FALSE;
  }
  return CReceiverPortBasePP::OnKillActive();
}

void CReceiverPortEchoDupPP::OnOK() {
  if (m_readOnly || !m_read) {
    CReceiverPortBasePP::OnOK();
    return;
  }
  if (!UpdateData(qwl::TRUE) || !CheckEchoOff()) {
    KeepOpen();
    return;
  }
  const EDev echo = GetPortFromCombo(m_cbEcho);
  const EDev dup = GetPortFromCombo(m_cbDup);
  const bool wrap = m_wrapCheck != 0;
  if (OnNewMate(m_pReceiver, m_hWnd, kReceiverPortEchoDupPPSource, kReceiverPortEchoDupPPLineWrite, [&](CZqvReceiverMate& mate) {
        if (echo != m_echo) mate.SetPortEcho(m_port, echo);
        if (dup != m_dup) mate.SetPortDup(m_port, dup);
        if (wrap != m_wrap) mate.SetPortEchoWrap(m_port, wrap);
        if (m_bufferValue != m_buffer) mate.SetPortWindowSize(m_port, m_bufferValue);
        if (m_echoOffValue != m_echoOff) mate.SetPortEchoOff(m_port, m_echoOffValue);
      })) {
    CReceiverPortBasePP::OnOK();
  }
}
