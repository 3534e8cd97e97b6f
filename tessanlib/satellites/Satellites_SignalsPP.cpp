/*
 * Maps check boxes to elements of receiver lock parameters and back. Load walks kParams, keeps the
 * elements of each parameter it could read in m_read, notes the shown ones by signal id in
 * m_signalStates, and makes a row for each table signal that has a state. Write starts from
 * m_read, replaces the shown elements with the current checks and sends each parameter whole. Row
 * data carries the signal id, or the satellite number in the L6 list, so rows are found by id and
 * not by position. In between, OnSignalChanged keeps linked signals in step.
 */
#include "tessanlib/satellites/Satellites_SignalsPP.h"

#include <qwl/listctrl.h>
#include <qwl/waitcursor.h>

#include <array>

#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/satellites.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace {

using namespace tessanlib::satellites;
namespace P = corvel::mate::P;

constexpr unsigned kSatellitesSignalsPPMateFactor = 5;
constexpr wchar_t kSatellitesSignalsPPSource[] = L"Satellites_SignalsPP";
constexpr int kHidden = -1;

const quilmet::CContextHelpRegistar kSatellitesSignalsPPHelp(typeid(CSatellites_SignalsPP));

// A receiver lock parameter and the signals in its elements, in reading and writing order. A
// single value has one element and its row; a list has `count` elements, kHidden for one the
// page does not show.
struct SIGNAL_PARAM {
  const wchar_t* path;
  std::size_t count;               // 0: a single on/off value
  const corvel::mate::PARAM* row;  // the single value's row
  std::array<int, 3> ids;
  bool boardGated;  // read only on the boards that have it
};

// clang-format off
const SIGNAL_PARAM kParams[] = {
    {L"lock/gps/l1c", 2, nullptr, {kHidden, 2, kHidden}, false},
    {L"lock/gps/pcode", 2, nullptr, {0, 1, kHidden}, false},
    {L"lock/gps/l2c", 2, nullptr, {3, 4, kHidden}, false},
    {L"lock/gps/l5", 2, nullptr, {kHidden, 5, kHidden}, false},
    {L"lock/glo/pcode", 2, nullptr, {6, 7, kHidden}, false},
    {L"lock/glo/l2c", 0, &P::GlonassL2cLock, {8, kHidden, kHidden}, false},
    {L"lock/glo/l3", 0, &P::GlonassL3Lock, {9, kHidden, kHidden}, false},
    {L"lock/galileo/E5", 3, nullptr, {10, 11, 12}, false},
    {L"lock/galileo/E6", 3, nullptr, {kHidden, 13, kHidden}, false},
    {L"lock/beidou/b1c", 0, &P::BeiDouB1cLock, {20, kHidden, kHidden}, false},
    {L"lock/beidou/b2", 0, &P::BeiDouB2SignalLock, {21, kHidden, kHidden}, false},
    {L"lock/beidou/signal/b2", 3, nullptr, {23, 24, kHidden}, true},
    {L"lock/beidou/b3", 0, &P::BeiDouB3Lock, {22, kHidden, kHidden}, false},
    {L"lock/waas/l5", 0, &P::SbasL5Lock, {14, kHidden, kHidden}, false},
    {L"lock/qzss/l1c", 2, nullptr, {kHidden, 18, kHidden}, false},
    {L"lock/qzss/l2c", 2, nullptr, {15, 16, kHidden}, false},
    {L"lock/qzss/l5", 2, nullptr, {kHidden, 17, kHidden}, false},
    {L"lock/qzss/lex/pilot", 0, &P::QzssLexPilotLock, {19, kHidden, kHidden}, false},
};
// clang-format on

constexpr const wchar_t* kB2Boards[] = {L"HRV14SX", L"WQ4+", L"KB27", L"KB32", L"KB33"};

// A count of 0 marks a single value, which still fills one element: lock/glo/l3 gives 1,
// lock/gps/l2c gives 2.
std::size_t Elements(const SIGNAL_PARAM& p) {
  return p.count == 0 ? 1 : p.count;
}

bool HasB2Board(const pellard::ustring& board) {
  for (const wchar_t* b : kB2Boards) {
    if (pellard::CompareNoCase(board, b) == 0) return true;
  }
  return false;
}

}  // namespace

const std::span<const SIGNAL_ENTRY> CSatellites_SignalsPP::s_signalTable = SignalTable();

QWL_BEGIN_MESSAGE_MAP(CSatellites_SignalsPP, CTessanPropertyPage)
m.Command(ID_CHECK_ALL, &CSatellites_SignalsPP::OnTrackAllSignals);
m.Command(ID_CHECK_NONE, &CSatellites_SignalsPP::OnTrackNoSignals);
m.Command(ID_TRACK_ALL_L6, &CSatellites_SignalsPP::OnTrackAllL6);
m.Command(ID_TRACK_NO_L6, &CSatellites_SignalsPP::OnTrackNoL6);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_SIGNALS_LIST, &CSatellites_SignalsPP::OnSignalChanged);
QWL_END_MESSAGE_MAP()

bool CSatellites_SignalsPP::HasQzssL6List(const ReceiverPtr& receiver) {
  // Done here because the constructor calls this function while working out the base class's
  // arguments, so the resources are ensured before the template is used.
  EnsureSatellitesResources();
  // A receiver that cannot take a command here fails the sheet's own probes, which report it.
  try {
    corvel::CZqvReceiverMate mate(receiver, 0, kSatellitesSignalsPPMateFactor);
    return mate.IsParameterPresent(L"/par/lock/qzss/l6/sat");
  } catch (const pellard::CStdException&) {
    return false;
  }
}

// The receiver is passed without std::move because the same argument list also hands it to
// HasQzssL6List, and the order in which arguments are evaluated is not fixed. The answer is then
// read back from the chosen template id, which saves a second request to the receiver and keeps
// m_bHasL6List in agreement with the controls the page really has.
CSatellites_SignalsPP::CSatellites_SignalsPP(ReceiverPtr receiver)
    : CTessanPropertyPage(receiver, HasQzssL6List(receiver) ? IDD_SIGNALS_L6 : IDD_SIGNALS),
      m_bHasL6List(m_psp.templateId == IDD_SIGNALS_L6) {
  if (m_bHasL6List) {
    AddControl(IDC_SIGNALS_GROUP, 0, 0, 1, 0.5);
    AddControl(IDC_SIGNALS_LIST, 0, 0, 1, 0.5);
    AddControl(IDC_L6_GROUP, 0, 0.5, 1, 0.5);
    AddControl(IDC_L6_LIST, 0, 0.5, 1, 0.5);
  } else {
    AddControl(IDC_SIGNALS_GROUP, 0, 0, 1, 1);
    AddControl(IDC_SIGNALS_LIST, 0, 0, 1, 1);
  }
}

void CSatellites_SignalsPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_SIGNALS_LIST, m_listSignals);
  if (m_bHasL6List) qwl::DDX_Control(pDX, IDC_L6_LIST, m_listL6);
}

qwl::BOOL CSatellites_SignalsPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_listSignals.SetExtendedStyle(qwl::LVS_EX_CHECKBOXES);
  if (m_bHasL6List) m_listL6.SetExtendedStyle(qwl::LVS_EX_CHECKBOXES);
  // A newly created window has empty lists, so the next activation must read the receiver again.
  m_bLoaded = false;
  m_bInItemChanged = false;
  SetContextMenu(g_TessanLibApp.GetModuleState(),
                 quilmet::MAKEINTRESOURCE(m_bHasL6List ? IDR_SIGNALS_L6_MENU : IDR_SIGNALS_MENU));
  return qwl::TRUE;
}

qwl::BOOL CSatellites_SignalsPP::OnSetActive() {
  if (!m_bLoaded) Load();
  return CTessanPropertyPage::OnSetActive();
}

void CSatellites_SignalsPP::Load() {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesSignalsPPMateFactor);
    const bool b2Board = HasB2Board(mate.GetBoardId());
    for (std::size_t i = 0; i < std::size(kParams); ++i) {
      const SIGNAL_PARAM& p = kParams[i];
      // A skipped parameter gets no entry in m_read, so it shows no signals and Write leaves it
      // alone.
      if (p.boardGated && !b2Board) continue;
      std::vector<bool> elements;
      try {
        // A parameter with a row is read as one value and wrapped in a one-element vector, so the
        // code below and Write can treat both kinds alike.
        elements = p.row ? std::vector<bool>{mate.Get<bool>(*p.row)} : mate.ReadLockList(p.path, p.count);
      } catch (const pellard::CCommException&) {
        // Only a CCommException is passed over like this, and the loop goes on to the next
        // parameter; other failures reach the outer handler, which reports them and closes the
        // page.
        continue;  // the receiver lacks the parameter or holds no on/off there
      }
      m_read[i] = elements;
      for (std::size_t e = 0; e < Elements(p); ++e) {
        if (p.ids[e] != kHidden) m_signalStates[p.ids[e]] = elements[e];
      }
    }
    m_listSignals.DeleteAllItems();
    for (const SIGNAL_ENTRY& s : s_signalTable) {
      const auto state = m_signalStates.find(s.id);
      // No state means that no parameter holding this signal was read, so the signal gets no row.
      if (state == m_signalStates.end()) continue;
      const int row =
          m_listSignals.InsertItem(m_listSignals.GetItemCount(), g_TessanLibApp.XLoadString(s.stringId));
      m_listSignals.SetItemData(row, static_cast<std::uintptr_t>(s.id));
      m_listSignals.SetCheck(row, state->second ? qwl::TRUE : qwl::FALSE);
    }
    if (m_bHasL6List) {
      corvel::CZqvReceiverMate::SatelliteSet satellites;
      const bool clean = mate.GetQzssL6SatLock(satellites);
      m_listL6.DeleteAllItems();
      for (const auto& [number, on] : satellites) {
        const int row =
            m_listL6.InsertItem(m_listL6.GetItemCount(),
                                CSatellitesRegistry::GetSatelliteLabel(static_cast<unsigned char>(number)));
        m_listL6.SetItemData(row, static_cast<std::uintptr_t>(number & 0xFF));
        m_listL6.SetCheck(row, on ? qwl::TRUE : qwl::FALSE);
      }
      // A list read unclean would write its flags to other satellites.
      m_listL6.EnableWindow(clean ? qwl::TRUE : qwl::FALSE);
      m_l6Writable = clean;
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesSignalsPPSource, __LINE__);
    EndWindow(qwl::IDCANCEL);
  }
  m_bLoaded = true;
}

bool CSatellites_SignalsPP::GetSignalCheck(int id, bool& checked) {
  for (int row = 0; row < m_listSignals.GetItemCount(); ++row) {
    if (m_listSignals.GetItemData(row) == static_cast<std::uintptr_t>(id)) {
      checked = m_listSignals.GetCheck(row) != qwl::FALSE;
      return true;
    }
  }
  return false;
}

void CSatellites_SignalsPP::SetSignalCheck(int id, bool checked) {
  for (int row = 0; row < m_listSignals.GetItemCount(); ++row) {
    if (m_listSignals.GetItemData(row) == static_cast<std::uintptr_t>(id)) {
      m_listSignals.SetCheck(row, checked ? qwl::TRUE : qwl::FALSE);
    }
  }
}

void CSatellites_SignalsPP::OnSignalChanged(qwl::NMHDR* header, qwl::LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const qwl::NMLISTVIEW*>(header);
  // While Load fills the list m_bLoaded is still false on the first activation, so the checks it
  // sets trigger no linking. A negative item names no single row, and there would be no id to look
  // up.
  if (!m_bLoaded || m_bInItemChanged || !(change->uChanged & qwl::LVIF_STATE) || change->iItem < 0) return;
  const qwl::UINT image = change->uNewState & qwl::LVIS_STATEIMAGEMASK;
  // State image 1 is an empty box and 2 a checked one. A change of focus or selection also arrives
  // as a state change but carries neither image, so it stops here. Clicking an empty box gives old
  // image 1 and new image 2, hence checked.
  if (image != qwl::INDEXTOSTATEIMAGEMASK(1) && image != qwl::INDEXTOSTATEIMAGEMASK(2)) return;
  if ((change->uOldState & qwl::LVIS_STATEIMAGEMASK) == image) return;
  const bool checked = image == qwl::INDEXTOSTATEIMAGEMASK(2);
  const int id = static_cast<int>(m_listSignals.GetItemData(change->iItem));
  // SetCheck sends this same notification again before it returns. The flag ends those nested
  // calls at once, so links are not followed from one signal to the next: LinkedSignals must
  // itself name every signal that has to change.
  m_bInItemChanged = true;
  for (const int linked : LinkedSignals(id, checked)) SetSignalCheck(linked, checked);
  m_bInItemChanged = false;
}

// Linking still runs for the rows changed here, but it gives linked rows the same value, so the
// list ends up uniform.
void CSatellites_SignalsPP::CheckAll(quilmet::CListCtrlEx& list, bool on) {
  // Without the L6 template m_listL6 is never attached to a window, and the L6 commands then do
  // nothing.
  if (!list.m_hWnd) return;
  for (int row = 0; row < list.GetItemCount(); ++row) list.SetCheck(row, on ? qwl::TRUE : qwl::FALSE);
}

void CSatellites_SignalsPP::Write(corvel::CZqvReceiverMate& mate) {
  for (const auto& [index, read] : m_read) {
    const SIGNAL_PARAM& p = kParams[index];
    // Starting from the elements as read keeps the hidden ones. For lock/gps/l1c read as on, off,
    // with signal 2 now checked, element 0 stays on because it is hidden, element 1 takes the
    // check, and on, on is written.
    std::vector<bool> elements = read;
    bool shown = true;
    for (std::size_t e = 0; e < Elements(p); ++e) {
      bool checked = false;
      if (p.ids[e] == kHidden) continue;
      if (!GetSignalCheck(p.ids[e], checked)) shown = false;
      elements[e] = checked;
    }
    // A signal without a row has no check to take, and its element was just set to off; skipping
    // the whole parameter keeps that from being sent.
    if (!shown) continue;
    for (;;) {
      try {
        if (p.row) {
          mate.Set(*p.row, {}, static_cast<bool>(elements[0]));
        } else {
          mate.WriteLockList(p.path, elements);
        }
        break;
      } catch (const pellard::CStdException& e) {
        const int answer =
            e.ReportError(m_hWnd, pellard::MB_ABORTRETRYIGNORE | pellard::MB_ICONERROR, kSatellitesSignalsPPSource, __LINE__);
        // Retry sends the same elements again, and Ignore gives up this parameter and goes on to
        // the next. Abort rethrows to OnOK, so the remaining parameters and the L6 list are not
        // sent, while those already written stay written.
        if (answer == qwl::IDRETRY) continue;
        if (answer == qwl::IDIGNORE) break;
        throw;
      }
    }
  }
  if (m_bHasL6List && m_l6Writable) {
    corvel::CZqvReceiverMate::SatelliteSet satellites;
    for (int row = 0; row < m_listL6.GetItemCount(); ++row) {
      // Unchecked satellites are included with a false flag, so the receiver is given the full
      // list in the order it was read.
      satellites.emplace_back(static_cast<int>(m_listL6.GetItemData(row)),
                              m_listL6.GetCheck(row) != qwl::FALSE);
    }
    mate.SetQzssL6SatLock(satellites);
  }
}

void CSatellites_SignalsPP::OnOK() {
  // A page that was never activated has nothing to write, but the base OnOK still runs.
  if (m_bLoaded) {
    try {
      qwl::CWaitCursor wait;
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kSatellitesSignalsPPMateFactor);
      Write(mate);
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kSatellitesSignalsPPSource, __LINE__);
      EndWindow(qwl::IDCANCEL);
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}
