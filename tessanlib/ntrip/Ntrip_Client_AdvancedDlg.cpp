#include "tessanlib/ntrip/Ntrip_Client_AdvancedDlg.h"

#include <qwl/ddx.h>

#include <algorithm>
#include <vector>

#include "tessanlib/ComboItem.h"
#include "tessanlib/ntrip/NtripResources.h"

namespace {

using namespace tessanlib::ntrip;
namespace zqv = corvel::zqv;

const quilmet::CContextHelpRegistar kNtripClientAdvancedDlgHelp(typeid(CNtrip_Client_AdvancedDlg));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_Client_AdvancedDlg, quilmet::CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_NTRIP_NMEA_NONE, &CNtrip_Client_AdvancedDlg::OnNmeaChoice);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_NMEA_ONCE, &CNtrip_Client_AdvancedDlg::OnNmeaChoice);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_NMEA_PERIODIC, &CNtrip_Client_AdvancedDlg::OnNmeaChoice);
QWL_END_MESSAGE_MAP()

CNtrip_Client_AdvancedDlg::CNtrip_Client_AdvancedDlg(qwl::Window* parent, zqv::EDev* dataPort, int* nmeaPeriod,
                                                     bool* reset, bool inputModePort)
    : quilmet::CResizableDialog((EnsureNtripResources(), IDD_NTRIP_CLIENT_ADVANCED), IDD_NTRIP_CLIENT_ADVANCED_WIDE,
                                parent),
      m_pDataPort(dataPort),
      m_pNmeaPeriod(nmeaPeriod),
      m_pReset(reset),
      m_bInputModePort(inputModePort) {
  AddControl(IDC_NTRIP_PORT_LABEL, 0, 0, 0.1, 0);
  AddControl(IDC_NTRIP_PORT, 0.1, 0, 0.9, 0);
  for (const int id : {IDC_NTRIP_RESET_LABEL, IDC_NTRIP_NMEA_GROUP, IDC_NTRIP_NMEA_NONE, IDC_NTRIP_NMEA_ONCE}) {
    AddControl(id, 0, 0, 1, 0);
  }
  AddControl(IDC_NTRIP_NMEA_PERIODIC, 0, 0, 0.1, 0);
  AddControl(IDC_NTRIP_NMEA_PERIOD, 0.1, 0, 0.9, 0);
}

void CNtrip_Client_AdvancedDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NTRIP_PORT, m_comboPort);
  qwl::DDX_Control(pDX, IDC_NTRIP_NMEA_PERIOD, m_editPeriod);
  qwl::DDX_Radio(pDX, IDC_NTRIP_NMEA_NONE, m_nChoice);
  qwl::DDX_Text(pDX, IDC_NTRIP_NMEA_PERIOD, m_nPeriod);
  if (m_nChoice == NMEA_PERIODIC) qwl::DDV_MinMaxInt(pDX, m_nPeriod, 1, kMaxPeriod);
  qwl::DDX_Check(pDX, IDC_NTRIP_RESET, m_nReset);
}

qwl::BOOL CNtrip_Client_AdvancedDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  std::vector<CComboItem> items;
  items.emplace_back(*m_pDataPort, zqv::DevToName(*m_pDataPort), false);
  if (*m_pDataPort != zqv::DEV_NTRIP_A && m_bInputModePort) {
    items.emplace_back(zqv::DEV_NTRIP_A, zqv::DevToName(zqv::DEV_NTRIP_A), false);
  }
  FillComboFromItems(m_comboPort, items.data(), static_cast<unsigned>(items.size()), *m_pDataPort);
  m_nPeriod = std::max(*m_pNmeaPeriod, 1);
  m_nReset = *m_pReset ? 1 : 0;
  m_nChoice = *m_pNmeaPeriod == -1 ? NMEA_NONE : *m_pNmeaPeriod == 0 ? NMEA_ONCE : NMEA_PERIODIC;
  UpdateData(qwl::FALSE);
  ShowPeriod();
  return qwl::TRUE;
}

void CNtrip_Client_AdvancedDlg::ShowPeriod() {
  m_editPeriod.ShowWindow(m_nChoice == NMEA_PERIODIC ? qwl::SW_SHOW : qwl::SW_HIDE);
}

void CNtrip_Client_AdvancedDlg::OnNmeaChoice() {
  // The period is not checked while it is hidden, so the choice always reads.
  const int period = m_nPeriod;
  m_nChoice = IsDlgButtonChecked(IDC_NTRIP_NMEA_PERIODIC) ? NMEA_PERIODIC
              : IsDlgButtonChecked(IDC_NTRIP_NMEA_ONCE)   ? NMEA_ONCE
                                                          : NMEA_NONE;
  m_nPeriod = period;
  ShowPeriod();
}

void CNtrip_Client_AdvancedDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  *m_pDataPort = static_cast<zqv::EDev>(GetComboSelectedItemData(m_comboPort, zqv::DEV_NTRIP_A));
  *m_pNmeaPeriod = m_nChoice == NMEA_ONCE ? 0 : m_nChoice == NMEA_PERIODIC ? m_nPeriod : -1;
  *m_pReset = m_nReset != 0;
  EndDialog(qwl::IDOK);
}
