/*
 * Shows the receiver's correction links in a list whose first column names the fields and whose
 * further columns each hold one link. OnInitDialog fixes the set of rows by asking the receiver
 * what it supports; OnDataLink then matches the column count to the links and fills the cells.
 * m_lastUpdate ties the two paths together: OnDataLink uses it to drop records that come too soon,
 * and OnTimer uses it to remove the link columns once records stop.
 */
#include "tessanlib/status/StatusDataLinkPP.h"

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/letters.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/res/StateResources.h"
#include "tessanlib/status/ValueColumns.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;
using StatusDataLinkPPERow = CStatusDataLinkPP::ERow;

// The name of each row, in row order.
constexpr qwl::UINT kRowNames[] = {3834, 3305, 3306, 3307, 3314, 3315, 3316, 3657, 3658, 3901};
// kRowNames is indexed by ERow, so both must be reordered together; this check catches only a
// differing count.
static_assert(std::size(kRowNames) == CStatusDataLinkPP::ROW_COUNT);
// Rows 0 to 6 are inserted for every receiver; rows from here on exist only when the Bluetooth
// address parameter is present.
constexpr int kFirstRadioRow = StatusDataLinkPPERow::RSSI;
constexpr int kStatusDataLinkPPColumnWidth = 80;

pellard::ustring Decimal(long long value) {
  return pellard::ustring::format(L"%I64d", value);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CStatusDataLinkPP, CTessanPropertyPage)
m.OnTimer(&CStatusDataLinkPP::OnTimer);
m.Message(qwl::WM_DESTROY, &CStatusDataLinkPP::OnDestroy);
QWL_END_MESSAGE_MAP()

CStatusDataLinkPP::CStatusDataLinkPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureStateResources(), std::move(receiver)), IDD_STATUS_DATALINK) {
  m_dwFlags |= 1;
  AddControl(int(IDC_DATALINK_LIST), 0, 0, 1, 1);
}

void CStatusDataLinkPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_DATALINK_LIST), m_list);
}

qwl::BOOL CStatusDataLinkPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  // The mark icon sits in a link column, and a list view draws images outside its first column
  // only with the subitem image style.
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT | qwl::LVS_EX_SUBITEMIMAGES);
  m_list.InsertColumn(0, g_TessanLibApp.XLoadString(IDS_DATALINK));
  for (int row = 0; row < kFirstRadioRow; ++row) m_list.InsertItem(row, g_TessanLibApp.XLoadString(kRowNames[row]));
  // Optional rows and the mark icon follow the receiver's features; a query that fails leaves
  // them out.
  try {
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, corvel::CZqvReceiverMate::kDefaultFactor);
    if (mate.IsParameterPresent(L"bt/device/addr")) {
      // The radio rows go in as a block, which lets OnDataLink detect them from the item count
      // alone.
      for (int row = kFirstRadioRow; row < ROW_COUNT; ++row) {
        m_list.InsertItem(row, g_TessanLibApp.XLoadString(kRowNames[row]));
      }
    }
    if (mate.IsParameterPresent(L"rover/mode/auto") && !m_images.IsCreated()) {
      const int cx = pellard::GetSystemMetrics(49), cy = pellard::GetSystemMetrics(50);
      pellard::CIcon icon;
      // The mark is the first image added, so it has index 0, the index OnDataLink sets.
      if (m_images.Create(cx, cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, 1, 0) &&
          icon.LoadFromResource(g_TessanLibApp.GetModuleState(), IDI_DATALINK_MARK, cx)) {
        m_images.Add(icon.icon());
      }
      m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
    }
  } catch (const pellard::CStdException&) {
  }
  m_list.SetFont(pellard::CGUIFonts().GetBoldFont(), qwl::TRUE);
  FitValueColumns(m_list, [this](int row, int col) { return m_list.GetItemText(row, col); });
  // Zero lets the first record through once the tick count has reached kRefreshMs.
  m_lastUpdate = 0;
  m_timer = SetTimer(kStaleTimer, 1000);
  return qwl::TRUE;
}

void CStatusDataLinkPP::OnDestroy() {
  if (m_timer) KillTimer(m_timer);
  m_timer = 0;
  CTessanPropertyPage::OnDestroy();
}

void CStatusDataLinkPP::SetCellText(int row, int col, const pellard::ustring& text) {
  // Skips rows this receiver does not have and leaves a cell alone when its text is unchanged.
  if (row < m_list.GetItemCount() && m_list.GetItemText(row, col) != text) m_list.SetItemText(row, col, text);
}

void CStatusDataLinkPP::OnDataLink(const std::vector<DATA_LINK>& links) {
  if (!m_hWnd) return;
  const std::uint32_t now = pellard::GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF6 to 5 it gives
  // 15 ms. A record that comes too early is dropped, not kept for later.
  if (now - m_lastUpdate < kRefreshMs) return;
  m_lastUpdate = now;
  // One more than the links for the column of row names: three links need four columns. An empty
  // record therefore leaves only the names.
  const int wanted = static_cast<int>(links.size()) + 1;
  while (m_list.GetColumnCount() > wanted) m_list.DeleteColumn(m_list.GetColumnCount() - 1);
  while (m_list.GetColumnCount() < wanted) {
    const int col = m_list.GetColumnCount();
    m_list.InsertColumn(col, Decimal(col), qwl::LVCFMT_LEFT, kStatusDataLinkPPColumnWidth, col);
  }
  // Seven items mean no radio rows, ten mean all of them.
  const bool radioRows = m_list.GetItemCount() > kFirstRadioRow;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const DATA_LINK& link = links[i];
    const int col = static_cast<int>(i) + 1;
    SetCellText(StatusDataLinkPPERow::PORT, col, corvel::zqv::PortLetterTable(link.id));
    int mark = 0;
    if (link.link.valid) {
      SetCellText(StatusDataLinkPPERow::DECODER, col, corvel::zqv::DataFormatToString(link.link.decoder));
      SetCellText(StatusDataLinkPPERow::REF_STATION, col, link.link.referenceStation);
      SetCellText(StatusDataLinkPPERow::QUALITY, col, pellard::ustring::fcvt(link.link.quality, 0, false));
      SetCellText(StatusDataLinkPPERow::DELAY, col, Decimal(link.link.delay));
      SetCellText(StatusDataLinkPPERow::RECEIVED, col, Decimal(link.link.received));
      SetCellText(StatusDataLinkPPERow::CORRUPTED, col, Decimal(link.link.corrupted));
      mark = link.link.mark;
    } else {
      // Columns are reused by position, so without this a link with no valid data would show
      // values from an earlier record. The port stays, as it is written for valid and invalid
      // links alike.
      for (int row = StatusDataLinkPPERow::DECODER; row < kFirstRadioRow; ++row) SetCellText(row, col, {});
    }
    if (m_images.IsCreated()) {
      // Only a mark of 1 shows the icon; an invalid link keeps mark 0 and so clears an icon set
      // earlier.
      const int image = mark == 1 ? 0 : -1;
      if (m_list.GetItemImage(StatusDataLinkPPERow::DECODER, col) != image) m_list.SetItemImage(StatusDataLinkPPERow::DECODER, col, image);
    }
    if (!radioRows) continue;
    if (link.bluetooth.valid) {
      SetCellText(StatusDataLinkPPERow::RSSI, col, Decimal(link.bluetooth.rssi));
      SetCellText(StatusDataLinkPPERow::SIGNAL, col, Decimal(link.bluetooth.signalQuality));
      SetCellText(StatusDataLinkPPERow::ADDRESS, col, link.bluetooth.address);
    } else {
      for (int row = kFirstRadioRow; row < ROW_COUNT; ++row) SetCellText(row, col, {});
    }
  }
  // The columns follow the values they show (at most once a second); the row names give way on a
  // narrow screen.
  FitValueColumns(m_list, [this](int row, int col) { return m_list.GetItemText(row, col); });
}

void CStatusDataLinkPP::OnTimer(std::uintptr_t id) {
  if (id != kStaleTimer) return;
  // At exactly 10000 ms the columns still stay. The next accepted record builds them again,
  // because OnDataLink compares the column count each time.
  if (pellard::GetTickCount() - m_lastUpdate <= kStaleMs) return;
  while (m_list.GetColumnCount() > 1) m_list.DeleteColumn(m_list.GetColumnCount() - 1);
}
