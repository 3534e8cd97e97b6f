#include "tessanlib/tracking/TrackingPositioning_AdvancedRTKDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include "tessanlib/tracking/TrackingCombos.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;

constexpr int kAmpVhd = 4;
constexpr int kAmpBridge = 5;
constexpr int kAmpRare = 6;
constexpr corvel::zqv::FW_VERSION kBridgeFirmware{5, 4, 0, 0};
}  // namespace

CTrackingPositioning_AdvancedRTKDlg::CTrackingPositioning_AdvancedRTKDlg(ReceiverPtr receiver, qwl::Window* parent,
                                                                         AdvancedRTKStruct& record)
    : CTessanDialog((EnsureTrackingResources(), std::move(receiver)), IDD_TP_ADV_RTK, IDD_TP_ADV_RTK_WIDE, parent, 0),
      m_record(record),
      m_vrs(record.m_vrsMode.value_or(false) ? 1 : 0),
      m_ifBaseline(record.m_ifBaseline.value_or(0.0)),
      m_weight(record.m_residualWeighting.value_or(false) ? 1 : 0),
      m_maxResidual(record.m_maxResidual.value_or(0)) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  // The labels' column is as wide as its longest text on a wide screen, where the dialog is made
  // with room for it beside the fields: the fields take what the screen gives or takes, so a
  // screen narrower than the dialog does not wrap the labels past their rows. The narrow dialog,
  // squeezed onto the handheld's screen, wraps them by design.
  const bool wide = pellard::IsWideScreen();
  for (const qwl::UINT id : kAdvRtkControls) {
    const bool label = id == IDC_ARTK_IF_BASELINE_LABEL || id == IDC_ARTK_MAX_RESIDUAL_LABEL || id == IDC_ARTK_AMP_MODE_LABEL;
    AddControl(int(id), 0, 0, label && wide ? 0 : 1, 0);
  }
}

bool CTrackingPositioning_AdvancedRTKDlg::OffersAmpMode(const AdvancedRTKStruct& record, int value) {
  if (!corvel::zqv::ProcessingModeTable.FindByValue(value)) return false;
  if ((value == kAmpBridge || value == kAmpRare) && record.m_firmwareVersion < kBridgeFirmware) return false;
  return value != kAmpVhd || record.m_hasHeadingL2;
}

void CTrackingPositioning_AdvancedRTKDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Check(pDX, IDC_ARTK_VRS, m_vrs);
  qwl::DDX_Text(pDX, IDC_ARTK_IF_BASELINE, m_ifBaseline);
  qwl::DDV_MinMaxDouble(pDX, m_ifBaseline, 0.0, kMaxIfBaseline);
  qwl::DDX_Check(pDX, IDC_ARTK_WEIGHT, m_weight);
  qwl::DDX_Text(pDX, IDC_ARTK_MAX_RESIDUAL, m_maxResidual);
  qwl::DDV_MinMaxInt(pDX, m_maxResidual, 0, kMaxResidual);
  qwl::DDX_Control(pDX, IDC_ARTK_AMP_MODE, m_cbAmpMode);
}

qwl::BOOL CTrackingPositioning_AdvancedRTKDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  EnableDlgItem(IDC_ARTK_VRS, m_record.m_vrsMode.has_value());
  for (const qwl::UINT id : {IDC_ARTK_IF_BASELINE_LABEL, IDC_ARTK_IF_BASELINE})
    EnableDlgItem(id, m_record.m_ifBaseline.has_value());
  EnableDlgItem(IDC_ARTK_WEIGHT, m_record.m_residualWeighting.has_value());
  for (const qwl::UINT id : {IDC_ARTK_MAX_RESIDUAL_LABEL, IDC_ARTK_MAX_RESIDUAL})
    EnableDlgItem(id, m_record.m_maxResidual.has_value());
  if (m_record.m_ampMode) {
    FillAmpModeCombo(m_cbAmpMode, m_record.m_ampMode);
    for (int i = m_cbAmpMode.GetCount() - 1; i >= 0; --i) {
      if (!OffersAmpMode(m_record, static_cast<int>(m_cbAmpMode.GetItemData(i)))) m_cbAmpMode.DeleteString(i);
    }
    // Deleting the selected entry would move the selection to a neighbour.
    if (!OffersAmpMode(m_record, *m_record.m_ampMode)) m_cbAmpMode.SetCurSel(-1);
  } else {
    for (const qwl::UINT id : {IDC_ARTK_AMP_MODE_LABEL, IDC_ARTK_AMP_MODE}) EnableDlgItem(id, false);
  }
  return qwl::TRUE;
}

void CTrackingPositioning_AdvancedRTKDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (m_record.m_vrsMode) m_record.m_vrsMode = m_vrs != 0;
  if (m_record.m_ifBaseline) m_record.m_ifBaseline = m_ifBaseline;
  if (m_record.m_residualWeighting) m_record.m_residualWeighting = m_weight != 0;
  if (m_record.m_maxResidual) m_record.m_maxResidual = m_maxResidual;
  if (m_record.m_ampMode && m_cbAmpMode.GetCurSel() >= 0) m_record.m_ampMode = GetComboValue(m_cbAmpMode);
  EndDialog(qwl::IDOK);
}
