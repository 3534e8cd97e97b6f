/*
 * Shows assorted receiver states as a two-column list of names and values. The first OnSetActive
 * calls BuildRows, which probes the receiver and adds only the rows it supports; m_rows maps each
 * row to its list index, or -1 if absent. Records reach the list through ShowValues and Write,
 * while antenna states come from BackgroundTask, which OnTimer starts and which posts its results
 * back to the window. m_written holds the tick of each timed cell, both to limit updates and to
 * blank old values.
 */
#include "tessanlib/status/StatusMiscPP.h"

#include <cstring>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/res/StateResources.h"
#include "tessanlib/status/ValueColumns.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;
using corvel::CZqvReceiverMate;
using StatusMiscPPERow = CStatusMiscPP::ERow;

// The label of each row, in row order.
constexpr qwl::UINT kRowLabels[] = {3733, 3734, 3932, 3735, 3828, 3829, 3890, 3953, 3956, 3957};
// Labels are looked up by ERow value, so a reordered enum needs the same change here; the check
// sees only a differing count.
static_assert(std::size(kRowLabels) == CStatusMiscPP::ROW_COUNT);

// The auto seed states with a text of their own; from 10 on they say why none is made.
struct AutoSeedRow {
  std::uint8_t status;
  const wchar_t* text;
};
constexpr AutoSeedRow kAutoSeed[] = {
    {0, L"Disabled"},
    {1, L"Averaging is in process"},
    {2, L"New point added"},
    {3, L"Point found in catalog"},
    {10, L"\"AutoSeed\" option disabled"},
    {11, L"Unknown antenna type"},
    {12, L"No RTK Fixed solution"},
    {13, L"Low accuracy"},
    {14, L"Catalog is full"},
    {15, L"RTK static mode is off"},
};
// AutoSeedText only picks the text; this limit picks the colour, so 3 is shown dark green and 10
// dark red.
constexpr std::uint8_t kFirstAutoSeedError = 10;

constexpr std::uint16_t kScintillationModerate = 500;
constexpr std::uint16_t kScintillationHigh = 1500;

// A receiver value as its little-endian message bytes.
template <class T, std::size_t N>
T FromBytes(const std::array<std::uint8_t, N>& bytes) {
  // The copy keeps the bytes in their order, so it relies on a little-endian host. The size check
  // stops a type that does not match the field from compiling.
  static_assert(sizeof(T) == N);
  T value;
  std::memcpy(&value, bytes.data(), N);
  return value;
}

pellard::ustring Fixed6(double value) {
  return pellard::ustring::fcvt(value, 6, false);
}

pellard::ustring StatusMiscPPXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CStatusMiscPP, CTessanPropertyPage)
m.OnTimer(&CStatusMiscPP::OnTimer);
m.Message(qwl::WM_DESTROY, &CStatusMiscPP::OnDestroy);
m.Message(CStatusMiscPP::WM_ANTENNA_STATUS, &CStatusMiscPP::OnAntennaStatus);
QWL_END_MESSAGE_MAP()

CStatusMiscPP::CStatusMiscPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureStateResources(), std::move(receiver)), IDD_STATUS_MISC) {
  m_rows.fill(-1);
  m_dwFlags |= 1;
  AddControl(int(IDC_STATE_LIST), 0, 0, 1, 1);
}

void CStatusMiscPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_STATE_LIST), m_list);
}

qwl::BOOL CStatusMiscPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  {
    pellard::CLocker lock(this);
    // A dialog created anew starts with an empty list, so the next activation has to build the
    // rows again.
    m_rowsBuilt = false;
    m_active = false;
  }
  m_timer = 0;
  m_rows.fill(-1);
  // No listed state has the value 255, so the first listed state counts as a change and is
  // written.
  m_lastAutoSeed = 255;
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, g_TessanLibApp.XLoadString(IDS_PARAMETER));
  m_list.InsertColumn(1, g_TessanLibApp.XLoadString(IDS_VALUE));
  m_list.SetFont(pellard::CGUIFonts().GetBoldFont(), qwl::TRUE);
  SizeColumns();
  return qwl::TRUE;
}

int CStatusMiscPP::AppendRow(StatusMiscPPERow row, qwl::UINT label) {
  // The list index depends on which rows came before, so it can differ from the ERow value; other
  // methods must go through m_rows.
  m_rows[row] = m_list.InsertItem(m_list.GetItemCount(), g_TessanLibApp.XLoadString(label));
  return m_rows[row];
}

void CStatusMiscPP::BuildRows() {
  // These four rows need no query and come first, so they are there even without a receiver.
  for (const StatusMiscPPERow row : {StatusMiscPPERow::TRACKING_TIME, StatusMiscPPERow::OSCILLATOR_OFFSET, StatusMiscPPERow::CLOCK_OFFSET, StatusMiscPPERow::CLOCK_DERIVATIVE}) {
    AppendRow(row, kRowLabels[row]);
  }
  if (m_pReceiver) {
    try {
      CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
      // Each probe in its own guard: a receiver without the parameter only loses that row.
      auto probe = [&](auto&& step) {
        // Only a CCommException is absorbed here. Any other CStdException leaves through the outer
        // handler and skips the remaining probes, while rows already added stay.
        try {
          step();
        } catch (const pellard::CCommException&) {
        }
      };
      probe([&] {
        // One query decides both rows, so they appear together or not at all.
        if (mate.PrintRawIonodet()) {
          AppendRow(StatusMiscPPERow::SCINTILLATION, kRowLabels[StatusMiscPPERow::SCINTILLATION]);
          AppendRow(StatusMiscPPERow::AFFECTED_SATELLITES, kRowLabels[StatusMiscPPERow::AFFECTED_SATELLITES]);
        }
      });
      probe([&] {
        if (mate.PrintRefAvgMode()) AppendRow(StatusMiscPPERow::AUTO_SEED, kRowLabels[StatusMiscPPERow::AUTO_SEED]);
      });
      probe([&] {
        if (mate.PrintPosRtkAsp()) AppendRow(StatusMiscPPERow::SPOOFING, kRowLabels[StatusMiscPPERow::SPOOFING]);
      });
      probe([&] {
        // The value is not needed yet: the call is made so that a receiver which rejects the
        // parameter throws before the row is added.
        mate.PrintAntRcvDc();
        if (mate.PrintAntCurinp() == corvel::zqv::Antenna::EXTERNAL) {
          AppendRow(StatusMiscPPERow::EXTERNAL_ANTENNA, kRowLabels[StatusMiscPPERow::EXTERNAL_ANTENNA]);
        }
      });
      probe([&] {
        mate.PrintAntHdDc();
        if (mate.PrintLockHd()) AppendRow(StatusMiscPPERow::HD_ANTENNA, kRowLabels[StatusMiscPPERow::HD_ANTENNA]);
      });
    } catch (const pellard::CStdException&) {
      // No mate: the fixed rows only.
    }
  }
  SizeColumns();
  m_timer = SetTimer(kRefreshTimer, 1000);
  pellard::CLocker lock(this);
  // Only antennas that got a row are polled. The flags are set under the lock because
  // BackgroundTask reads and clears them on its own thread.
  m_polled = {m_rows[StatusMiscPPERow::EXTERNAL_ANTENNA] >= 0, m_rows[StatusMiscPPERow::HD_ANTENNA] >= 0};
  m_rowsBuilt = true;
}

qwl::BOOL CStatusMiscPP::OnSetActive() {
  bool built = false;
  {
    pellard::CLocker lock(this);
    built = m_rowsBuilt;
  }
  // The probes wait for the receiver, so they run on the first showing and not when the dialog is
  // created. The lock is released before BuildRows, which takes it itself.
  if (!built) {
    qwl::CWaitCursor wait;
    BuildRows();
  }
  {
    pellard::CLocker lock(this);
    // Set after the rows exist, so a timer tick during the build starts no poll.
    m_active = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

qwl::BOOL CStatusMiscPP::OnKillActive() {
  {
    pellard::CLocker lock(this);
    m_active = false;
  }
  return CTessanPropertyPage::OnKillActive();
}

void CStatusMiscPP::OnDestroy() {
  if (m_timer) KillTimer(m_timer);
  m_timer = 0;
  CTessanPropertyPage::OnDestroy();
}

std::optional<quilmet::CListCtrlEx2::SUBITEM> CStatusMiscPP::ValueCell(StatusMiscPPERow row) const {
  // No value means the row is absent; an empty cell means the row exists but its value cell could
  // not be read.
  if (m_rows[row] < 0) return std::nullopt;
  quilmet::CListCtrlEx2::ITEM item;
  if (!static_cast<const quilmet::CListCtrlEx2&>(m_list).GetItem(m_rows[row], 0, item) || item.subItems.size() < 2) {
    return quilmet::CListCtrlEx2::SUBITEM{};
  }
  return item.subItems[1];
}

void CStatusMiscPP::SizeColumns() {
  FitValueColumns(m_list, [this](int row, int col) { return m_list.GetItemText(row, col); });
}

void CStatusMiscPP::Write(StatusMiscPPERow row, const pellard::ustring& text, std::optional<qwl::COLORREF> colour, bool timed) {
  const int index = m_rows[row];
  // Callers may write any row; one this receiver does not have is ignored.
  if (index < 0) return;
  quilmet::CListCtrlEx2::SUBITEM* cell = m_list.SetItemText(index, 1, text);
  if (cell && colour) {
    cell->crText = *colour;
    // The colour is set directly in the cell after the text call, so the list is asked to repaint.
    m_list.Invalidate();
  }
  // A value is never shown cut until the next tick.
  SizeColumns();
  // Rows written with timed false get no entry here, so OnTimer does not blank them. This holds
  // for the antenna rows.
  if (timed) m_written[index] = pellard::GetTickCount();
}

bool CStatusMiscPP::Due(StatusMiscPPERow row, std::uint32_t now) const {
  const auto it = m_written.find(m_rows[row]);
  // A row not written before is due at once. Callers check that the row exists first, because
  // absent rows all share the index -1.
  return it == m_written.end() || now - it->second >= kRefreshMs;
}

pellard::ustring CStatusMiscPP::TrackingTimeText(std::uint32_t seconds) {
  // 93784 seconds leave 7384 after one day and give "1d 02:03:04"; below a day the day part is
  // dropped, so 59 gives "00:00:59".
  const unsigned days = seconds / 86400, rest = seconds % 86400;
  const unsigned h = rest / 3600, m = rest % 3600 / 60, s = rest % 60;
  return days > 0 ? pellard::ustring::format(L"%ud %02u:%02u:%02u", days, h, m, s)
                  : pellard::ustring::format(L"%02u:%02u:%02u", h, m, s);
}

pellard::ustring CStatusMiscPP::AutoSeedText(std::uint8_t status) {
  for (const AutoSeedRow& row : kAutoSeed) {
    if (row.status == status) return StatusMiscPPXlate(row.text);
  }
  // States outside the table, such as 7, still show their number after the translated word.
  return StatusMiscPPXlate(L"Unknown") + pellard::ustring::format(L", %d", int(status));
}

void CStatusMiscPP::OnStatus(const STATUS& status) {
  if (!m_hWnd) return;
  ShowValues(status, std::nullopt);
}

void CStatusMiscPP::OnShortTermBase(std::uint8_t status) {
  if (!m_hWnd) return;
  static const STATUS kEmpty;
  // The default STATUS stands for a record without other values, so this call is about the auto
  // seed row only.
  ShowValues(kEmpty, status);
}

void CStatusMiscPP::ShowValues(const STATUS& status, std::optional<std::uint8_t> autoSeed) {
  const std::uint32_t now = pellard::GetTickCount();
  const auto& pos = status.position;
  // A value that arrives before its row is due is dropped, not queued; the next record after the
  // interval supplies a newer one.
  auto due = [&](StatusMiscPPERow row) { return m_rows[row] >= 0 && Due(row, now); };
  if (pos.ttValue && due(StatusMiscPPERow::TRACKING_TIME)) {
    Write(StatusMiscPPERow::TRACKING_TIME, TrackingTimeText(FromBytes<std::uint32_t>(*pos.ttValue)), {}, true);
  }
  if (pos.ooValue && due(StatusMiscPPERow::OSCILLATOR_OFFSET)) {
    // Scaled to parts per million: a stored 2.5e-7 is shown as 0.25.
    Write(StatusMiscPPERow::OSCILLATOR_OFFSET, Fixed6(double(FromBytes<float>(*pos.ooValue)) * 1e6), {}, true);
  }
  if (pos.toValue && due(StatusMiscPPERow::CLOCK_OFFSET)) {
    Write(StatusMiscPPERow::CLOCK_OFFSET, Fixed6(FromBytes<double>(*pos.toValue) * 1e3), {}, true);
  }
  if (pos.doValue && due(StatusMiscPPERow::CLOCK_DERIVATIVE)) {
    Write(StatusMiscPPERow::CLOCK_DERIVATIVE, Fixed6(double(FromBytes<float>(*pos.doValue)) * 1e6), {}, true);
  }
  if (status.scintillation) {
    const auto& sc = *status.scintillation;
    if (due(StatusMiscPPERow::SCINTILLATION)) {
      // Both limits belong to the middle level: 499 gives the first text, 500 and 1500 the second,
      // 1501 the third.
      const qwl::UINT level = sc.activity < kScintillationModerate ? 3448 : sc.activity <= kScintillationHigh ? 3830 : 3450;
      Write(StatusMiscPPERow::SCINTILLATION,
            g_TessanLibApp.XLoadString(level) + pellard::ustring::format(L" (%u)", unsigned(sc.activity)), {}, true);
    }
    if (due(StatusMiscPPERow::AFFECTED_SATELLITES)) {
      unsigned sum = 0;
      // The counts are added in an unsigned, as a sum of bytes can pass 255.
      for (const std::uint8_t n : sc.affected) sum += n;
      Write(StatusMiscPPERow::AFFECTED_SATELLITES, pellard::ustring::format(L"%u", sum), {}, true);
    }
  }
  // This row has no Due check, so a change of state shows with the record that brings it.
  if (status.spoofing && m_rows[StatusMiscPPERow::SPOOFING] >= 0) {
    const auto& sp = *status.spoofing;
    switch (sp.status) {
      case 'D':
        Write(StatusMiscPPERow::SPOOFING, g_TessanLibApp.XLoadString(3641), kDarkRed, true);
        break;
      case 'N':
        Write(StatusMiscPPERow::SPOOFING, g_TessanLibApp.XLoadString(3954), {}, true);
        break;
      case 'V':
        Write(StatusMiscPPERow::SPOOFING,
              g_TessanLibApp.XLoadString(sp.detected ? 3104 : 3103) +
                  pellard::ustring::format(L" (%ls=%d)", g_TessanLibApp.XLoadString(3955), int(sp.probability)),
              sp.detected ? kDarkRed : kDarkGreen, true);
        break;
      default:
        Write(StatusMiscPPERow::SPOOFING, g_TessanLibApp.XLoadString(3239), kDarkRed, true);
        break;
    }
  }
  if (autoSeed && m_rows[StatusMiscPPERow::AUTO_SEED] >= 0) {
    // Nothing follows this block, so leaving the method here skips no other row.
    if (!Due(StatusMiscPPERow::AUTO_SEED, now)) return;
    if (*autoSeed != m_lastAutoSeed) {
      Write(StatusMiscPPERow::AUTO_SEED, AutoSeedText(*autoSeed), *autoSeed >= kFirstAutoSeedError ? kDarkRed : kDarkGreen,
            false);
      m_lastAutoSeed = *autoSeed;
    }
    // Stamped even when the state is unchanged, which is why Write is called with timed false: a
    // steady state that keeps arriving must not count as stale.
    m_written[m_rows[StatusMiscPPERow::AUTO_SEED]] = now;
  }
}

void CStatusMiscPP::OnTimer(std::uintptr_t id) {
  if (id != kRefreshTimer) return;
  const std::uint32_t now = pellard::GetTickCount();
  for (const auto& [index, tick] : m_written) {
    // The entry stays in m_written, so the cell is blanked on each tick until a new value renews
    // its time.
    if (now - tick > kStaleMs) m_list.SetItemText(index, 1, L"");
  }
  // Values change length as they come; once a second the columns follow them.
  SizeColumns();
  bool poll = false;
  {
    pellard::CLocker lock(this);
    // Nothing is polled while the page is hidden or when neither antenna is left to ask.
    poll = m_active && m_pReceiver && (m_polled[0] || m_polled[1]);
  }
  // A poll still waiting for its replies keeps its tick; the next one starts after it.
  if (poll && !m_task.IsRunning()) StartBackgroundTask();
}

qwl::DWORD CStatusMiscPP::BackgroundTask() {
  std::array<bool, 2> polled;
  {
    pellard::CLocker lock(this);
    // The page can be hidden between the timer's check and the start of this task.
    if (!m_active) return 0;
    // Working on a copy keeps the lock free during the requests, so the UI thread does not wait
    // for replies.
    polled = m_polled;
  }
  std::unique_ptr<CZqvReceiverMate> mate;
  try {
    mate = std::make_unique<CZqvReceiverMate>(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
  } catch (const pellard::CStdException&) {
    return 0;  // this tick polls nothing
  }
  for (std::size_t antenna = 0; antenna < polled.size(); ++antenna) {
    if (!polled[antenna]) continue;
    try {
      const int value = antenna == 0 ? mate->PrintAntRcvDc() : mate->PrintAntHdDc();
      // The list belongs to the UI thread, so the worker posts the value and OnAntennaStatus
      // writes it.
      PostMessage(WM_ANTENNA_STATUS, antenna, value);
    } catch (const pellard::CCommException&) {
      pellard::CLocker lock(this);
      // The receiver refused this parameter, so later ticks leave it out; the loop still goes on
      // to the other antenna.
      m_polled[antenna] = false;
    } catch (const pellard::CStdException&) {
      return 0;  // cancelled or no reply: the tick ends
    }
  }
  return 0;
}

qwl::LRESULT CStatusMiscPP::OnAntennaStatus(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  const StatusMiscPPERow row = wParam == 0 ? StatusMiscPPERow::EXTERNAL_ANTENNA : StatusMiscPPERow::HD_ANTENNA;
  {
    pellard::CLocker lock(this);
    // A value posted before its antenna was dropped from polling can still be in the queue; it is
    // ignored here.
    if (!m_polled[wParam == 0 ? 0 : 1]) return 0;
  }
  const corvel::zqv::CExtAntennaStatusWrapper value(
      static_cast<corvel::zqv::ExtAntennaStatus::EExtAntennaStatus>(static_cast<int>(lParam)));
  Write(row, value.GetDisplayName(), {}, false);
  return 0;
}
