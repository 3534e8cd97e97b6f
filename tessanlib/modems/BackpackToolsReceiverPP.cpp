#include "tessanlib/modems/BackpackToolsReceiverPP.h"

#include <qwl/ddx.h>
#include <qwl/waitcursor.h>

#include <brackel/brackel.h>

#include <pellard/exception.h>
#include <pellard/winconst.h>

#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/BackpackResources.h"

namespace {

using namespace tessanlib::backpack;

const quilmet::CContextHelpRegistar kBackpackToolsReceiverPPHelp(typeid(CBackpackToolsReceiverPP));

constexpr wchar_t kBackpackToolsReceiverPPSource[] = L"BackpackToolsReceiverPP";
constexpr int kLineStatus = 107, kBackpackToolsReceiverPPLinePower = 154, kBackpackToolsReceiverPPLineReset = 171;

qwl::UINT BackpackToolsReceiverPPTemplate(qwl::UINT id) {
  EnsureBackpackResources();
  return id;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CBackpackToolsReceiverPP, quilmet::CResizablePropertyPage)
m.Control(qwl::BN_CLICKED, IDC_POWER_BUTTON, &CBackpackToolsReceiverPP::OnPower);
m.Control(qwl::BN_CLICKED, IDC_RESET_BUTTON, &CBackpackToolsReceiverPP::OnResetReceiver);
QWL_END_MESSAGE_MAP()

CBackpackToolsReceiverPP::CBackpackToolsReceiverPP()
    : CResizablePropertyPage(BackpackToolsReceiverPPTemplate(IDD_BACKPACK_RECEIVER), IDD_BACKPACK_RECEIVER_WIDE) {
  AddFormLayout(*this, ReceiverPageForm());
}

void CBackpackToolsReceiverPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Check(pDX, IDC_ON_AT_CONNECT, m_onAtConnect);
  qwl::DDX_Check(pDX, IDC_OFF_AT_DISCONNECT, m_offAtDisconnect);
  qwl::DDX_Check(pDX, IDC_OFF_AT_EXIT, m_offAtExit);
}

qwl::BOOL CBackpackToolsReceiverPP::OnInitDialog() {
  CResizablePropertyPage::OnInitDialog();
  const auto flags = CTessanGlobalSettings::Ref().GetLumoSettings();
  m_onAtConnect = flags.bReceiverOnAtConnect;
  m_offAtDisconnect = flags.bReceiverOffAtDisconnect;
  m_offAtExit = flags.bReceiverOffAtExit;
  UpdateData(qwl::FALSE);
  UpdateStatus();
  return qwl::TRUE;
}

template <class Step>
bool CBackpackToolsReceiverPP::Hardware(int line, Step&& step) {
  try {
    qwl::CWaitCursor wait;
    brackel::CUniversalLumo lumo;
    step(lumo.Ref());
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kBackpackToolsReceiverPPSource, line);
    EndDialog(qwl::IDCANCEL);
    return false;
  }
}

void CBackpackToolsReceiverPP::UpdateStatus() {
  bool on = false;
  if (!Hardware(kLineStatus, [&](brackel::CLumoBase& hw) { on = hw.Receiver_GetPowerState(); })) return;
  SetDlgItemText(IDC_POWER_STATE, g_TessanLibApp.XLoadString(on ? IDS_STATE_ON : IDS_STATE_OFF));
  SetDlgItemText(IDC_POWER_BUTTON, g_TessanLibApp.XLoadString(on ? IDS_POWER_OFF : IDS_POWER_ON));
}

void CBackpackToolsReceiverPP::OnPower() {
  const bool done = Hardware(kBackpackToolsReceiverPPLinePower, [](brackel::CLumoBase& hw) {
    hw.Receiver_SetPowerState(!hw.Receiver_GetPowerState(), true);
  });
  if (done) UpdateStatus();
}

void CBackpackToolsReceiverPP::OnResetReceiver() {
  if (Hardware(kBackpackToolsReceiverPPLineReset, [](brackel::CLumoBase& hw) { hw.Receiver_Reset(); })) UpdateStatus();
}

bool CBackpackToolsReceiverPP::StoreFlags() {
  if (!UpdateData(qwl::TRUE)) return false;
  auto flags = CTessanGlobalSettings::Ref().GetLumoSettings();
  flags.bReceiverOnAtConnect = m_onAtConnect ? 1 : 0;
  flags.bReceiverOffAtDisconnect = m_offAtDisconnect ? 1 : 0;
  flags.bReceiverOffAtExit = m_offAtExit ? 1 : 0;
  CTessanGlobalSettings::Ref().SetLumoSettings(flags);
  return true;
}

void CBackpackToolsReceiverPP::OnOK() {
  if (StoreFlags()) CResizablePropertyPage::OnOK();
}

qwl::BOOL CBackpackToolsReceiverPP::OnApply() {
  if (!StoreFlags()) return qwl::FALSE;
  return CResizablePropertyPage::OnApply();
}
