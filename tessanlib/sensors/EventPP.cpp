/*
 * Edits the settings of one event input channel: enable, tie, synchronisation, edge and time
 * scale. Read takes them from the receiver into fields, data exchange and FillLists carry them to
 * the controls, and Write sends the settings back. BackgroundTask polls the lock state, stores it
 * in m_locked under the page's lock and posts WM_POLLED, on which OnLockStatus updates the status
 * text.
 */
#include "tessanlib/sensors/EventPP.h"

#include <qwl/ddx.h>

#include <cwctype>

#include "quilmet/ResizableWnd.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/SensorsResources.h"

namespace {
using namespace tessanlib::sensors;
using namespace corvel::zqv;

const quilmet::CContextHelpRegistar kEventPPHelp(typeid(CEventPP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CEventPP, CTimingPage)
m.Control(qwl::BN_CLICKED, IDC_ENABLE, &CEventPP::UpdateControls);
m.Control(qwl::BN_CLICKED, IDC_EVENT_SYNC, &CEventPP::UpdateControls);
m.Control(qwl::BN_CLICKED, IDC_EVENT_REPEAT, &CEventPP::OnRepeat);
m.Message(WM_POLLED, &CEventPP::OnLockStatus);
QWL_END_MESSAGE_MAP()

CEventPP::CEventPP(ReceiverPtr receiver, wchar_t channel)
    : CTimingPage(std::move(receiver), IDD_EVENT, IDD_EVENT_WIDE, {L"EventPP", kLineRead, kLineWrite}),
      m_channel(channel) {
  Layout({IDC_ENABLE, IDC_TIED, IDC_EVENT_SYNC_GROUP, IDC_EVENT_SYNC, IDC_EVENT_REPEAT},
         {IDC_EDGE_LABEL, IDC_TIME_LABEL, IDC_EVENT_STATUS_LABEL}, {IDC_LIST1, IDC_LIST2, IDC_EVENT_STATUS});
}

pellard::ustring CEventPP::GetCaption() const {
  // The upper-case letter is for the caption; the receiver commands get m_channel as it was passed
  // in, so channel "a" shows as "A".
  return pellard::ustring::format(L"%ls %c", g_TessanLibApp.XLoadString(IDS_EVENT).c_str(),
                                  static_cast<wchar_t>(std::towupper(m_channel)));
}

qwl::BOOL CEventPP::OnInitDialog() {
  m_input = m_tied = m_lock = 0;
  return CTimingPage::OnInitDialog();
}

void CEventPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTimingPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_LIST1), m_cbEdge);
  qwl::DDX_Control(pDX, int(IDC_LIST2), m_cbTime);
  qwl::DDX_Check(pDX, int(IDC_ENABLE), m_input);
  qwl::DDX_Check(pDX, int(IDC_TIED), m_tied);
  qwl::DDX_Check(pDX, int(IDC_EVENT_SYNC), m_lock);
}

void CEventPP::Read(corvel::CZqvReceiverMate& mate) {
  m_input = mate.GetEventInput(m_channel) ? 1 : 0;
  m_tied = mate.GetEventTied(m_channel) ? 1 : 0;
  m_lock = mate.GetEventLock(m_channel) ? 1 : 0;
  m_edge = mate.GetEventEdge(m_channel);
  m_time = mate.GetEventTimeScale(m_channel);
}

void CEventPP::FillLists() {
  FillEnumCombo<CSignalSyncWrapper>(m_cbEdge, m_edge);
  FillEnumCombo<CSignalRefTimeWrapper>(m_cbTime, m_time);
}

void CEventPP::UpdateControls() {
  // Asks the buttons themselves, because a click does not change m_input or m_lock until the next
  // data exchange.
  const bool enabled = IsDlgButtonChecked(IDC_ENABLE) != 0;
  const bool sync = IsDlgButtonChecked(IDC_EVENT_SYNC) != 0;
  Enable({IDC_EDGE_LABEL, IDC_TIME_LABEL, IDC_TIED, IDC_EVENT_SYNC_GROUP, IDC_EVENT_SYNC, IDC_LIST1, IDC_LIST2},
         enabled);
  Enable({IDC_EVENT_STATUS_LABEL, IDC_EVENT_REPEAT, IDC_EVENT_STATUS}, enabled && sync);
}

void CEventPP::Write(corvel::CZqvReceiverMate& mate) {
  mate.SetEventInput(m_channel, m_input != 0);
  mate.SetEventTied(m_channel, m_tied != 0);
  mate.SetEventLock(m_channel, m_lock != 0);
  // The two lists are read straight from their controls, while the check box values above come
  // from the fields, so data exchange must have run before Write.
  mate.SetEventEdge(m_channel, GetEnumComboValue<SignalSync::ESignalSync>(m_cbEdge));
  mate.SetEventTimeScale(m_channel, GetEnumComboValue<SignalRefTime::ESignalRefTime>(m_cbTime));
}

void CEventPP::OnRepeat() {
  RunCommand(kLineRepeat, [this](corvel::CZqvReceiverMate& mate) { mate.SetEventLock(m_channel, true); });
}

qwl::DWORD CEventPP::BackgroundTask() {
  return PollUntilStopped([this](corvel::CZqvReceiverMate& mate) {
    // The receiver is asked before the lock is taken, so OnLockStatus does not have to wait for a
    // reply.
    const bool locked = mate.GetEventLocked(m_channel);
    pellard::CLocker lock(*this);
    m_locked = locked;
    // Posting returns at once; a sent message would wait for OnLockStatus, which needs the lock
    // held here.
    PostMessage(WM_POLLED, 0, 0);
  });
}

qwl::LRESULT CEventPP::OnLockStatus(qwl::WPARAM, qwl::LPARAM) {
  pellard::ustring text;
  {
    pellard::CLocker lock(*this);
    // The message carries no value: the handler takes the latest m_locked, so a message that was
    // queued for a while still shows the current state.
    text = g_TessanLibApp.XLoadString(m_locked ? IDS_ON : IDS_OFF);
  }
  // Text that has not changed is not set again, which spares the field a repaint on every poll.
  if (GetDlgItemText(IDC_EVENT_STATUS) != text) SetDlgItemText(IDC_EVENT_STATUS, text);
  return 0;
}
