#include "tessanlib/tracking/TrackingPositioning_HD2PP.h"

#include <qwl/ddx.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
constexpr wchar_t kTrackingPositioningHD2PPSource[] = L"TrackingPositioning_HD2PP";
const quilmet::CContextHelpRegistar kTrackingPositioningHD2PPHelp(typeid(CTrackingPositioning_HD2PP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTrackingPositioning_HD2PP, CTrackingPage)
m.Control(qwl::BN_CLICKED, IDC_HD2_ROVER, &CTrackingPositioning_HD2PP::UpdateEnabling);
m.Control(qwl::BN_CLICKED, IDC_HD2_SMOOTHING, &CTrackingPositioning_HD2PP::UpdateEnabling);
QWL_END_MESSAGE_MAP()

CTrackingPositioning_HD2PP::CTrackingPositioning_HD2PP(ReceiverPtr receiver)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), IDD_TP_HD2) {
  for (const qwl::UINT id : {IDC_HD2_ROVER, IDC_HD2_SEPARATION_GROUP, IDC_HD2_SAVE_SEPARATION})
    AddControl(int(id), 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_HD2_SEPARATION_LABEL, IDC_HD2_SMOOTHING}) AddControl(int(id), 0, 0, 0.1, 0);
  for (const qwl::UINT id : {IDC_HD2_SEPARATION, IDC_HD2_WEIGHT}) AddControl(int(id), 0.1, 0, 0.9, 0);
}

qwl::BOOL CTrackingPositioning_HD2PP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = m_roverPresent = m_separationPresent = m_saveModePresent = m_smoothingPresent = false;
  m_rover = m_saveSeparation = m_smoothing = 0;
  m_separation = 0.0;
  m_smoothingWeight = 0.006;
  return qwl::TRUE;
}

void CTrackingPositioning_HD2PP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Check(pDX, IDC_HD2_ROVER, m_rover);
  qwl::DDX_Text(pDX, IDC_HD2_SEPARATION, m_separation);
  qwl::DDX_Check(pDX, IDC_HD2_SAVE_SEPARATION, m_saveSeparation);
  qwl::DDX_Check(pDX, IDC_HD2_SMOOTHING, m_smoothing);
  qwl::DDX_Text(pDX, IDC_HD2_WEIGHT, m_smoothingWeight);
  qwl::DDV_MinMaxDouble(pDX, m_smoothingWeight, kMinWeight, kMaxWeight);
}

void CTrackingPositioning_HD2PP::Read(corvel::CZqvReceiverMate& mate) {
  m_roverPresent = IfPresent([&] { m_rover = mate.PrintHdMode() ? 1 : 0; });
  m_separationPresent = IfPresent([&] { m_separation = mate.GetComputedSeparation(); });
  m_saveModePresent = IfPresent([&] { m_saveSeparation = mate.GetSaveComputedSeparation() ? 1 : 0; });
  // Both or neither: the switch is written with its weight.
  int smoothing = m_smoothing;
  double weight = m_smoothingWeight;
  m_smoothingPresent = IfPresent([&] {
    smoothing = mate.GetAzimuthSmoothing() ? 1 : 0;
    weight = mate.GetAzimuthSmoothingValue();
  });
  if (m_smoothingPresent) {
    m_smoothing = smoothing;
    m_smoothingWeight = weight;
  }
}

qwl::BOOL CTrackingPositioning_HD2PP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(
      m_readDone, kTrackingPositioningHD2PPSource, kLineRead, [this](auto& mate) { Read(mate); }, [this] { UpdateEnabling(); });
  return active;
}

void CTrackingPositioning_HD2PP::UpdateEnabling() {
  const bool rover = IsDlgButtonChecked(IDC_HD2_ROVER) != 0;
  const bool smoothing = IsDlgButtonChecked(IDC_HD2_SMOOTHING) != 0;
  EnableDlgItem(IDC_HD2_ROVER, m_roverPresent);
  EnableDlgItem(IDC_HD2_SEPARATION_GROUP, rover && (m_separationPresent || m_saveModePresent));
  EnableDlgItem(IDC_HD2_SEPARATION_LABEL, rover && m_separationPresent);
  EnableDlgItem(IDC_HD2_SEPARATION, rover && m_separationPresent);
  EnableDlgItem(IDC_HD2_SAVE_SEPARATION, rover && m_saveModePresent);
  EnableDlgItem(IDC_HD2_SMOOTHING, rover && m_smoothingPresent);
  EnableDlgItem(IDC_HD2_WEIGHT, rover && m_smoothingPresent && smoothing);
}

void CTrackingPositioning_HD2PP::OnOK() {
  WriteOnOK(kTrackingPositioningHD2PPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    if (m_roverPresent) mate.SetHd2Rover(m_rover != 0);
    if (m_saveModePresent) mate.SetSaveComputedSeparation(m_saveSeparation != 0);
    if (m_smoothingPresent) {
      mate.SetAzimuthSmoothing(m_smoothing != 0);
      mate.SetAzimuthSmoothingValue(m_smoothingWeight);
    }
  });
}
