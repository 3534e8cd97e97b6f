/*
 * Edits the coordinate system and the receiver's initialisation parameters. OnInitDialog copies
 * both from the global settings into members, the radio buttons and the advanced dialog work on
 * those members, and Store writes them back together. Until then the global settings are not
 * touched, so leaving the sheet without OK drops the changes.
 */
#include "tessanlib/SetupReceiverPP.h"

#include <qwl/screen.h>

#include "tessanlib/AdvancedConnectionSettingsDlg.h"
#include "tessanlib/SetupResources.h"
#include "tessanlib/TessanGlobalSettings.h"

namespace {
using namespace tessanlib;

const quilmet::CContextHelpRegistar kSetupReceiverPPHelp(typeid(CSetupReceiverPP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSetupReceiverPP, CSetupPage)
m.Control(qwl::BN_CLICKED, IDC_ADVANCED_CONNECTION, &CSetupReceiverPP::OnAdvancedConnectionSettings);
QWL_END_MESSAGE_MAP()

CSetupReceiverPP::CSetupReceiverPP() : CSetupPage(IDD_SETUP_RECEIVER, IDD_SETUP_RECEIVER_WIDE) {}

qwl::BOOL CSetupReceiverPP::OnInitDialog() {
  CSetupPage::OnInitDialog();
  const CTessanGlobalSettings& s = CTessanGlobalSettings::Ref();
  // Geodetic is button 0; any other stored value selects button 1, Cartesian.
  m_nCoordSystem = s.GetCoordSystem() == CTessanGlobalSettings::Geodetic ? 0 : 1;
  m_InitParameters = s.GetInitParameters();
  // The control table marks this button as hidden, so both templates create it invisible and it
  // has to be shown here.
  ShowDlgItem(IDC_ADVANCED_CONNECTION, true);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CSetupReceiverPP::DoDataExchange(qwl::DataExchange* pDX) {
  CSetupPage::DoDataExchange(pDX);
  qwl::DDX_Radio(pDX, IDC_GEODETIC, m_nCoordSystem);
}

void CSetupReceiverPP::OnAdvancedConnectionSettings() {
  // The dialog gets a pointer to the page's own copy, so what it writes there waits for Store.
  CAdvancedConnectionSettingsDlg dlg(this, &m_InitParameters);
  dlg.DoModal();
}

bool CSetupReceiverPP::Store() {
  if (!UpdateData(qwl::TRUE)) return false;
  CTessanGlobalSettings& s = CTessanGlobalSettings::Ref();
  s.SetCoordSystem(m_nCoordSystem != 0 ? CTessanGlobalSettings::Cartesian : CTessanGlobalSettings::Geodetic);
  s.SetInitParameters(m_InitParameters);
  return true;
}
