/*
 * Builds a property sheet from the pages the receiver's features call for and feeds them from one
 * session of listeners. The constructor queries the receiver and adds the pages; OnInitDialog
 * saves the port's output settings, attaches the listeners and starts the session. Their notices
 * reach OnListenerNotice, which empties the matching queue into the pages. When the window closes,
 * DoModal first releases the listeners and then restores the saved output. m_record is the one
 * status record the pages are served from, with its look angles worked out on demand.
 */
#include "tessanlib/status/ReceiverStatusPS.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <qwl/uiwait.h>

#include "corvel/AIMRouting.h"
#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/opening.h"
#include "pellard/timeouts.h"
#include "pellard/translator.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/res/StatusResources.h"

namespace {

using namespace tessanlib::status;
using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;

constexpr unsigned kReceiverStatusPSFactor = CZqvReceiverMate::kDefaultFactor;
constexpr int kReceiverStatusPSLineInitFailure = 271;
// Every satellite reported on the sheet's port, whatever its elevation.
constexpr int kAllElevations = -90;

// A feature query while the sheet is built: a failure counts as "off".
template <class F>
auto Ask(F&& query) -> decltype(query()) {
  try {
    return query();
  } catch (const pellard::CStdException&) {
    // The empty value of the query's own type: false for a bool, the zero value for an
    // enumeration.
    return {};
  }
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CReceiverStatusPS, CTessanPropertySheet)
m.Command(qwl::IDCANCEL, &CReceiverStatusPS::OnCloseButton);
m.Message(WM_LISTENER_NOTICE, &CReceiverStatusPS::OnListenerNotice);
QWL_END_MESSAGE_MAP()

CReceiverStatusPS::CReceiverStatusPS(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanPropertySheet((EnsureStatusResources(), receiver), IDS_STATUS_CAPTION, parent, 0, IDI_STATUS, nullptr),
      m_position(receiver),
      m_misc(receiver),
      m_heading(receiver),
      m_elc(receiver),
      m_dataLink(receiver),
      m_satLists{{CStatusSatListPP(receiver), CStatusSatListPP(receiver), CStatusSatListPP(receiver)}},
      m_skyPlot(receiver, &m_completer.Almanacs()),
      m_ppp(receiver),
      m_scatter(receiver),
      m_positionInTime(receiver),
      m_logging(receiver),
      m_lastHeading(std::numeric_limits<float>::quiet_NaN()) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  // The choice of pages is made here, before DoModal creates the window.
  AddPages();
}

CReceiverStatusPS::~CReceiverStatusPS() {
  // Covers a sheet destroyed without a completed DoModal. After one, the pointers are already
  // reset and the call does nothing.
  ReleaseStream();
}

void CReceiverStatusPS::AddPages() {
  // The queries run while the UI thread repaints under the wait cursor; they are part of the
  // sheet's opening, so once one goes unanswered the rest are not sent and a silent receiver costs
  // one reply time-out.
  const pellard::COpening opening;
  std::unique_ptr<CZqvReceiverMate> mate;
  try {
    // If this throws, mate stays null and ask returns empty values without sending anything, so
    // the sheet is still built.
    mate = std::make_unique<CZqvReceiverMate>(m_pReceiver, 0, kReceiverStatusPSFactor);
  } catch (const pellard::CStdException&) {
  }
  auto ask = [&](auto query) {
    using R = decltype(query(*mate));
    // Ask catches inside the function given to WhilePainting, so a failed query ends there as an
    // empty value.
    return mate ? qwl::UiWait::WhilePainting([&] { return Ask([&] { return query(*mate); }); }) : R{};
  };
  // Asked once and kept, because both the data link page and the PPP page depend on it.
  const auto lband = ask([](CZqvReceiverMate& m) { return m.PrintLbandService(); });

  // The pages are members and are added by address; the order of these calls is the order of the
  // tabs.
  AddPage(&m_position);
  AddPage(&m_misc);
  // The second query is sent only when the first says no, which saves a round trip to the
  // receiver. The data link conditions below work the same way.
  if (ask([](CZqvReceiverMate& m) { return m.PrintHdMode(); }) ||
      ask([](CZqvReceiverMate& m) { return m.PrintPosHdMode(); })) {
    AddPage(&m_heading);
  }
  if (ask([](CZqvReceiverMate& m) { return m.PrintInsElcMode(); })) AddPage(&m_elc);
  if (lband == zqv::LBandService::TERRA ||
      ask([](CZqvReceiverMate& m) { return m.IsParameterPresent(L"bt/device/addr"); }) ||
      ask([](CZqvReceiverMate& m) { return m.GetRoverMode(); })) {
    AddPage(&m_dataLink);
  }
  AddPage(&m_satLists[0]);
  // The first satellite list is shown for any receiver. This model adds two more, for antennas 1
  // and 2; otherwise a receiver with PrintLockHd set adds one, which reuses the list at index 1.
  if (ask([](CZqvReceiverMate& m) { return m.IsModel({L"QDX-1"}); })) {
    m_satLists[1].SetAntenna(1, g_TessanLibApp.XLoadString(IDS_SVS_S1));
    AddPage(&m_satLists[1]);
    m_satLists[2].SetAntenna(2, g_TessanLibApp.XLoadString(IDS_SVS_S2));
    AddPage(&m_satLists[2]);
  } else if (ask([](CZqvReceiverMate& m) { return m.PrintLockHd(); })) {
    m_satLists[1].SetAntenna(1, g_TessanLibApp.XLoadString(IDS_SVS_H));
    AddPage(&m_satLists[1]);
  }
  AddPage(&m_skyPlot);
  const auto mode = ask([](CZqvReceiverMate& m) { return m.PrintPosModeCur(); });
  if (mode == zqv::PosComputationMode::PP || mode == zqv::PosComputationMode::PR ||
      lband != zqv::LBandService::NONE) {
    AddPage(&m_ppp);
  }
  AddPage(&m_scatter);
  AddPage(&m_positionInTime);
  AddPage(&m_logging);
}

qwl::BOOL CReceiverStatusPS::OnInitDialog() {
  CTessanPropertySheet::OnInitDialog();
  if (qwl::Window* ok = GetDlgItem(qwl::IDOK)) ok->ShowWindow(qwl::SW_HIDE);
  if (qwl::Window* close = GetDlgItem(qwl::IDCANCEL)) close->SetWindowText(g_TessanLibApp.XLoadString(IDS_CLOSE));
  // Paints the sheet before the requests to the receiver begin.
  UpdateWindow();

  qwl::CWaitCursor wait;
  try {
    // The receiver is asked while the UI thread repaints; in the sheet's opening a silent one
    // costs one time-out.
    CZqvReceiverMate mate(m_pReceiver, 0, kReceiverStatusPSFactor);
    m_completer.Reset();
    qwl::UiWait::WhilePainting([&] { SaveOutput(mate); });
    // Set after the old settings were read but before the first command that changes them, so
    // RestoreOutput also runs when that command throws.
    m_outputChanged = true;
    qwl::UiWait::WhilePainting([&] { mate.SetOutputElevationMask(zqv::CUR_TERM, kAllElevations); });
    m_session = m_pReceiver->CreateSession(zqv::AIM_RoutingSettings{});
    // Gives the silence test in RestoreOutput a starting point for a receiver that never sends a
    // notice.
    m_lastHeardMs = pellard::NowMs();
    // The order of this list gives the indexes passed to attach below: Status is 0, Almanac is 4,
    // ShortTermBase is 7. An entry added in the middle shifts the ones after it.
    for (const ENotice code : {Status, DataLink, BaseDistance, HIMU, Almanac, UTCParameters, PPPAndLBand, ShortTermBase}) {
      m_notices.push_back(corvel::INoticeMsg::CreateInstance(m_hWnd, WM_LISTENER_NOTICE, code));
    }
    auto attach = [&](const auto& listener, std::size_t notice) {
      // Subscribed before the listener joins the session, so the notice is in place when the first
      // record arrives.
      listener->Subscribe(m_notices[notice], corvel::IListener::EVENT_RECORDS);
      m_session->AddListener(listener);
    };
    m_status = corvel::IStatusListener::CreateInstance(10, 0.0, 0.0, 0.1, {});
    attach(m_status, 0);
    m_dataLinkListener = corvel::IDataLinkListener::CreateInstance(1, 0.0);
    attach(m_dataLinkListener, 1);
    m_baseDistance = corvel::IBaseDistanceListener::CreateInstance(1, 0.0);
    attach(m_baseDistance, 2);
    m_himu = corvel::IHIMUListener::CreateInstance(1);
    attach(m_himu, 3);
    m_almanac = corvel::IAlmanacListener::CreateInstance(100);
    attach(m_almanac, 4);
    m_utc = corvel::IUTCParametersListener::CreateInstance(10);
    attach(m_utc, 5);
    m_pppListener = corvel::IPPPAndLBandListener::CreateInstance(1, 0.0);
    attach(m_pppListener, 6);
    // A CCommException here counts as "not averaging" and costs only the short-term base listener;
    // another CStdException reaches the outer handler and closes the sheet.
    bool averaging = false;
    try {
      averaging = qwl::UiWait::WhilePainting([&] { return mate.PrintRefAvgMode(); });
    } catch (const pellard::CCommException&) {
    }
    if (averaging) {
      m_shortTermBase = corvel::IShortTermBaseListener::CreateInstance(1);
      attach(m_shortTermBase, 7);
    }
    // Called once, after the listeners are attached, so that one update covers them together.
    m_session->UpdateMessageOutput(false);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, L"ReceiverStatusPS",
                  kReceiverStatusPSLineInitFailure);
    // DoModal still goes on to ReleaseStream and RestoreOutput, so both run on whatever had been
    // set up before the failure.
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

void CReceiverStatusPS::SaveOutput(CZqvReceiverMate& mate) {
  // What cannot be read is not given back; the sheet still opens.
  try {
    std::vector<zqv::MSG> messages;
    mate.GetPortMessages(zqv::CUR_TERM, messages);
    // An empty list is a saved state too: RestoreOutput then switches the messages off and enables
    // none. A reset member means the list could not be read.
    m_savedMessages = std::move(messages);
  } catch (const pellard::CStdException&) {
    m_savedMessages.reset();
  }
  // Its own try block, so that a failure to read the messages does not cost the mask, nor the
  // other way round.
  try {
    m_savedMask = mate.GetOutputElevationMask(zqv::CUR_TERM);
  } catch (const pellard::CStdException&) {
    m_savedMask.reset();
  }
}

void CReceiverStatusPS::RestoreOutput() {
  if (!m_outputChanged) return;
  // Cleared first, so the settings are restored at most once for each time they were changed.
  m_outputChanged = false;
  // The window's last task, its closing: it runs while the UI thread repaints, on a mate of its
  // own (the window's stop event is set once the window is gone), and sends nothing more once a
  // command went unanswered. A receiver whose stream has stopped for a watchdog period is given
  // one short reply time: the person who closed the window is not kept from the program for the
  // long wait a streaming receiver's "dm" may need.
  const bool silent = pellard::NowMs() - m_lastHeardMs > pellard::Timeouts::kWatchdogPeriodMs;
  const pellard::COpening closing;
  qwl::UiWait::WhilePainting([this, silent] {
    try {
      CZqvReceiverMate mate(m_pReceiver, 0, silent ? 1 : kReceiverStatusPSFactor);
      // The port's messages are switched off before the saved ones are enabled, so those the
      // session asked for do not stay on. The one try block surrounds the whole sequence: the
      // first failure skips the rest.
      mate.DisableMessages(zqv::CUR_TERM, silent ? mate.GetDefaultTimeout() : CZqvReceiverMate::kDisableMessagesTimeoutMs);
      if (m_savedMessages) {
        for (const zqv::MSG& msg : *m_savedMessages) {
          mate.EnableMessage(zqv::CUR_TERM, msg.name, msg.schedule);
        }
      }
      if (m_savedMask) mate.SetOutputElevationMask(zqv::CUR_TERM, *m_savedMask);
    } catch (const pellard::CStdException&) {
    }
  });
}

void CReceiverStatusPS::ReleaseStream() {
  try {
    if (m_session) {
      const std::shared_ptr<corvel::IListener> listeners[] = {m_status, m_dataLinkListener, m_baseDistance, m_himu,
                                                              m_almanac, m_utc, m_pppListener, m_shortTermBase};
      for (const auto& l : listeners) {
        // A listener is null when OnInitDialog failed before creating it, or when the receiver is
        // not averaging.
        if (l) m_session->RemoveListener(l);
      }
    }
  } catch (const pellard::CStdException&) {
  }
  // These resets stand outside the try block, so they run even when RemoveListener throws. The
  // notices go last, after the listeners that were subscribed to them.
  m_status.reset();
  m_dataLinkListener.reset();
  m_baseDistance.reset();
  m_himu.reset();
  m_almanac.reset();
  m_utc.reset();
  m_pppListener.reset();
  m_shortTermBase.reset();
  m_session.reset();
  m_notices.clear();
}

qwl::INT_PTR CReceiverStatusPS::DoModal() {
  const qwl::INT_PTR result = CTessanPropertySheet::DoModal();
  ReleaseStream();
  RestoreOutput();
  return result;
}

const corvel::IStatusListener::STATUS& CReceiverStatusPS::LastStatus() {
  // The angles of the last record may have been put off because no visible page needed them; a
  // caller of this method gets them completed.
  CompleteLookAngles();
  return m_record;
}

void CReceiverStatusPS::CompleteLookAngles() {
  if (!m_lookAnglesPending) return;
  // Cleared before the work, so the angles are computed at most once per record, however many
  // callers ask.
  m_lookAnglesPending = false;
  m_completer.CompleteSatellites(m_record);
}

void CReceiverStatusPS::OnCloseButton() {
  // The question appears only while logging runs, and any answer other than Yes keeps the sheet
  // open.
  if (m_logging.IsLogging() &&
      MessageBox(pellard::CTranslatorInstance::Ref().Xlate(L"Real-Time Logging is in progress. Would you like to stop it?"),
                 {}, pellard::MB_YESNO | pellard::MB_ICONQUESTION) != qwl::IDYES) {
    return;
  }
  EndDialog(qwl::IDCANCEL);
}

qwl::LRESULT CReceiverStatusPS::OnListenerNotice(qwl::WPARAM wParam, qwl::LPARAM) {
  // A notice of any kind counts as a sign of life; RestoreOutput measures the receiver's silence
  // from here.
  m_lastHeardMs = pellard::NowMs();
  // The notice code is in bits 16 to 31: a wParam of 0x00020000 carries code 2.
  switch (static_cast<std::uint16_t>(wParam >> 16)) {
    case Status:
      if (!m_status) break;
      // Several records may wait behind one notice, so the queue is read until it is empty; a
      // notice that comes later and finds nothing does no harm.
      while (m_status->GetNextStatus(m_record)) {
        // The look angles cost three orbit solutions a satellite: only a record whose satellites
        // a page shows now gets them at once; the others drop it.
        m_completer.Take(m_record);
        // Set anew for each record, since the angles completed for the record before do not apply
        // to this one.
        m_lookAnglesPending = true;
        if (m_skyPlot.TakesStatus(m_record) ||
            std::any_of(m_satLists.begin(), m_satLists.end(),
                        [&](const CStatusSatListPP& list) { return list.TakesStatus(m_record); })) {
          CompleteLookAngles();
        }
        // The heading is optional in a record; without it the heading page keeps what it last
        // received.
        if (m_record.position.heading) m_heading.OnHeading(*m_record.position.heading);
        m_position.OnStatus(m_record);
        m_misc.OnStatus(m_record);
        // This includes lists that AddPages did not add to the sheet.
        for (CStatusSatListPP& list : m_satLists) list.OnStatus(m_record);
        m_skyPlot.OnStatus(m_record);
        m_scatter.OnStatus(m_record);
        m_positionInTime.OnStatus(m_record);
        m_logging.OnStatus(m_record);
      }
      break;
    case DataLink:
      if (m_dataLinkListener) {
        std::vector<corvel::IDataLinkListener::DATA_LINK> links;
        while (m_dataLinkListener->GetNextDataLink(links)) m_dataLink.OnDataLink(links);
      }
      break;
    case BaseDistance:
      if (m_baseDistance) {
        // Only the newest distance is shown: the queue is emptied in one go.
        double distance = 0;
        bool any = false;
        while (m_baseDistance->GetNextBaseDistance(distance)) any = true;
        // Without this test an empty queue would send the initial 0 to the page as a distance.
        if (any) m_position.OnBaseDistance(distance);
      }
      break;
    case HIMU:
      if (m_himu) {
        float a = 0, b = 0, c = 0;
        std::int16_t s = 0;
        std::uint8_t n = 0;
        // As with the base distance, each read overwrites the one before, and only the newest set
        // of values reaches the page.
        bool any = false;
        while (m_himu->GetNextHIMU(a, b, c, s, n)) any = true;
        if (any) {
          m_lastHeading = CStatusRecordCompleter::NormaliseAngle(a);
          // The message gives the two level angles the other way round from the bubble's axes.
          m_elc.OnHIMU(m_lastHeading, c, b, static_cast<std::uint16_t>(s), n);
        }
      }
      break;
    case Almanac:
      if (m_almanac) {
        // Each queued almanac is passed on, not just the newest. The sky plot was given the
        // address of this store at construction, so it needs no call of its own.
        std::shared_ptr<zqv::Almanac> almanac;
        while (m_almanac->GetNextAlmanac(almanac)) m_completer.Almanacs().AddAlmanac(almanac);
      }
      break;
    case UTCParameters:
      if (m_utc) {
        // These go to the completer alone; no page is told.
        corvel::IUTCParametersListener::UTC_PARAMETERS parameters;
        while (m_utc->GetNextUTCParameters(parameters)) m_completer.AddUtcParameters(parameters);
      }
      break;
    case PPPAndLBand:
      if (m_pppListener) {
        corvel::IPPPAndLBandListener::STATUS status;
        while (m_pppListener->GetNextStatus(status)) m_ppp.UpdatePPPStatus(status);
      }
      break;
    case ShortTermBase:
      // This listener exists only when the receiver reported averaging at opening.
      if (m_shortTermBase) {
        unsigned char value = 0;
        while (m_shortTermBase->GetNextShortTermBase(value)) m_misc.OnShortTermBase(value);
      }
      break;
    default:
      break;
  }
  return 0;
}
