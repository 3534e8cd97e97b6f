#include "tessanlib/tracking/TrackingPositioning_RTKPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/tracking/TrackingCombos.h"
#include "tessanlib/tracking/TrackingPositioning_AdvancedRTKDlg.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
using corvel::zqv::RTKDynamic::ERTKDynamic;
using corvel::zqv::AmbiguityFixingLevel::EAmbiguityFixingLevel;

constexpr wchar_t kTrackingPositioningRTKPPSource[] = L"TrackingPositioning_RTKPP";
const quilmet::CContextHelpRegistar kTrackingPositioningRTKPPHelp(typeid(CTrackingPositioning_RTKPP));

constexpr int kGeneration2 = 2;
constexpr int kGeneration3 = 3;
constexpr corvel::zqv::FW_VERSION kLongExtrapolationFirmware{5, 1, 0, 0};

// Generation 2's dynamics is a number: below one half static, up to one kinematic.
std::optional<int> DynamicsEntry(double value) {
  if (value >= 0.0 && value < 0.5) return 0;
  if (value >= 0.5 && value <= 1.0) return 1;
  return std::nullopt;
}
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTrackingPositioning_RTKPP, CTrackingPage)
m.Control(qwl::BN_CLICKED, IDC_RTK_DELAY, &CTrackingPositioning_RTKPP::UpdateEnabling);
m.Control(qwl::BN_CLICKED, IDC_RTK_EXTRAPOLATION, &CTrackingPositioning_RTKPP::UpdateEnabling);
m.Control(qwl::BN_CLICKED, IDC_RTK_ADVANCED, &CTrackingPositioning_RTKPP::OnAdvanced);
QWL_END_MESSAGE_MAP()

CTrackingPositioning_RTKPP::CTrackingPositioning_RTKPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), IDD_TP_RTK, IDD_TP_RTK_WIDE) {
  for (const qwl::UINT id : {IDC_RTK_MODE_GROUP, IDC_RTK_EXTRAPOLATION_TIME, IDC_RTK_CORRECTIONS_PERIOD})
    AddControl(int(id), 0, 0, 1, 0);
  AddControl(int(IDC_RTK_DELAY), 0, 0, 0.5, 0);
  AddControl(int(IDC_RTK_EXTRAPOLATION), 0.5, 0, 0.5, 0);
  if (pellard::IsWideScreen()) {
    for (const qwl::UINT id : {IDC_RTK_DYNAMICS_GROUP, IDC_RTK_DYNAMICS}) AddControl(int(id), 0, 0, 0.5, 0);
    for (const qwl::UINT id : {IDC_RTK_FIXING_GROUP, IDC_RTK_FIXING_LEVEL}) AddControl(int(id), 0.5, 0, 0.5, 0);
  } else {
    for (const qwl::UINT id : {IDC_RTK_DYNAMICS_GROUP, IDC_RTK_DYNAMICS, IDC_RTK_FIXING_GROUP, IDC_RTK_FIXING_LEVEL})
      AddControl(int(id), 0, 0, 1, 0);
  }
  AddControl(int(IDC_RTK_ADVANCED), 0.5, 1, 0, 0);
}

double CTrackingPositioning_RTKPP::MaxExtrapolationTime(const corvel::zqv::FW_VERSION& firmware) {
  const corvel::zqv::FW_VERSION majorMinor{firmware.major, firmware.minor, 0, 0};
  return majorMinor < kLongExtrapolationFirmware ? 60.0 : 600.0;
}

qwl::BOOL CTrackingPositioning_RTKPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  return qwl::TRUE;
}

void CTrackingPositioning_RTKPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Radio(pDX, IDC_RTK_DELAY, m_outputMode);
  qwl::DDX_Text(pDX, IDC_RTK_EXTRAPOLATION_TIME, m_extrapolationTime);
  qwl::DDV_MinMaxDouble(pDX, m_extrapolationTime, 0.0, m_maxExtrapolationTime);
  qwl::DDX_Text(pDX, IDC_RTK_CORRECTIONS_PERIOD, m_correctionsPeriod);
  qwl::DDX_Control(pDX, IDC_RTK_DYNAMICS, m_cbDynamics);
  qwl::DDX_Control(pDX, IDC_RTK_FIXING_LEVEL, m_cbFixingLevel);
}

void CTrackingPositioning_RTKPP::Read(corvel::CZqvReceiverMate& mate) {
  UpdateData(qwl::FALSE);  // binds the lists
  m_advanced = AdvancedRTKStruct{};
  m_advanced.m_firmwareVersion = mate.GetFirmwareVersion();
  m_maxExtrapolationTime = MaxExtrapolationTime(m_advanced.m_firmwareVersion);
  m_outputMode = mate.GetRtkOutputMode() == corvel::zqv::PositionOutputMode::DELAY ? kDelay : kExtrapolation;
  m_extrapolationTime = mate.GetExtrapolationTime();
  m_correctionsPeriod = mate.GetBaseCorrectionsPeriod();
  const int generation = m_advanced.m_rtkEngineVersion = mate.GetRtkEngineVersion();
  m_cbDynamics.ResetContent();
  if (generation == kGeneration2) {
    const std::optional<int> entry = DynamicsEntry(mate.GetPdDynamics());
    const CComboItem items[] = {{0, L"Static", true}, {1, L"Kinematic", true}};
    FillComboFromItems(m_cbDynamics, items, 2, entry.value_or(0));
    if (!entry) m_cbDynamics.SetCurSel(-1);
  } else if (generation == kGeneration3) {
    FillRtkDynamicsCombo(m_cbDynamics, mate.GetRtkDynamics());
  }
  FillAmbiguityFixingLevelCombo(m_cbFixingLevel, mate.GetAmbiguityFixingLevel());
  AdvancedRTKStruct& a = m_advanced;
  IfPresent([&] { a.m_vrsMode = mate.GetVrsMode(); });
  if (generation == kGeneration2) IfPresent([&] { a.m_ifBaseline = mate.GetPdIonoFreeBaseline(); });
  if (generation == kGeneration3) IfPresent([&] { a.m_ifBaseline = mate.GetRtkIonoFreeBaseline(); });
  IfPresent([&] { a.m_residualWeighting = mate.GetResidualWeighting(); });
  IfPresent([&] { a.m_maxResidual = mate.GetMaxResidual(); });
  IfPresent([&] { a.m_ampMode = mate.GetAmpMode(); });
  a.m_hasHeadingL2 = mate.IsParameterPresent(L"/par/pos/hd/l2");
}

qwl::BOOL CTrackingPositioning_RTKPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(
      m_readDone, kTrackingPositioningRTKPPSource, kLineRead, [this](auto& mate) { Read(mate); }, [this] { UpdateEnabling(); });
  return active;
}

void CTrackingPositioning_RTKPP::UpdateEnabling() {
  EnableDlgItem(IDC_RTK_EXTRAPOLATION_TIME, IsDlgButtonChecked(IDC_RTK_EXTRAPOLATION) != 0);
}

void CTrackingPositioning_RTKPP::OnAdvanced() {
  run_PositioningAdvancedRTKDlg(m_pReceiver, this, m_advanced);
}

qwl::BOOL CTrackingPositioning_RTKPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  return CTrackingPage::OnKillActive();
}

void CTrackingPositioning_RTKPP::Write(corvel::CZqvReceiverMate& mate) {
  mate.SetRtkOutputMode(m_outputMode == kDelay ? corvel::zqv::PositionOutputMode::DELAY
                                               : corvel::zqv::PositionOutputMode::EXTRAP);
  mate.SetExtrapolationTime(m_extrapolationTime);
  mate.SetBaseCorrectionsPeriod(m_correctionsPeriod);
  const int generation = m_advanced.m_rtkEngineVersion;
  if (generation == kGeneration2 && m_cbDynamics.GetCurSel() >= 0)
    mate.SetPdDynamics(static_cast<double>(GetComboValue(m_cbDynamics)));
  if (generation == kGeneration3) mate.SetRtkDynamics(GetRtkDynamicsFromCombo(m_cbDynamics));
  mate.SetAmbiguityFixingLevel(static_cast<EAmbiguityFixingLevel>(GetComboValue(m_cbFixingLevel)));
  const AdvancedRTKStruct& a = m_advanced;
  // A mode the dialog could not offer is the receiver's own, left as it is.
  if (a.m_ampMode && CTrackingPositioning_AdvancedRTKDlg::OffersAmpMode(a, *a.m_ampMode)) mate.SetAmpMode(*a.m_ampMode);
  if (a.m_vrsMode) mate.SetVrsMode(*a.m_vrsMode);
  if (a.m_ifBaseline && generation == kGeneration2) mate.SetPdIonoFreeBaseline(*a.m_ifBaseline);
  if (a.m_ifBaseline && generation == kGeneration3) mate.SetRtkIonoFreeBaseline(*a.m_ifBaseline);
  if (a.m_residualWeighting) mate.SetResidualWeighting(*a.m_residualWeighting);
  if (a.m_maxResidual) mate.SetMaxResidual(*a.m_maxResidual);
}

void CTrackingPositioning_RTKPP::OnOK() {
  if (!m_readDone) return;
  WriteOnOK(kTrackingPositioningRTKPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) { Write(mate); });
}
