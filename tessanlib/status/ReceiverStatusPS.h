// CReceiverStatusPS: the modal "Status" sheet of a connected receiver. It is the one owner of the
// receiver's data stream while it is open: one session, the listeners, each bound to the sheet by
// a notice that posts WM_APP+2 with its code in the high word of wParam, records pulled and
// completed on the UI thread and handed to the pages.
//
// The pages are chosen while the sheet is built from what the receiver says it uses; a query that
// fails counts as "off". Opening saves the current port's messages and output elevation mask,
// sets the mask to -90 and lets the session enable the listeners' messages; closing, however the
// sheet ended, gives the port its messages and mask back (silently on failure). Every question to
// the receiver waits while the UI thread repaints under the wait cursor, and once one of an
// opening or of the closing has gone unanswered the rest are not sent.
//
// Thread safety: UI thread; the listeners fill their queues on the receiver's I/O thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "corvel/IAlmanacListener.h"
#include "corvel/IBaseDistanceListener.h"
#include "corvel/IDataLinkListener.h"
#include "corvel/IHIMUListener.h"
#include "corvel/INotice.h"
#include "corvel/IPPPAndLBandListener.h"
#include "corvel/ISession.h"
#include "corvel/IShortTermBaseListener.h"
#include "corvel/IStatusListener.h"
#include "corvel/IUTCParametersListener.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/status/StatusELCPP.h"
#include "tessanlib/status/StatusHeadingPP.h"
#include "tessanlib/status/StatusDataLinkPP.h"
#include "tessanlib/status/StatusMiscPP.h"
#include "tessanlib/status/StatusPPP_PP.h"
#include "tessanlib/status/StatusPositionInTimePP.h"
#include "tessanlib/status/StatusPositionPP.h"
#include "tessanlib/status/StatusRealTimeLoggingPP.h"
#include "tessanlib/status/StatusSatListPP.h"
#include "tessanlib/status/StatusSatPlotPP.h"
#include "tessanlib/status/StatusRecordCompleter.h"
#include "tessanlib/status/StatusScatterPP.h"

namespace corvel {
class CZqvReceiverMate;
}

class CReceiverStatusPS : public CTessanPropertySheet {
 public:
  enum ENotice : std::uint16_t {
    Status = 1,
    DataLink = 2,
    BaseDistance = 5,
    HIMU = 7,
    Almanac = 8,
    UTCParameters = 9,
    PPPAndLBand = 10,
    ShortTermBase = 11,
  };
  static constexpr qwl::UINT WM_LISTENER_NOTICE = qwl::WM_APP + 2;

  CReceiverStatusPS(ReceiverPtr receiver, qwl::Window* parent);
  ~CReceiverStatusPS() override;

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;

  // What the sheet has gathered so far: completion state, almanacs, leap seconds.
  const CStatusRecordCompleter& Completer() const { return m_completer; }
  // The last status record, as completed for the pages; one no page took gets its satellites'
  // look angles on this call, from the almanacs and leap seconds known now.
  const corvel::IStatusListener::STATUS& LastStatus();
  // The last inertial heading handed on (NaN before the first).
  float LastHeading() const { return m_lastHeading; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void AddPages();
  void SaveOutput(corvel::CZqvReceiverMate& mate);
  void RestoreOutput();
  void ReleaseStream();
  qwl::LRESULT OnListenerNotice(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnCloseButton();
  // Adds the look angles to the last status record's satellites unless it has them.
  void CompleteLookAngles();

  // Before the pages: the sky plot keeps a pointer to its almanacs.
  CStatusRecordCompleter m_completer;
  CStatusPositionPP m_position;
  CStatusMiscPP m_misc;
  CStatusHeadingPP m_heading;
  CStatusELCPP m_elc;
  CStatusDataLinkPP m_dataLink;
  std::array<CStatusSatListPP, 3> m_satLists;
  CStatusSatPlotPP m_skyPlot;
  CStatusPPP_PP m_ppp;
  CStatusScatterPP m_scatter;
  CStatusPositionInTimePP m_positionInTime;
  CStatusRealTimeLoggingPP m_logging;

  std::shared_ptr<corvel::ISession> m_session;
  std::shared_ptr<corvel::IStatusListener> m_status;
  std::shared_ptr<corvel::IDataLinkListener> m_dataLinkListener;
  std::shared_ptr<corvel::IBaseDistanceListener> m_baseDistance;
  std::shared_ptr<corvel::IHIMUListener> m_himu;
  std::shared_ptr<corvel::IAlmanacListener> m_almanac;
  std::shared_ptr<corvel::IUTCParametersListener> m_utc;
  std::shared_ptr<corvel::IPPPAndLBandListener> m_pppListener;
  std::shared_ptr<corvel::IShortTermBaseListener> m_shortTermBase;
  std::vector<std::shared_ptr<corvel::INoticeMsg>> m_notices;

  corvel::IStatusListener::STATUS m_record;  // reused for every status record
  // The last record's satellites still lack their look angles: no page has taken it yet.
  bool m_lookAnglesPending = false;
  float m_lastHeading;

  // The current port's output before the sheet changed it; empty when it could not be read.
  std::optional<std::vector<corvel::zqv::MSG>> m_savedMessages;
  std::optional<int> m_savedMask;
  bool m_outputChanged = false;
  // When the receiver was last heard: its stream's last notice, or the opening.
  std::uint64_t m_lastHeardMs = 0;
};
