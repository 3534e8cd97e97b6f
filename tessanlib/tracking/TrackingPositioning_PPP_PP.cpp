#include "tessanlib/tracking/TrackingPositioning_PPP_PP.h"

#include <qwl/ddx.h>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/tracking/TrackingCombos.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
constexpr wchar_t kTrackingPositioningPPPPPSource[] = L"TrackingPositioning_PPP_PP";
const quilmet::CContextHelpRegistar kTrackingPositioningPPPPPHelp(typeid(CTrackingPositioning_PPP_PP));

// The table value the receiver's text names, none for a text the table lacks.
std::optional<int> ListedValue(corvel::CZqvReceiverMate& mate, const corvel::mate::PARAM& row) {
  const corvel::zqv::VALUE_ENTRY* entry = row.table->FindByText(mate.GetValueText(row));
  return entry ? std::optional<int>(entry->value) : std::nullopt;
}

// The selected entry's value, written only when an entry is selected.
void WriteSelected(corvel::CZqvReceiverMate& mate, const corvel::mate::PARAM& row, const qwl::ComboBox& combo) {
  if (combo.GetCurSel() >= 0) mate.Set(row, {}, GetComboValue(combo));
}
}  // namespace

CTrackingPositioning_PPP_PP::CTrackingPositioning_PPP_PP(ReceiverPtr receiver)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), IDD_TP_PPP) {
  for (const qwl::UINT id : {IDC_PPP_SOURCE_LABEL, IDC_PPP_DYNAMICS_LABEL}) AddControl(int(id), 0, 0, 0.1, 0);
  for (const qwl::UINT id : {IDC_PPP_SOURCE, IDC_PPP_DYNAMICS}) AddControl(int(id), 0.1, 0, 0.9, 0);
  for (const qwl::UINT id : {IDC_PPP_INT_RESOLUTION, IDC_PPP_ALERT_FLAG}) AddControl(int(id), 0, 0, 1, 0);
}

qwl::BOOL CTrackingPositioning_PPP_PP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = false;
  return qwl::TRUE;
}

void CTrackingPositioning_PPP_PP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_PPP_SOURCE, m_cbSource);
  qwl::DDX_Control(pDX, IDC_PPP_DYNAMICS, m_cbDynamics);
  qwl::DDX_Check(pDX, IDC_PPP_INT_RESOLUTION, m_intResolution);
  qwl::DDX_Check(pDX, IDC_PPP_ALERT_FLAG, m_alertFlag);
}

void CTrackingPositioning_PPP_PP::Read(corvel::CZqvReceiverMate& mate) {
  UpdateData(qwl::FALSE);  // binds the lists
  FillTableCombo(m_cbSource, corvel::zqv::CorrectionSourceTable,
                 ListedValue(mate, corvel::mate::P::PppCorrectionSource));
  FillTableCombo(m_cbDynamics, corvel::zqv::DynamicsTable, ListedValue(mate, corvel::mate::P::PppDynamics));
  m_intResolution = mate.GetPppIntegerResolution() ? 1 : 0;
  ShowDlgItem(IDC_PPP_ALERT_FLAG, true);
  m_alertPresent = IfPresent([&] { m_alertFlag = mate.GetPppHealthFlagAnalysis() ? 1 : 0; });
  if (!m_alertPresent) {
    m_alertFlag = 0;
    EnableDlgItem(IDC_PPP_ALERT_FLAG, false);
  }
}

qwl::BOOL CTrackingPositioning_PPP_PP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  if (!m_readDone && WithMate(kTrackingPositioningPPPPPSource, kLineRead, EOnFailure::EndSheet, [this](auto& mate) { Read(mate); })) {
    UpdateData(qwl::FALSE);
    m_readDone = true;
  }
  return active;
}

qwl::BOOL CTrackingPositioning_PPP_PP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  return CTrackingPage::OnKillActive();
}

void CTrackingPositioning_PPP_PP::OnOK() {
  if (!m_readDone) return;
  WriteOnOK(kTrackingPositioningPPPPPSource, kLineWrite, [this](corvel::CZqvReceiverMate& mate) {
    WriteSelected(mate, corvel::mate::P::PppCorrectionSource, m_cbSource);
    WriteSelected(mate, corvel::mate::P::PppDynamics, m_cbDynamics);
    mate.SetPppIntegerResolution(m_intResolution != 0);
    if (m_alertPresent) mate.SetPppHealthFlagAnalysis(m_alertFlag != 0);
  });
}
