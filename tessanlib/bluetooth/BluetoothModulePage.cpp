/*
 * Drives the life of a module page: fill it once from the receiver, then check it each time it is
 * left. OnSetActive calls the derived class's Read, copies the members to the controls and then
 * calls Loaded. m_bLoaded and m_bFailed decide whether a later activation reads again and whether
 * leaving the page checks anything.
 */
#include "tessanlib/bluetooth/BluetoothModulePage.h"

#include "qwl/ddx.h"
#include "tessanlib/bluetooth/BluetoothInput.h"
#include "tessanlib/bluetooth/BluetoothResources.h"

using namespace tessanlib::bluetooth;

QWL_BEGIN_MESSAGE_MAP(CBluetoothModulePage, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, int(IDC_BT_SHOW_PIN), &CBluetoothModulePage::OnShowPin);
QWL_END_MESSAGE_MAP()

CBluetoothModulePage::CBluetoothModulePage(ReceiverPtr receiver, qwl::UINT templateId, bool blankInName,
                                           const wchar_t* source, int readLine)
    : CTessanPropertyPage((EnsureBluetoothResources(), std::move(receiver)), templateId),
      m_blankInName(blankInName),
      m_source(source),
      m_readLine(readLine) {
  for (const qwl::UINT id : {IDC_BT_PARAMS_GROUP, IDC_BT_NAME, IDC_BT_PIN, IDC_BT_SHOW_PIN, IDC_BT_ADDRESS}) {
    AddControl(int(id), 0, 0, 1, 0);
  }
}

void CBluetoothModulePage::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_BT_NAME), m_edName);
  qwl::DDX_Control(pDX, int(IDC_BT_PIN), m_edPin);
  qwl::DDX_Text(pDX, int(IDC_BT_NAME), m_name);
  // Each length check directly follows the transfer of its own edit, so a failure puts the user
  // back in that edit.
  qwl::DDV_MaxChars(pDX, m_name, kBtNameLimit);
  qwl::DDX_Text(pDX, int(IDC_BT_PIN), m_pin);
  qwl::DDV_MaxChars(pDX, m_pin, kBtPinLimit);
  qwl::DDX_Text(pDX, int(IDC_BT_ADDRESS), m_address);
}

qwl::BOOL CBluetoothModulePage::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  // A newly created window has not been filled yet, whatever an earlier one had read.
  m_bLoaded = false;
  return qwl::TRUE;
}

qwl::BOOL CBluetoothModulePage::OnSetActive() {
  const qwl::BOOL shown = CTessanPropertyPage::OnSetActive();
  if (m_bLoaded || m_bFailed) return shown;
  try {
    Read();
  } catch (const pellard::CStdException& e) {
    Fail(e, m_readLine);
    return shown;
  }
  UpdateData(qwl::FALSE);
  Loaded();
  m_bLoaded = true;
  return shown;
}

void CBluetoothModulePage::Fail(const pellard::CStdException& e, int line) {
  // Set before the message box opens, so an activation during the report does not start a second
  // read.
  m_bFailed = true;
  e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_source, line);
  EndWindow(qwl::IDCANCEL);
}

qwl::BOOL CBluetoothModulePage::OnKillActive() {
  // A page that was never filled has nothing to check and can be left freely.
  if (m_bLoaded) {
    if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
    if (!CheckNameAndPin(*this, m_name, IDC_BT_NAME, m_pin, IDC_BT_PIN, m_blankInName)) return qwl::FALSE;
  }
  return CTessanPropertyPage::OnKillActive();
}

void CBluetoothModulePage::OnShowPin() {
  ShowPinAsBoxSays(*this, IDC_BT_SHOW_PIN, IDC_BT_PIN);
}
