/*
 * Merges PPP and L-band records into m_cache and writes the result into a two-column list.
 * UpdatePPPStatus filters the incoming records and hands the rest to ShowStatus, which compares
 * the cache with the rows now in the list and calls Rebuild if the shape differs. Rebuild records
 * the list index of each value row, and the Show functions write through those indices, so they
 * must run after it. A one-second timer removes parts that have gone stale, using the same
 * ShowStatus path.
 */
#include "tessanlib/status/StatusPPP_PP.h"

#include <cstring>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/systime.h"
#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/PPPTexts.h"
#include "tessanlib/status/res/StateResources.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;

// How an L-band field is shown.
enum class Show { Unsigned, Hex, Hundredths, Tenths, ActiveService, OnOff };

// Offset and width are bytes within the record's lband block; label is a string resource id.
struct LBandField {
  int offset;
  int width;
  qwl::UINT label;
  Show show;
};
// The fields lie back to back and cover bytes 0 to 24. Their order is also the order of the rows,
// since entry i is shown in the row stored in m_lbandIndex[i].
constexpr LBandField kLBand[] = {
    {0, 4, 3811, Show::Unsigned},   {4, 2, 3488, Show::Unsigned},   {6, 2, 3812, Show::Hex},
    {8, 2, 3813, Show::Hex},        {10, 4, 3814, Show::Unsigned},  {14, 2, 3815, Show::Hundredths},
    {16, 2, 3816, Show::Hundredths}, {18, 2, 3817, Show::Tenths},   {20, 2, 3818, Show::Hex},
    {22, 1, 3819, Show::ActiveService}, {23, 1, 3820, Show::Unsigned}, {24, 1, 3821, Show::OnOff},
};
// m_lbandIndex has 12 elements and is indexed with the same i, so a longer table would write past
// its end.
static_assert(std::size(kLBand) == 12);
// The active service's names by value; others are "Unknown".
constexpr qwl::UINT kActiveServices[] = {3222, 3059, 3822};
constexpr qwl::UINT kStatusPPPPPUnknown = 3101;

// Position r here is the row that ShowServices fills as rows[r], so both orders must change
// together. The texts are translation keys, looked up in Rebuild.
const wchar_t* const kServiceLabels[] = {L"Service",      L"Solution Mode", L"Good Messages", L"Bad Messages",
                                         L"Status",       L"Station ID",    L"Source ID"};

pellard::ustring StatusPPPPPXlate(std::wstring_view text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

// Each name is translated by itself before joining; an empty list gives an empty text.
pellard::ustring StatusPPPPPJoined(const std::vector<pellard::ustring>& names) {
  pellard::ustring text;
  for (const pellard::ustring& name : names) {
    if (!text.empty()) text += L", ";
    text += StatusPPPPPXlate(name);
  }
  return text;
}

// Assembles a little-endian value by starting at the highest byte: bytes 34 12 (hex) give 0x12
// first, then 0x1234. Widths up to 4 fit the 32-bit result.
std::uint32_t Read(const corvel::IPPPAndLBandListener::STATUS& s, const LBandField& f) {
  std::uint32_t value = 0;
  for (int i = f.width - 1; i >= 0; --i) value = (value << 8) | s.lband[std::size_t(f.offset + i)];
  return value;
}

// Scaled fields arrive as integers: 1234 becomes 12.34 as Hundredths, and 125 becomes 12.5 as
// Tenths. Hex is upper case without a prefix.
pellard::ustring LBandText(std::uint32_t value, Show show) {
  switch (show) {
    case Show::Unsigned:
      return pellard::ustring::ui64toa(value);
    case Show::Hex:
      return pellard::ustring::format(L"%X", value);
    case Show::Hundredths:
      return pellard::ustring::fcvt(value / 100.0, 2, false);
    case Show::Tenths:
      return pellard::ustring::fcvt(value / 10.0, 1, false);
    case Show::ActiveService:
      return g_TessanLibApp.XLoadString(value < std::size(kActiveServices) ? kActiveServices[value] : kStatusPPPPPUnknown);
    case Show::OnOff:
      return g_TessanLibApp.XLoadString(value ? 3143 : 3144);
  }
  return {};
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CStatusPPP_PP, CTessanPropertyPage)
m.OnTimer(&CStatusPPP_PP::OnTimer);
m.Message(qwl::WM_DESTROY, &CStatusPPP_PP::OnDestroy);
QWL_END_MESSAGE_MAP()

CStatusPPP_PP::CStatusPPP_PP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureStateResources(), std::move(receiver)), IDD_STATUS_PPP) {
  m_dwFlags |= 1;
  AddControl(int(IDC_STATE_LIST), 0, 0, 1, 1);
}

// OnInitDialog uses m_list right after its base call, so the control has to be bound by then.
void CStatusPPP_PP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_STATE_LIST), m_list);
}

qwl::BOOL CStatusPPP_PP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, g_TessanLibApp.XLoadString(IDS_PARAMETER));
  m_list.InsertColumn(1, g_TessanLibApp.XLoadString(IDS_VALUE));
  m_list.GetHeaderCtrlEx().SetFont(pellard::CGUIFonts().GetBoldFont(), qwl::TRUE);
  m_list.AutosizeColumns(true);
  // With a one-second period, an expired part is noticed up to about a second after its limit.
  m_timer = SetTimer(kAgeTimer, 1000);
  m_lbandShown = m_servicesTime = m_subscriptionsTime = 0;
  return qwl::TRUE;
}

void CStatusPPP_PP::OnDestroy() {
  if (m_timer) KillTimer(m_timer);
  m_timer = 0;
  CTessanPropertyPage::OnDestroy();
}

// Blends each channel separately: weight 255 gives a, 0 gives b. With x = 100, y = 200 and weight
// 32 the result is (3200 + 44600) / 255 = 187, rounded down.
qwl::COLORREF CStatusPPP_PP::MixColors(qwl::COLORREF a, qwl::COLORREF b, int weight) {
  auto mix = [&](int x, int y) { return (x * weight + y * (255 - weight)) / 255; };
  return qwl::RGB(mix(qwl::GetRValue(a), qwl::GetRValue(b)), mix(qwl::GetGValue(a), qwl::GetGValue(b)),
                  mix(qwl::GetBValue(a), qwl::GetBValue(b)));
}

void CStatusPPP_PP::UpdatePPPStatus(const STATUS& status) {
  // Without a window there is no list to write to; the record is dropped and not cached either.
  if (!m_hWnd) return;
  const std::uint32_t now = pellard::GetTickCount();
  // A record is skipped only if it brings no first L-band block, both entry counts equal the
  // cached ones and all three times are at most 500 ms old. The unsigned subtraction stays right
  // when the tick counter wraps: 0x10 - 0xFFFFFFF0 is 32 ms.
  const bool skip = (m_cache.lbandValid || !status.lbandValid) && now - m_lbandShown <= kRefreshMs &&
                    status.services.size() == m_cache.services.size() && now - m_servicesTime <= kRefreshMs &&
                    status.subscriptions.size() == m_cache.subscriptions.size() &&
                    now - m_subscriptionsTime <= kRefreshMs;
  if (!skip) ShowStatus(status);
}

void CStatusPPP_PP::OnTimer(std::uintptr_t id) {
  if (id != kAgeTimer) return;
  const std::uint32_t now = pellard::GetTickCount();
  bool changed = false;
  if (now - m_lbandShown > kStaleMs && m_cache.lbandValid) {
    m_cache.lbandValid = false;
    changed = true;
  }
  if (now - m_servicesTime > kStaleMs && !m_cache.services.empty()) {
    m_cache.services.clear();
    changed = true;
  }
  if (now - m_subscriptionsTime > kStaleMs && !m_cache.subscriptions.empty()) {
    m_cache.subscriptions.clear();
    changed = true;
  }
  // Emptying a part makes the cache differ from the rows on screen, which is what leads ShowStatus
  // to rebuild the list without that block.
  if (changed) {
    const STATUS cache = m_cache;  // ShowStatus merges into the cache
    ShowStatus(cache);
  }
}

void CStatusPPP_PP::ShowStatus(const STATUS& status) {
  const std::uint32_t now = pellard::GetTickCount();
  if (status.lbandValid) {
    m_cache.lband = status.lband;
    m_cache.lbandValid = true;
  }
  // A record without services does not blank the block at once; the cached entries stay until they
  // are stale. Subscriptions are treated the same way.
  if (status.services.empty()) {
    if (now - m_servicesTime > kStaleMs) m_cache.services.clear();
  } else {
    m_cache.services = status.services;
    m_servicesTime = now;
  }
  if (status.subscriptions.empty()) {
    if (now - m_subscriptionsTime > kStaleMs) m_cache.subscriptions.clear();
  } else {
    m_cache.subscriptions = status.subscriptions;
    m_subscriptionsTime = now;
  }
  // Compared with the rows really in the list, not with the previous cache, so changes OnTimer
  // made to the cache are seen too.
  const bool rebuild = m_serviceRows.size() != m_cache.services.size() ||
                       m_subscriptionRows.size() != m_cache.subscriptions.size() || m_lbandRows != m_cache.lbandValid;
  if (rebuild) Rebuild();
  if (status.lbandValid && m_lbandRows) {
    ShowLBand(status);
    m_lbandShown = now;
  }
  // Both read the cache, so they also refill rows a rebuild has just emptied when this record
  // lacked their part.
  ShowServices();
  ShowSubscriptions();
  // A new shape is sized to the values it shows.
  if (rebuild) m_list.AutosizeColumns(true);
}

// The blank row goes only between blocks, so the first block starts at the top whichever one it
// is.
void CStatusPPP_PP::AddSeparator() {
  if (m_list.GetItemCount() > 0) m_list.InsertItem(m_list.GetItemCount(), L"");
}

int CStatusPPP_PP::AddHeading(const pellard::ustring& text) {
  const int row = m_list.InsertItem(m_list.GetItemCount(), text);
  quilmet::CListCtrlEx::CustomDrawInfo info;
  info.crBk = qwl::GetSysColor(qwl::COLOR_HIGHLIGHT);
  info.hFont = pellard::CGUIFonts().GetBoldFont();
  info.bEntireRow = true;
  m_list.EnableItemCustomDraw(row, -1, info);
  return row;
}

// Returns the list index, which the caller keeps for writing the value later.
int CStatusPPP_PP::AddRow(const pellard::ustring& label, int weight) {
  const int row = m_list.InsertItem(m_list.GetItemCount(), label);
  quilmet::CListCtrlEx::CustomDrawInfo info;
  info.crBk = MixColors(qwl::GetSysColor(qwl::COLOR_HIGHLIGHT), qwl::GetSysColor(qwl::COLOR_WINDOW), weight);
  m_list.EnableItemCustomDraw(row, -1, info);
  return row;
}

// Rows are only ever appended here, so the stored indices hold until the next rebuild. With two
// services and one subscription, the services heading is row 0, the services take 1-7 and 8-14,
// the blank row is 15, the next heading 16 and the subscription 17-22.
void CStatusPPP_PP::Rebuild() {
  m_list.DeleteAllItems();
  // Colours are set by row index, and the indices start again from 0 below.
  m_list.DisableCustomDrawForAllItems();
  // Resized even when the block is empty, because ShowStatus takes these sizes as the shape on
  // screen.
  m_serviceRows.resize(m_cache.services.size());
  if (!m_serviceRows.empty()) {
    AddSeparator();
    AddHeading(StatusPPPPPXlate(L"Status of Services"));
    for (std::size_t i = 0; i < m_serviceRows.size(); ++i) {
      const int weight = i % 2 ? kOddWeight : kEvenWeight;
      for (std::size_t r = 0; r < m_serviceRows[i].size(); ++r) m_serviceRows[i][r] = AddRow(StatusPPPPPXlate(kServiceLabels[r]), weight);
    }
  }
  m_subscriptionRows.resize(m_cache.subscriptions.size());
  if (!m_subscriptionRows.empty()) {
    AddSeparator();
    AddHeading(StatusPPPPPXlate(L"Subscriptions"));
    for (std::size_t i = 0; i < m_subscriptionRows.size(); ++i) {
      const int weight = i % 2 ? kOddWeight : kEvenWeight;
      // Built per entry because the fifth label depends on the service. The order must match the
      // rows ShowSubscriptions fills.
      const wchar_t* labels[] = {L"Service", L"Solution Mode", L"Constellation", L"Expiration",
                                 m_cache.subscriptions[i].service == 2 ? L"PAC ID" : L"Fugro ID", L"Engine Version"};
      for (std::size_t r = 0; r < m_subscriptionRows[i].size(); ++r) {
        m_subscriptionRows[i][r] = AddRow(StatusPPPPPXlate(labels[r]), weight);
      }
    }
  }
  m_lbandRows = m_cache.lbandValid;
  if (m_lbandRows) {
    AddSeparator();
    AddHeading(StatusPPPPPXlate(L"L-Band Receiver Status"));
    for (std::size_t i = 0; i < std::size(kLBand); ++i) {
      m_lbandIndex[i] = AddRow(g_TessanLibApp.XLoadString(kLBand[i].label), kEvenWeight);
    }
  }
  m_list.AutosizeColumns(true);
}

void CStatusPPP_PP::SetValue(int row, const pellard::ustring& text) {
  m_list.SetItemText(row, 1, text);
}

void CStatusPPP_PP::ShowLBand(const STATUS& status) {
  for (std::size_t i = 0; i < std::size(kLBand); ++i) SetValue(m_lbandIndex[i], LBandText(Read(status, kLBand[i]), kLBand[i].show));
}

void CStatusPPP_PP::ShowServices() {
  // Both sizes agree after a rebuild; the double bound keeps the indexing within both vectors.
  for (std::size_t i = 0; i < m_serviceRows.size() && i < m_cache.services.size(); ++i) {
    const auto& s = m_cache.services[i];
    const auto& rows = m_serviceRows[i];
    SetValue(rows[0], StatusPPPPPXlate(ppp::ServiceName(s.service, s.status)));
    SetValue(rows[1], StatusPPPPPXlate(ppp::SolutionName(s.service, s.solutionMode)));
    SetValue(rows[2], pellard::ustring::ui64toa(s.goodMessages));
    SetValue(rows[3], pellard::ustring::ui64toa(s.badMessages));
    SetValue(rows[4], StatusPPPPPJoined(ppp::StatusNames(s.service, s.status)));
    SetValue(rows[5], StatusPPPPPXlate(ppp::StationName(s.service, s.stationId)));
    // A source id of 0x7FFF is shown as an empty cell instead of a number.
    SetValue(rows[6], s.sourceId == 0x7FFF ? pellard::ustring() : pellard::ustring::i64toa(s.sourceId));
  }
}

void CStatusPPP_PP::ShowSubscriptions() {
  using SUBSCRIPTION = corvel::IPPPAndLBandListener::SUBSCRIPTION;
  for (std::size_t i = 0; i < m_subscriptionRows.size() && i < m_cache.subscriptions.size(); ++i) {
    const SUBSCRIPTION& s = m_cache.subscriptions[i];
    const auto& rows = m_subscriptionRows[i];
    SetValue(rows[0], StatusPPPPPXlate(ppp::SubscriptionServiceName(s.service)));
    SetValue(rows[1], StatusPPPPPJoined(ppp::SubscriptionSolutionNames(s.service, s.flags)));
    SetValue(rows[2], StatusPPPPPJoined(ppp::SubscriptionConstellationNames(s.flags)));
    pellard::ustring label = L"Expiration Date", value;
    try {
      // Tested first, so a disabled subscription shows that text even if the remaining-time flag
      // is set as well.
      if (s.flags & SUBSCRIPTION::FLAG_DISABLED) {
        value = StatusPPPPPXlate(L"Subscription Disabled");
      } else if (s.flags & SUBSCRIPTION::FLAG_REMAINING) {
        label = L"Remaining Time";
        // The expiration is in seconds here and the span takes milliseconds. It is widened first
        // because the product outgrows 32 bits beyond about 50 days. 90061 s is 1 day, 1 h, 1 min
        // and 1 s, so the format with days is chosen; 3600 s leaves the days out.
        const pellard::CSystemTimeSpan span(std::int64_t(s.expiration) * 1000);
        value = span.Format(span.GetDays() > 0 ? L"%D.%H:%M:%S" : L"%H:%M:%S");
      } else {
        // Without the flag the same field counts seconds from the start of 2000, so 86400 falls
        // one day later.
        const pellard::CSystemTime at = pellard::CSystemTime(2000, 1, 1) + pellard::CSystemTimeSpan(std::int64_t(s.expiration) * 1000);
        value = at.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_LONGDATE);
      }
    } catch (const pellard::CStdException& e) {
      // The label may already have been switched to the remaining time. The error text fills just
      // this cell, and the other rows are still written.
      label = L"Expiration Date";
      value = e.GetMessage();
    }
    // The label is rewritten with each update because the flags can change without a rebuild.
    m_list.SetItemText(rows[3], 0, StatusPPPPPXlate(label));
    SetValue(rows[3], value);
    SetValue(rows[4], s.identifier);
    SetValue(rows[5], s.engineVersion);
  }
}
