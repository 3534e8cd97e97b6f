#include "tessanlib/ntrip/Ntrip_Server_AdvancedDlg.h"

#include <qwl/ddx.h>

#include "tessanlib/ComboItem.h"
#include "tessanlib/ntrip/NtripResources.h"

namespace {

using namespace tessanlib::ntrip;
namespace zqv = corvel::zqv;

const quilmet::CContextHelpRegistar kNtripServerAdvancedDlgHelp(typeid(CNtrip_Server_AdvancedDlg));

}  // namespace

CNtrip_Server_AdvancedDlg::CNtrip_Server_AdvancedDlg(qwl::Window* parent, zqv::EDev* port,
                                                     pellard::ustring* description,
                                                     const std::vector<zqv::EDev>* ports)
    : quilmet::CResizableDialog((EnsureNtripResources(), IDD_NTRIP_SERVER_ADVANCED), parent),
      m_pPort(port),
      m_pDescription(description),
      m_pPorts(ports) {
  AddControl(IDC_NTRIP_SERVER_PORT_LABEL, 0, 0, 0.1, 0);
  AddControl(IDC_NTRIP_SERVER_PORT, 0.1, 0, 0.9, 0);
  for (const int id : {IDC_NTRIP_SERVER_DESCR_LABEL, IDC_NTRIP_SERVER_DESCR}) AddControl(id, 0, 0, 1, 0);
}

void CNtrip_Server_AdvancedDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NTRIP_SERVER_PORT, m_comboPort);
  qwl::DDX_Control(pDX, IDC_NTRIP_SERVER_DESCR, m_editDescription);
  qwl::DDX_Text(pDX, IDC_NTRIP_SERVER_DESCR, m_strDescription);
  qwl::DDV_MaxChars(pDX, m_strDescription, kMaxDescriptionChars);
}

qwl::BOOL CNtrip_Server_AdvancedDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  std::vector<CComboItem> items;
  for (const zqv::EDev port : *m_pPorts) items.emplace_back(port, zqv::DevToName(port), false);
  FillComboFromItems(m_comboPort, items.data(), static_cast<unsigned>(items.size()), *m_pPort);
  m_strDescription = *m_pDescription;
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CNtrip_Server_AdvancedDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  *m_pPort = static_cast<zqv::EDev>(GetComboSelectedItemData(m_comboPort, zqv::DEV_NTRIP_A));
  *m_pDescription = m_strDescription;
  EndDialog(qwl::IDOK);
}
