// The satellites sheet's "Signals" page: a check box per tracking signal the receiver knows
// ("Common Signals For Tracking") and, when the receiver has per-satellite QZSS L6 data locks, a
// list of QZSS satellites ("QZSS L6 Data Signal For Tracking").
//
// A signal is one element of a receiver lock parameter (a single on/off value or a brace list).
// The page reads each parameter on its first activation (a refused one leaves its signals out)
// and writes on OK every parameter whose signals it showed; the elements it does not show go back
// exactly as read, so OK never switches off a signal the user never saw. Checking a signal checks
// its companion, unchecking one unchecks the signals that need it (the signal table); filling the
// list applies no rule.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/satellites/SignalTable.h"

class CSatellites_SignalsPP : public CTessanPropertyPage {
 public:
  explicit CSatellites_SignalsPP(ReceiverPtr receiver);

  // The signals of the page, in their order (shared with the tracking pages).
  static const std::span<const tessanlib::satellites::SIGNAL_ENTRY> s_signalTable;

  // Whether the receiver has per-satellite QZSS L6 data locks (false when it cannot be asked).
  static bool HasQzssL6List(const ReceiverPtr& receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  qwl::BOOL OnSetActive() override;

  void OnTrackAllSignals() { CheckAll(m_listSignals, true); }
  void OnTrackNoSignals() { CheckAll(m_listSignals, false); }
  void OnTrackAllL6() { CheckAll(m_listL6, true); }
  void OnTrackNoL6() { CheckAll(m_listL6, false); }
  void OnSignalChanged(qwl::NMHDR* header, qwl::LRESULT* result);

  // The check of the signal's row; false when the page shows no such signal.
  bool GetSignalCheck(int id, bool& checked);
  bool HasL6List() const { return m_bHasL6List; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Load();
  void Write(corvel::CZqvReceiverMate& mate);
  static void CheckAll(quilmet::CListCtrlEx& list, bool on);
  void SetSignalCheck(int id, bool checked);

  // Per lock parameter (by its place in the parameter table): the elements as read.
  std::map<std::size_t, std::vector<bool>> m_read;
  std::map<int, bool> m_signalStates;
  bool m_bHasL6List;
  bool m_bLoaded = false;
  bool m_bInItemChanged = false;
  bool m_l6Writable = false;
  quilmet::CListCtrlEx m_listSignals{false};
  quilmet::CListCtrlEx m_listL6{false};
};
