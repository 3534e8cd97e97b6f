/*
 * Edits the receiver's update intervals, multipath reduction, Nightshift and related switches,
 * together with its anti-jamming record. The first activation calls Read, which disables the
 * controls of values the receiver refuses; Write later uses that enabled state, and for the
 * intervals the optional steps, to decide what to send. OnKillActive checks the intervals, while
 * OnOK writes and may ask for a reset. OnOK leaves a failure or a confirmed reset in m_endResult,
 * where the sheet picks it up after closing.
 */
#include "tessanlib/tracking/TrackingPositioning_AdvPP.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>

#include <pellard/winconst.h>

#include <algorithm>

#include "quilmet/ResizableWnd.h"
#include "rcvlib/mate/rows.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/tracking/AntiJammingDlg.h"
#include "tessanlib/tracking/TrackingCombos.h"
#include "tessanlib/tracking/TrackingResources.h"

namespace {
using namespace tessanlib::tracking;
namespace P = corvel::mate::P;
namespace Ajm = corvel::zqv::AntiJamming;

constexpr wchar_t kTrackingPositioningAdvPPSource[] = L"TrackingPositioning_AdvPP";
const quilmet::CContextHelpRegistar kTrackingPositioningAdvPPHelp(typeid(CTrackingPositioning_AdvPP));

// The result that asks the sheet for a soft reset.
constexpr int kResetResult = 4;
constexpr corvel::zqv::FW_VERSION kGlonassMultipathFirmware{5, 5, 0, 0};
constexpr int kGlonassMultipath = 2;

// The channels' rows in the record's channel order.
constexpr const corvel::mate::PARAM* kChannelRows[] = {&P::AntiJammingGpsL1, &P::AntiJammingGpsL2,
                                                       &P::AntiJammingGpsL5, &P::AntiJammingGlonassL1,
                                                       &P::AntiJammingGlonassL2};
// One index picks both a parameter here and an element of on and present in the record. The
// assertion guards the count only; the order has to be kept by hand.
static_assert(std::size(kChannelRows) == AntiJammingStruct::CHANNEL_COUNT);
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTrackingPositioning_AdvPP, CTrackingPage)
m.Control(qwl::BN_CLICKED, IDC_ADV_ANTI_JAMMING, &CTrackingPositioning_AdvPP::OnAntiJamming);
QWL_END_MESSAGE_MAP()

CTrackingPositioning_AdvPP::CTrackingPositioning_AdvPP(ReceiverPtr receiver)
    : CTrackingPage((EnsureTrackingResources(), std::move(receiver)), IDD_TP_ADV, IDD_TP_ADV_WIDE) {
  if (pellard::IsWideScreen()) {
    for (const qwl::UINT id : {IDC_ADV_RAW_LABEL, IDC_ADV_RAW}) AddControl(int(id), 0, 0, 0.5, 0);
    for (const qwl::UINT id : {IDC_ADV_POS_LABEL, IDC_ADV_POS}) AddControl(int(id), 0.5, 0, 0.5, 0);
  } else {
    for (const qwl::UINT id : {IDC_ADV_RAW_LABEL, IDC_ADV_RAW, IDC_ADV_POS_LABEL, IDC_ADV_POS})
      AddControl(int(id), 0, 0, 1, 0);
  }
  for (const qwl::UINT id : {IDC_ADV_CODE, IDC_ADV_CARRIER, IDC_ADV_NIGHTSHIFT, IDC_ADV_QLL, IDC_ADV_SPOOFING})
    AddControl(int(id), 0, 0, 1, 0);
  AddControl(int(IDC_ADV_ANTI_JAMMING), 0.5, 1, 0, 0);
}

// With a shortest interval of 50, a reported 100 gives a step of 50, a reported 20 gives 20 and a
// reported 0 gives 1. The floor of 1 also keeps the remainder in CheckInterval from dividing by
// zero.
int CTrackingPositioning_AdvPP::StepFor(int shortest, int interval) {
  return std::max(1, std::min(shortest, interval));
}

void CTrackingPositioning_AdvPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTrackingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_ADV_CODE, m_cbCode);
  qwl::DDX_Text(pDX, IDC_ADV_RAW, m_rawInterval);
  qwl::DDX_Text(pDX, IDC_ADV_POS, m_posInterval);
  qwl::DDX_Check(pDX, IDC_ADV_CARRIER, m_carrier);
  qwl::DDX_Check(pDX, IDC_ADV_NIGHTSHIFT, m_nightshift);
  qwl::DDX_Check(pDX, IDC_ADV_QLL, m_quartzLock);
  qwl::DDX_Check(pDX, IDC_ADV_SPOOFING, m_spoofing);
}

// The page object outlives its window, so a window made again must read afresh and must not carry
// over the previous run's result.
qwl::BOOL CTrackingPositioning_AdvPP::OnInitDialog() {
  CTrackingPage::OnInitDialog();
  m_readDone = false;
  m_endResult.reset();
  return qwl::TRUE;
}

// The order matters, because a refused reply leaves the method at once. The firmware comes first
// since ReadCodeMultipath needs it, and each step is set right after its interval, so a refused
// position interval still leaves the raw one usable.
void CTrackingPositioning_AdvPP::ReadRatesAndAntiJamming(corvel::CZqvReceiverMate& mate) {
  m_firmware = mate.GetFirmwareVersion();
  pellard::ustring model;
  IfPresent([&] { model = mate.GetModel(); });
  const corvel::zqv::MODEL_UPDATE_INTERVALS& shortest = corvel::zqv::UpdateIntervalsOf(model);
  m_rawInterval = mate.GetRawMeasurementInterval();
  m_rawStep = StepFor(shortest.rawMs, m_rawInterval);
  m_posInterval = mate.GetPosMeasurementInterval();
  m_posStep = StepFor(shortest.posMs, m_posInterval);
  // A refusal from here on disables the anti-jamming button but not the intervals, whose steps are
  // already set.
  const pellard::ustring board = mate.GetBoardId();
  m_antiJamming.mode = mate.GetAntiJammingMode();
  m_antiJamming.manualBoard = pellard::CompareNoCase(board, L"HZ5") == 0 || pellard::CompareNoCase(board, L"H2Z5") == 0;
  // Each channel is asked on its own, so one the receiver lacks is marked absent without losing
  // the others.
  for (std::size_t i = 0; i < std::size(kChannelRows); ++i) {
    bool& on = m_antiJamming.on[i];
    m_antiJamming.present[i] = IfPresent([&] { on = mate.Get<bool>(*kChannelRows[i]); });
  }
}

void CTrackingPositioning_AdvPP::ReadCodeMultipath(corvel::CZqvReceiverMate& mate) {
  // The text, not the row's fallback: a mode the table lacks must not show as "disabled".
  const corvel::zqv::VALUE_ENTRY* row =
      corvel::zqv::MultipathTable.FindByText(mate.GetValueText(P::CodeMultipathReduction));
  const std::optional<int> current = row ? std::optional<int>(row->value) : std::nullopt;
  FillTableCombo(m_cbCode, corvel::zqv::MultipathTable, current);
  if (m_firmware < kGlonassMultipathFirmware) {
    // Going from the last index down keeps a deletion from shifting entries still to be visited:
    // removing index 2 moves the former index 3, which has already been seen.
    for (int i = m_cbCode.GetCount() - 1; i >= 0; --i) {
      if (static_cast<int>(m_cbCode.GetItemData(i)) == kGlonassMultipath) m_cbCode.DeleteString(i);
    }
    // Deleting the selected entry would move the selection to a neighbour.
    if (current == kGlonassMultipath) m_cbCode.SetCurSel(-1);
  }
}

void CTrackingPositioning_AdvPP::Read(corvel::CZqvReceiverMate& mate) {
  UpdateData(qwl::FALSE);  // binds the list
  m_firmware = {};
  m_rawStep.reset();
  m_posStep.reset();
  m_antiJamming = {};
  // Absorbs only a CCommException; another failure leaves Read, reaches WithMate and ends the
  // sheet.
  const auto block = [&](qwl::UINT id, const auto& read) {
    if (!IfPresent(read)) EnableDlgItem(id, false);
  };
  block(IDC_ADV_ANTI_JAMMING, [&] { ReadRatesAndAntiJamming(mate); });
  for (const qwl::UINT id : {IDC_ADV_RAW_LABEL, IDC_ADV_RAW}) EnableDlgItem(id, m_rawStep.has_value());
  for (const qwl::UINT id : {IDC_ADV_POS_LABEL, IDC_ADV_POS}) EnableDlgItem(id, m_posStep.has_value());
  block(IDC_ADV_CODE, [&] { ReadCodeMultipath(mate); });
  block(IDC_ADV_CARRIER, [&] { m_carrier = mate.GetCarrierMultipathReduction() ? 1 : 0; });
  // Both start at 0 so that a refused Nightshift leaves them equal and OnOK asks nothing.
  m_nightshift = m_nightshiftRead = 0;
  block(IDC_ADV_NIGHTSHIFT, [&] { m_nightshift = m_nightshiftRead = mate.GetNightshift() ? 1 : 0; });
  block(IDC_ADV_QLL, [&] { m_quartzLock = mate.GetQuartzLockLoop() ? 1 : 0; });
  block(IDC_ADV_SPOOFING, [&] { m_spoofing = mate.PrintPosRtkAsp() ? 1 : 0; });
}

qwl::BOOL CTrackingPositioning_AdvPP::OnSetActive() {
  const qwl::BOOL active = CTrackingPage::OnSetActive();
  ReadOnFirstActivation(
      m_readDone, kTrackingPositioningAdvPPSource, kLineRead, [this](auto& mate) { Read(mate); }, [] {});
  return active;
}

bool CTrackingPositioning_AdvPP::CheckInterval(int interval, int step, qwl::UINT edit) {
  // With a step of 50, 250 and 5000 pass, 40 is too small and 75 is no multiple.
  if (interval >= step && interval <= kMaxInterval && interval % step == 0) return true;
  qwl::AfxMessageBox(pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_ADV_RATE_RANGE), step, step),
                     pellard::MB_ICONERROR);
  GotoDlgCtrl(GetDlgItem(int(edit)));
  return false;
}

// The interval checks live here and not in OnOK; Write sends the intervals as it finds them. An
// interval without a step was not read, so it cannot hold the user on the page.
qwl::BOOL CTrackingPositioning_AdvPP::OnKillActive() {
  if (!UpdateData(qwl::TRUE)) return qwl::FALSE;
  if (m_rawStep && !CheckInterval(m_rawInterval, *m_rawStep, IDC_ADV_RAW)) return qwl::FALSE;
  if (m_posStep && !CheckInterval(m_posInterval, *m_posStep, IDC_ADV_POS)) return qwl::FALSE;
  return CTrackingPage::OnKillActive();
}

void CTrackingPositioning_AdvPP::OnAntiJamming() {
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  CAntiJammingDlg dialog(m_pReceiver, this, m_antiJamming);
  dialog.DoModal();
}

void CTrackingPositioning_AdvPP::Write(corvel::CZqvReceiverMate& mate) {
  const auto enabled = [this](qwl::UINT id) { return GetDlgItem(int(id))->IsWindowEnabled() != qwl::FALSE; };
  if (m_rawStep) mate.SetRawMeasurementInterval(m_rawInterval);
  if (m_posStep) mate.SetPosMeasurementInterval(m_posInterval);
  if (enabled(IDC_ADV_ANTI_JAMMING)) {
    mate.SetAntiJammingMode(m_antiJamming.mode);
    // The channel switches follow the mode and go out in manual mode only; a channel that was
    // refused during the read is skipped.
    if (m_antiJamming.mode == Ajm::MANUAL) {
      for (std::size_t i = 0; i < std::size(kChannelRows); ++i) {
        if (m_antiJamming.present[i]) mate.Set(*kChannelRows[i], {}, m_antiJamming.on[i]);
      }
    }
  }
  // GetComboValue gives 0 when nothing is selected, which would be sent as a mode, so an empty
  // selection has to be ruled out first.
  if (enabled(IDC_ADV_CODE) && m_cbCode.GetCurSel() >= 0) mate.SetCodeMultipathReduction(GetComboValue(m_cbCode));
  if (enabled(IDC_ADV_CARRIER)) mate.SetCarrierMultipathReduction(m_carrier != 0);
  if (enabled(IDC_ADV_NIGHTSHIFT)) mate.SetNightshift(m_nightshift != 0);
  if (enabled(IDC_ADV_QLL)) mate.SetQuartzLockLoop(m_quartzLock != 0);
  if (enabled(IDC_ADV_SPOOFING)) mate.SetSpoofingDetector(m_spoofing != 0);
}

void CTrackingPositioning_AdvPP::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  // Before the first activation the members hold defaults and not the receiver's values, so they
  // must not be written.
  if (m_readDone) {
    if (!WithMate(kTrackingPositioningAdvPPSource, kLineWrite, EOnFailure::EndSheet, [this](auto& mate) { Write(mate); })) {
      m_endResult = qwl::IDCANCEL;
      return;
    }
    // If Nightshift was read as 0 and the box is now ticked, Write has already sent true. A Yes
    // then stores 4 and ends the sheet with it; a No stores nothing, and the page closes as after
    // a plain OK.
    if (m_nightshift != m_nightshiftRead &&
        qwl::AfxMessageBox(g_TessanLibApp.XLoadString(IDS_ADV_SOFT_RESET),
                           pellard::MB_YESNO | pellard::MB_ICONINFORMATION) == qwl::IDYES) {
      m_endResult = kResetResult;
      EndWindow(kResetResult);
    }
  }
  CTrackingPage::OnOK();
}
