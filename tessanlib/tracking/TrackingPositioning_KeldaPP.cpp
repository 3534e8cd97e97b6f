#include "tessanlib/tracking/TrackingPositioning_KeldaPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include <tuple>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/tracking/TrackingCombos.h"
#include "tessanlib/tracking/TrackingPositioning_AdvancedKeldaDlg.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
namespace Init = corvel::zqv::KeldaInitializationType;

constexpr wchar_t kTrackingPositioningKeldaPPSource[] = L"TrackingPositioning_KeldaPP";
const quilmet::CContextHelpRegistar kTrackingPositioningKeldaPPHelp(typeid(CTrackingPositioning_KeldaPP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTrackingPositioning_KeldaPP, CTrackingPage)
m.Control(qwl::BN_CLICKED, IDC_KELDA_ENABLE, &CTrackingPositioning_KeldaPP::UpdateControls);
m.Control(qwl::CBN_SELCHANGE, IDC_KELDA_INIT_TYPE, &CTrackingPositioning_KeldaPP::UpdateControls);
m.Control(qwl::BN_CLICKED, IDC_KELDA_ADVANCED, &CTrackingPositioning_KeldaPP::OnAdvanced);
QWL_END_MESSAGE_MAP()

CTrackingPositioning_KeldaPP::CTrackingPositioning_KeldaPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), IDD_TP_KELDA, IDD_TP_KELDA_WIDE) {
  for (const qwl::UINT id : {IDC_KELDA_GROUP, IDC_KELDA_SEPARATION_GROUP, IDC_KELDA_SAVE_COMPUTED})
    AddControl(int(id), 0, 0, 1, 0);
  const bool wide = pellard::IsWideScreen();
  AddControl(int(IDC_KELDA_ENABLE), 0, 0, wide ? 0.5 : 1, 0);
  AddControl(int(IDC_KELDA_USE_L2), wide ? 0.5 : 0, 0, wide ? 0.5 : 1, 0);
  for (const qwl::UINT id : {IDC_KELDA_INIT_TYPE_LABEL, IDC_KELDA_MANUAL_LABEL, IDC_KELDA_COMPUTED_LABEL})
    AddControl(int(id), 0, 0, 0.1, 0);
  for (const qwl::UINT id : {IDC_KELDA_INIT_TYPE, IDC_KELDA_MANUAL, IDC_KELDA_COMPUTED})
    AddControl(int(id), 0.1, 0, 0.9, 0);
  AddControl(int(IDC_KELDA_ADVANCED), 0.5, 1, 0, 0);
}

void CTrackingPositioning_KeldaPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_KELDA_INIT_TYPE, m_cbInitType);
  qwl::DDX_Check(pDX, IDC_KELDA_ENABLE, m_enabled);
  qwl::DDX_Check(pDX, IDC_KELDA_USE_L2, m_useL2);
  qwl::DDX_Check(pDX, IDC_KELDA_SAVE_COMPUTED, m_saveComputed);
  qwl::DDX_Text(pDX, IDC_KELDA_MANUAL, m_manualSeparation);
  qwl::DDX_Text(pDX, IDC_KELDA_COMPUTED, m_computedSeparation);
  qwl::DDV_MinMaxDouble(pDX, m_manualSeparation, 0.0, kMaxSeparation);
}

void CTrackingPositioning_KeldaPP::FillInitTypeCombo(int value) {
  const CComboItem items[] = {{Init::VEL, L"Velocity Vector", true},
                              {Init::ROT, L"Twin Antenna Rotation", true},
                              {Init::MANUAL, L"Manual", true},
                              {Init::AUTO, L"Auto", true}};
  FillComboFromItems(m_cbInitType, items, 4, value);
  if (!SelectComboItemByData(m_cbInitType, value)) m_cbInitType.SetCurSel(-1);
}

void CTrackingPositioning_KeldaPP::Read(corvel::CZqvReceiverMate& mate) {
  UpdateData(qwl::FALSE);  // binds the list
  m_enabled = mate.PrintPosHdMode() ? 1 : 0;
  m_manualSeparation = mate.GetKeldaSeparation();
  m_l2Present = IfPresent([&] { m_useL2 = mate.GetKeldaUseL2() ? 1 : 0; });
  m_saveShown = IfPresent([&] { m_saveComputed = mate.GetKeldaSaveComputedSeparation() ? 1 : 0; });
  ShowDlgItem(IDC_KELDA_SAVE_COMPUTED, m_saveShown);
  const bool computed = IfPresent([&] { m_computedSeparation = mate.PrintPosRtkKeldaDistval(); });
  ShowDlgItem(IDC_KELDA_COMPUTED_LABEL, computed);
  ShowDlgItem(IDC_KELDA_COMPUTED, computed);
  FillInitTypeCombo(mate.GetKeldaInitType());
  AdvancedKeldaStruct& a = m_advanced;
  a.anglesPresent = IfPresent([&] { std::tie(a.heading, a.inclination) = mate.GetHeadingInitAngles(); });
  a.headingShiftPresent = IfPresent([&] { a.headingShift = mate.GetKeldaHeadingShift(); });
  a.inclinationShiftPresent = IfPresent([&] { a.inclinationShift = mate.GetKeldaInclinationShift(); });
  a.lineBiasesPresent = IfPresent([&] { a.lineBiases = mate.GetKeldaSaveLineBiases(); });
  a.smoothingPresent = IfPresent([&] { a.smoothing = mate.GetKeldaAdaptiveSmoothing(); });
  a.headingOnlyPresent = IfPresent([&] { a.headingOnly = mate.GetKeldaHeadingOnly(); });
  a.cablePresent = IfPresent([&] { a.cable = mate.GetKeldaAdjustCableDifference(); });
}

qwl::BOOL CTrackingPositioning_KeldaPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(
      m_readDone, kTrackingPositioningKeldaPPSource, kLineRead, [this](auto& mate) { Read(mate); }, [this] { UpdateControls(); });
  return active;
}

void CTrackingPositioning_KeldaPP::UpdateControls() {
  const bool enabled = IsDlgButtonChecked(IDC_KELDA_ENABLE) != 0;
  const int sel = m_cbInitType.GetCurSel();
  const bool autoInit = sel >= 0 && static_cast<int>(m_cbInitType.GetItemData(sel)) == Init::AUTO;
  EnableDlgItem(IDC_KELDA_INIT_TYPE, enabled);
  EnableDlgItem(IDC_KELDA_MANUAL, enabled);
  EnableDlgItem(IDC_KELDA_USE_L2, enabled && m_l2Present);
  EnableDlgItem(IDC_KELDA_SAVE_COMPUTED, enabled && autoInit);
}

void CTrackingPositioning_KeldaPP::OnAdvanced() {
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  CTrackingPositioning_AdvancedKeldaDlg dialog(m_pReceiver, this, m_advanced);
  dialog.DoModal();
}

qwl::BOOL CTrackingPositioning_KeldaPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  return CTrackingPage::OnKillActive();
}

void CTrackingPositioning_KeldaPP::Write(corvel::CZqvReceiverMate& mate) {
  mate.SetKeldaEnabled(m_enabled != 0);
  mate.SetKeldaSeparation(m_manualSeparation);
  if (m_enabled != 0 && m_l2Present) mate.SetKeldaUseL2(m_useL2 != 0);
  if (m_saveShown) mate.SetKeldaSaveComputedSeparation(m_saveComputed != 0);
  if (m_cbInitType.GetCurSel() >= 0)
    mate.SetKeldaInitType(static_cast<Init::EKeldaInitializationType>(GetComboValue(m_cbInitType)));
  const AdvancedKeldaStruct& a = m_advanced;
  if (a.anglesPresent) mate.SetHeadingInitAngles(a.heading, a.inclination);
  if (a.headingShiftPresent) mate.SetKeldaHeadingShift(a.headingShift);
  if (a.inclinationShiftPresent) mate.SetKeldaInclinationShift(a.inclinationShift);
  if (a.lineBiasesPresent) mate.SetKeldaSaveLineBiases(a.lineBiases);
  if (a.cablePresent) mate.SetKeldaAdjustCableDifference(a.cable);
  if (a.smoothingPresent) mate.SetKeldaAdaptiveSmoothing(a.smoothing);
  if (a.headingOnlyPresent) mate.SetKeldaHeadingOnly(a.headingOnly);
}

void CTrackingPositioning_KeldaPP::OnOK() {
  if (!m_readDone) return;
  WriteOnOK(kTrackingPositioningKeldaPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) { Write(mate); });
}
