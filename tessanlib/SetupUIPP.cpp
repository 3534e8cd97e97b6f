/*
 * Edits the interface scaling and the signal-to-noise precision. OnSetActive loads the settings
 * into the controls once for each created window and keeps a second copy of the loaded values.
 * Store validates the controls and writes the settings, and OnOK then compares against that copy
 * to decide whether to announce that a restart is needed.
 */
#include "tessanlib/SetupUIPP.h"

#include <qwl/msgbox.h>
#include <qwl/screen.h>

#include <pellard/translator.h>
#include <pellard/winconst.h>

#include "tessanlib/SetupResources.h"
#include "tessanlib/TessanGlobalSettings.h"

namespace {
using namespace tessanlib;

constexpr double kMinRatio = 1.0;
constexpr double kMaxRatio = 4.0;

const quilmet::CContextHelpRegistar kSetupUIPPHelp(typeid(CSetupUIPP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSetupUIPP, CSetupPage)
m.Control(qwl::BN_CLICKED, IDC_AUTO_SCALING, &CSetupUIPP::OnAutoScaling);
QWL_END_MESSAGE_MAP()

CSetupUIPP::CSetupUIPP() : CSetupPage(IDD_SETUP_UI, IDD_SETUP_UI_WIDE) {}

qwl::BOOL CSetupUIPP::OnInitDialog() {
  CSetupPage::OnInitDialog();
  // A newly created window has empty controls, so the next activation must load them again.
  m_bLoaded = false;
  return qwl::TRUE;
}

qwl::BOOL CSetupUIPP::OnSetActive() {
  // Later activations skip the load; otherwise switching to another page and back would discard
  // unsaved edits.
  if (!m_bLoaded) {
    const CTessanGlobalSettings& s = CTessanGlobalSettings::Ref();
    m_nAutoScaling = m_nLoadedAutoScaling = s.IsAutoScalingEnabled() ? 1 : 0;
    m_fRatio = m_fLoadedRatio = s.GetManualScalingRatio();
    m_nSnrFraction = m_nLoadedSnrFraction = s.IsSNRFractionalValueShown() ? 1 : 0;
    UpdateData(qwl::FALSE);
    // Must follow UpdateData, because EnableRatio reads the check box itself and not the member.
    EnableRatio();
    m_bLoaded = true;
  }
  return CSetupPage::OnSetActive();
}

void CSetupUIPP::DoDataExchange(qwl::DataExchange* pDX) {
  CSetupPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_SCALING_RATIO, m_edRatio);
  qwl::DDX_Check(pDX, IDC_AUTO_SCALING, m_nAutoScaling);
  qwl::DDX_Text(pDX, IDC_SCALING_RATIO, m_fRatio);
  // The range is checked even when automatic scaling has disabled the field. An entry of 5.0
  // exceeds 4.0, so UpdateData fails and Store returns false before it writes any setting.
  qwl::DDV_MinMaxDouble(pDX, m_fRatio, kMinRatio, kMaxRatio);
  qwl::DDX_Check(pDX, IDC_SNR_FRACTION, m_nSnrFraction);
}

void CSetupUIPP::OnAutoScaling() {
  EnableRatio();
}

void CSetupUIPP::EnableRatio() {
  const bool manual = IsDlgButtonChecked(IDC_AUTO_SCALING) == 0;
  EnableDlgItem(IDC_SCALING_LABEL, manual);
  EnableDlgItem(IDC_SCALING_RATIO, manual);
}

bool CSetupUIPP::Store() {
  // A refused value leaves the settings as they were.
  if (!UpdateData(qwl::TRUE)) return false;
  CTessanGlobalSettings& s = CTessanGlobalSettings::Ref();
  s.EnableAutoScaling(m_nAutoScaling != 0);
  s.SetManualScalingRatio(m_fRatio);
  s.ShowSNRFractionalValue(m_nSnrFraction != 0);
  return true;
}

void CSetupUIPP::OnOK() {
  if (!Store()) return;
  // Compares with the values from loading, not with the settings: OnApply may already have stored
  // the new ones, and the difference would be lost. The signal-to-noise choice is left out, as the
  // message concerns scaling only.
  if (m_nAutoScaling != m_nLoadedAutoScaling || m_fRatio != m_fLoadedRatio) {
    qwl::AfxMessageBox(pellard::CTranslatorInstance::Ref().Xlate(
                           L"The new UI scaling setting will be applied next time you start the application."),
                       pellard::MB_ICONEXCLAMATION);
  }
  // Skips CSetupPage::OnOK, which would call Store a second time.
  CResizablePropertyPage::OnOK();
}
