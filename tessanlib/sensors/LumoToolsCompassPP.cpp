#include "tessanlib/sensors/LumoToolsCompassPP.h"

#include "pellard/exception.h"
#include "qwl/ddx.h"
#include "qwl/waitcursor.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/sensors/ElcResources.h"

namespace {

using namespace tessanlib::sensors;

const quilmet::CContextHelpRegistar kLumoToolsCompassPPHelp(typeid(CLumoToolsCompassPP));

constexpr wchar_t kLumoToolsCompassPPSource[] = L"LumoToolsCompassPP";
constexpr int kLumoToolsCompassPPLinePower = 63;

qwl::UINT LumoToolsCompassPPTemplate(qwl::UINT id) {
  EnsureElcResources();
  return id;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CLumoToolsCompassPP, quilmet::CResizablePropertyPage)
m.Message(qwl::WM_DESTROY, &CLumoToolsCompassPP::OnDestroy);
m.Control(qwl::BN_CLICKED, IDC_LUMO_POWER, &CLumoToolsCompassPP::OnCalibrate);
QWL_END_MESSAGE_MAP()

CLumoToolsCompassPP::CLumoToolsCompassPP()
    : CResizablePropertyPage(LumoToolsCompassPPTemplate(IDD_LUMO_COMPASS), IDD_LUMO_COMPASS_WIDE) {
  tessanlib::frequency::AddFormLayout(*this, LumoCompassForm());
}

CLumoToolsCompassPP::~CLumoToolsCompassPP() = default;

void CLumoToolsCompassPP::DoDataExchange(qwl::DataExchange* pDX) {
  CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_LUMO_COMPASS), m_compass);
}

qwl::BOOL CLumoToolsCompassPP::OnInitDialog() {
  CResizablePropertyPage::OnInitDialog();
  return qwl::TRUE;
}

qwl::BOOL CLumoToolsCompassPP::OnSetActive() {
  try {
    qwl::CWaitCursor wait;
    m_compass.Hardware([](brackel::CLumoBase& hw) {
      if (!hw.Compass_GetPowerState()) hw.Compass_SetPowerState(true);
    });
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kLumoToolsCompassPPSource, kLumoToolsCompassPPLinePower);
    EndDialog(qwl::IDCANCEL);
  }
  return CResizablePropertyPage::OnSetActive();
}

void CLumoToolsCompassPP::OnDestroy() {
  try {
    qwl::CWaitCursor wait;
    m_compass.Hardware([](brackel::CLumoBase& hw) {
      if (hw.Compass_GetPowerState()) hw.Compass_SetPowerState(false);
    });
  } catch (const pellard::CStdException&) {
    // The sheet is closing: there is no one left to tell.
  }
}

void CLumoToolsCompassPP::OnCalibrate() {
  m_compass.SetPaused(true);
  run_CompassCalibrationDlg(this);
  m_compass.SetPaused(false);
}
