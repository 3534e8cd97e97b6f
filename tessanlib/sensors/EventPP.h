// The page of one event input ("Event A", "Event B"): on or off, edge, reference time scale, tied,
// clock synchronisation and its live lock status, which the page's worker asks every second (a
// failed or unreadable answer keeps the last text), and "Repeat Synchronization", which asks the
// receiver to synchronise again at once.
//
// Thread safety: UI thread, but BackgroundTask on the page's worker; they share only the polled
// state, under the page's lock, and the worker posts rather than sends.
#pragma once

#include <qwl/combobox.h>

#include "tessanlib/sensors/TimingPage.h"

class CEventPP : public CTimingPage {
 public:
  static constexpr int kLineRead = 107;
  static constexpr int kLineWrite = 146;
  static constexpr int kLineRepeat = 197;

  CEventPP(ReceiverPtr receiver, wchar_t channel);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  pellard::ustring GetCaption() const override;
  qwl::DWORD BackgroundTask() override;

 protected:
  void Read(corvel::CZqvReceiverMate& mate) override;
  void Write(corvel::CZqvReceiverMate& mate) override;
  void FillLists() override;
  void UpdateControls() override;
  void OnLoaded() override { StartBackgroundTask(); }
  void OnRepeat();
  qwl::LRESULT OnLockStatus(qwl::WPARAM wParam, qwl::LPARAM lParam);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  wchar_t m_channel;
  bool m_locked = false;  // under the page's lock
  qwl::ComboBox m_cbEdge;
  qwl::ComboBox m_cbTime;
  int m_input = 0;
  int m_tied = 0;
  int m_lock = 0;
  corvel::zqv::SignalSync::ESignalSync m_edge = corvel::zqv::SignalSync::RISE;
  corvel::zqv::SignalRefTime::ESignalRefTime m_time = corvel::zqv::SignalRefTime::UTC_USNO;
};
