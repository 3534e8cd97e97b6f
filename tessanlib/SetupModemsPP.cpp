/*
 * Fills two radio buttons from the global modem setting when the page opens, and writes the choice
 * back through Store, which the base page calls on OK.
 */
#include "tessanlib/SetupModemsPP.h"

#include <qwl/screen.h>

#include "tessanlib/SetupResources.h"
#include "tessanlib/TessanGlobalSettings.h"

namespace {
using namespace tessanlib;

const quilmet::CContextHelpRegistar kSetupModemsPPHelp(typeid(CSetupModemsPP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSetupModemsPP, CSetupPage)
m.Control(qwl::BN_CLICKED, IDC_AUTO_DETECTION, &CSetupModemsPP::OnAutoDetection);
QWL_END_MESSAGE_MAP()

CSetupModemsPP::CSetupModemsPP() : CSetupPage(IDD_SETUP_MODEMS, IDD_SETUP_MODEMS_WIDE) {}

qwl::BOOL CSetupModemsPP::OnInitDialog() {
  CSetupPage::OnInitDialog();
  m_nDetection = CTessanGlobalSettings::Ref().GetModemAutodetection() ? 0 : 1;
  // FALSE copies members to controls, so m_nDetection must be set before this call.
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CSetupModemsPP::DoDataExchange(qwl::DataExchange* pDX) {
  CSetupPage::DoDataExchange(pDX);
  qwl::DDX_Radio(pDX, IDC_AUTO_DETECTION, m_nDetection);
}

void CSetupModemsPP::OnAutoDetection() {
  CheckDlgButton(IDC_MANUAL_SELECTION, 0);
}

bool CSetupModemsPP::Store() {
  if (!UpdateData(qwl::TRUE)) return false;
  // Only index 0, the first button of the group, turns detection on; any other value stores manual
  // selection.
  CTessanGlobalSettings::Ref().SetModemAutodetection(m_nDetection == 0);
  return true;
}
