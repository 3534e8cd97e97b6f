#include "tessanlib/satellites/SatelliteSetPage.h"

#include <qwl/waitcursor.h>

#include <algorithm>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/satellites.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;

constexpr unsigned kSatelliteSetPageMateFactor = 5;
// The item data: the satellite number in the low byte, the set it came from above it.
constexpr unsigned kSetShift = 16;

qwl::UINT SatelliteSetPageTemplate(qwl::UINT id) {
  EnsureSatellitesResources();
  return id;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSatelliteSetPage, CTessanPropertyPage)
m.Command(ID_TRACK_ALL, &CSatelliteSetPage::OnTrackAllSatellites);
m.Command(ID_TRACK_NONE, &CSatelliteSetPage::OnTrackNoSatellites);
m.Command(ID_USE_ALL, &CSatelliteSetPage::OnUseAllSatellites);
m.Command(ID_USE_NONE, &CSatelliteSetPage::OnUseNoSatellites);
m.UpdateCommandRange(ID_TRACK_ALL, ID_TRACK_NONE, &CSatelliteSetPage::OnUpdateTrackSatellites);
m.UpdateCommandRange(ID_USE_ALL, ID_USE_NONE, &CSatelliteSetPage::OnUpdateUseSatellites);
QWL_END_MESSAGE_MAP()

CSatelliteSetPage::CSatelliteSetPage(ReceiverPtr receiver, const SATELLITE_PAGE& row)
    : CTessanPropertyPage(std::move(receiver), SatelliteSetPageTemplate(row.templateId), WideTemplateOf(row.templateId)), m_row(row) {
  m_dwFlags |= 1;
  AddControl(IDC_TRACK_GROUP, 0, 0, 1, 0.5);
  AddControl(IDC_TRACK_LIST, 0, 0, 1, 0.5);
  AddControl(IDC_USE_GROUP, 0, 0.5, 1, 0.5);
  AddControl(IDC_USE_LIST, 0, 0.5, 1, 0.5);
}

void CSatelliteSetPage::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_TRACK_LIST, m_listTrack);
  qwl::DDX_Control(pDX, IDC_USE_LIST, m_listUse);
}

qwl::BOOL CSatelliteSetPage::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  for (quilmet::CListCtrlEx* list : {&m_listTrack, &m_listUse}) {
    list->SetExtendedStyle(qwl::LVS_EX_CHECKBOXES | qwl::LVS_EX_FULLROWSELECT);
  }
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(m_row.menu));
  return qwl::TRUE;
}

qwl::BOOL CSatelliteSetPage::OnSetActive() {
  const qwl::BOOL active = CTessanPropertyPage::OnSetActive();
  if (!m_bLoaded) Load();
  return active;
}

void CSatelliteSetPage::Load() {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatelliteSetPageMateFactor);
    Read(mate, m_row.track[0], 0, m_listTrack, m_track);
    LoadMore(mate);
    if (m_row.track[1].get) {
      try {
        Read(mate, m_row.track[1], 1, m_listTrack, m_track);
      } catch (const pellard::CCommException&) {
        // The receiver lacks the second set: the list shows the first alone.
      }
    }
    switch (m_row.useGuard) {
      case UseGuard::None:
        ReadUse(mate);
        break;
      case UseGuard::AnyError:
        try {
          ReadUse(mate);
        } catch (const pellard::CStdException&) {
          m_listUse.EnableWindow(qwl::FALSE);
        }
        break;
      case UseGuard::ErrorReply:
        try {
          ReadUse(mate);
        } catch (const pellard::CCommException&) {
          m_listUse.EnableWindow(qwl::FALSE);
        }
        break;
    }
  } catch (const pellard::CCommException& e) {
    // The receiver refused a set: the page keeps what it read, the sheet's other pages stay.
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_row.source, __LINE__);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_row.source, __LINE__);
    EndWindow(qwl::IDCANCEL);
  }
  // A list whose first set was never read has nothing to show and nothing OK may write.
  if (!m_track.read[0]) m_listTrack.EnableWindow(qwl::FALSE);
  if (!m_use.read[0]) m_listUse.EnableWindow(qwl::FALSE);
  UpdateData(qwl::FALSE);
  m_bLoaded = true;
}

void CSatelliteSetPage::ReadUse(corvel::CZqvReceiverMate& mate) {
  for (std::size_t i = 0; i < m_row.use.size() && m_row.use[i].get; ++i)
    Read(mate, m_row.use[i], i, m_listUse, m_use);
}

void CSatelliteSetPage::Read(corvel::CZqvReceiverMate& mate, const SATELLITE_SET_SOURCE& source,
                             std::size_t set, quilmet::CListCtrlEx& list, ListState& state) {
  SatelliteSet read;
  const bool clean = (mate.*source.get)(read);
  for (const auto& [number, flag] : read) state.items.push_back({number, flag, set});
  // The sets of one list in ascending satellite order; a number in two sets is shown for each.
  std::stable_sort(state.items.begin(), state.items.end(),
                   [](const Item& a, const Item& b) { return a.number < b.number; });
  state.read[set] = true;
  state.clean = state.clean && clean;
  Fill(list, state.items);
  list.EnableWindow(state.clean ? qwl::TRUE : qwl::FALSE);
}

void CSatelliteSetPage::Fill(quilmet::CListCtrlEx& list, const std::vector<Item>& items) {
  list.DeleteAllItems();
  for (const Item& item : items) {
    const int row = list.InsertItem(list.GetItemCount(), Label(item.number));
    list.SetItemData(row, (static_cast<std::uintptr_t>(item.set) << kSetShift) |
                              (static_cast<unsigned>(item.number) & 0xFFu));
    list.SetCheck(row, item.flag ? qwl::TRUE : qwl::FALSE);
  }
}

SatelliteSet CSatelliteSetPage::Collect(quilmet::CListCtrlEx& list, std::size_t set) const {
  SatelliteSet pairs;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const std::uintptr_t data = list.GetItemData(row);
    if ((data >> kSetShift) != set) continue;
    // GLONASS keeps frequency channel numbers, which are signed.
    const int number = m_row.system == corvel::zqv::Constellation::GLONASS
                           ? static_cast<int>(static_cast<std::int8_t>(data & 0xFFu))
                           : static_cast<int>(data & 0xFFu);
    pairs.emplace_back(number, list.GetCheck(row) != qwl::FALSE);
  }
  return pairs;
}

pellard::ustring CSatelliteSetPage::Label(int number) const {
  if (m_row.label == LabelRule::ReceiverNumber) {
    return CSatellitesRegistry::GetSatelliteLabel(static_cast<unsigned char>(number));
  }
  return CSatellitesRegistry::GetSatelliteLabel(m_row.system, number);
}

void CSatelliteSetPage::CheckAll(quilmet::CListCtrlEx& list, bool on) {
  for (int row = 0; row < list.GetItemCount(); ++row) list.SetCheck(row, on ? qwl::TRUE : qwl::FALSE);
}

void CSatelliteSetPage::OnUpdateTrackSatellites(qwl::CCmdUI* cmd) {
  cmd->Enable(m_listTrack.m_hWnd && m_listTrack.IsWindowEnabled() ? qwl::TRUE : qwl::FALSE);
}

void CSatelliteSetPage::OnUpdateUseSatellites(qwl::CCmdUI* cmd) {
  const bool enabled = m_listUse.m_hWnd && m_listUse.IsWindowEnabled();
  cmd->Enable(!m_row.useMenuFollowsList || enabled ? qwl::TRUE : qwl::FALSE);
}

void CSatelliteSetPage::OnOK() {
  if (!m_bLoaded || !UpdateData(qwl::TRUE)) return;
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatelliteSetPageMateFactor);
    if (m_track.clean) {
      for (std::size_t i = 0; i < m_track.read.size(); ++i) {
        if (!m_track.read[i]) continue;
        const SatelliteSet pairs = Collect(m_listTrack, i);
        // The optional second set goes back only when the receiver gave it satellites.
        if (i == 0 || !pairs.empty()) (mate.*m_row.track[i].set)(pairs);
      }
    }
    if (m_use.clean && m_listUse.IsWindowEnabled()) {
      for (std::size_t i = 0; i < m_use.read.size(); ++i) {
        if (m_use.read[i]) (mate.*m_row.use[i].set)(Collect(m_listUse, i));
      }
    }
    WriteMore(mate);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, m_row.source, __LINE__);
    return;
  }
  CTessanPropertyPage::OnOK();
}
