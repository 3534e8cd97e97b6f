/*
 * Moves the address settings between the receiver and the controls through two calls meant for a
 * derived page: ReadOnce on activation and WriteRead on OK. m_valuesRead ties them together, so a
 * page that has not read the settings does not write them. The setup list decides whether the four
 * edits accept input, and CheckFields looks at texts the caller has already fetched from the
 * controls.
 */
#include "tessanlib/network/NetworkAddressPage.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/network/NetworkResources.h"

using namespace tessanlib::network;

QWL_BEGIN_MESSAGE_MAP(CNetworkAddressPage, CTrackingPage)
m.Control(qwl::CBN_SELCHANGE, IDC_IP_SETUP, &CNetworkAddressPage::OnSetupChange);
QWL_END_MESSAGE_MAP()

CNetworkAddressPage::CNetworkAddressPage(ReceiverPtr receiver, qwl::UINT templateId, std::array<qwl::UINT, 4> edits)
    : CTrackingPage((EnsureNetworkResources(), std::move(receiver)), templateId), m_editIds(edits) {
  AddControl(int(IDC_IP_SETUP_LABEL), 0, 0, 0.1, 0);
  AddControl(int(IDC_IP_SETUP), 0.1, 0, 0.9, 0);
  for (const qwl::UINT id : {IDC_IP_ADDR_LABEL, IDC_IP_MASK_LABEL, IDC_IP_PREFIX_LABEL, IDC_IP_GW_LABEL,
                             IDC_IP_DNS_LABEL})
    AddControl(int(id), 0, 0, 0.1, 0);
  for (const qwl::UINT id : m_editIds) AddControl(int(id), 0.1, 0, 0.9, 0);
}

qwl::BOOL CNetworkAddressPage::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  // A window created anew starts with empty controls, so the next activation has to read again.
  m_valuesRead = false;
  return qwl::TRUE;
}

void CNetworkAddressPage::ReadOnce(const wchar_t* source, int line,
                                   const std::function<void(corvel::CZqvReceiverMate&)>& read) {
  if (m_valuesRead) return;
  UpdateData(qwl::FALSE);  // binds the list and the edits
  WithMate(source, line, EOnFailure::EndSheet, read);
  UpdateData(qwl::FALSE);
  // Runs last because Automatic() asks the list, whose entry has to be selected by then.
  OnSetupChange();
  m_valuesRead = true;
}

void CNetworkAddressPage::WriteRead(const wchar_t* source, int line,
                                    const std::function<void(corvel::CZqvReceiverMate&)>& writes) {
  if (m_valuesRead) WriteOnOK(source, line, writes);
}

void CNetworkAddressPage::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_IP_SETUP, m_cbSetup);
  for (std::size_t i = 0; i < m_edits.size(); ++i) qwl::DDX_Control(pDX, int(m_editIds[i]), m_edits[i]);
}

void CNetworkAddressPage::FillSetup(std::span<const CComboItem> items, bool value) {
  FillComboFromItems(m_cbSetup, items.data(), static_cast<unsigned>(items.size()), value ? 1 : 0);
}

bool CNetworkAddressPage::Automatic() const {
  // With nothing selected the fallback 0 counts as manual, which leaves the fields editable.
  return GetComboSelectedItemData(m_cbSetup, 0) != 0;
}

void CNetworkAddressPage::OnSetupChange() {
  const bool automatic = Automatic();
  for (quilmet::CSipEdit& edit : m_edits) {
    // Skips an edit that has no window yet.
    if (edit.m_hWnd) edit.SetReadOnly(automatic ? qwl::TRUE : qwl::FALSE);
  }
}

bool CNetworkAddressPage::CheckFields(std::span<const FIELD> fields, int (*validate)(std::wstring_view)) {
  for (const FIELD& field : fields) {
    // Nonzero means valid. The loop returns at the first refused text, so one call shows at most
    // one box.
    if (validate(*field.text) != 0) continue;
    const pellard::ustring name = g_TessanLibApp.XLoadString(field.nameId);
    qwl::AfxMessageBox(pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_INVALID_VALUE).c_str(), name.c_str()),
                       pellard::MB_ICONERROR);
    if (qwl::Window* edit = GetDlgItem(int(field.editId))) edit->SetFocus();
    return false;
  }
  return true;
}
