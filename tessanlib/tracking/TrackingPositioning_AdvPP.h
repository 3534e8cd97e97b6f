// The "Adv" page, last of the tracking and positioning sheet: the raw-measurement and position
// update intervals, code and carrier multipath reduction, Nightshift, the quartz lock loop, the
// spoofing detector, and the anti-jamming settings (their dialog edits the page's record). Each
// group the receiver does not answer is disabled and not written.
//
// An interval must lie between its step and 5000 ms and be a multiple of the step; the step is
// the shortest interval the receiver's model supports (the models' table, 50 ms for a model it
// lacks or a receiver that does not name its model), or the interval the receiver reported when
// that is shorter (at least 1 ms). Intervals the receiver did not report are neither checked nor
// written. A code multipath mode the list
// cannot offer (GLONASS on firmware before 5.5, or a text the table lacks) shows no entry and is
// left as it is unless the user picks one.
//
// A changed Nightshift switch takes effect after a soft reset: on OK the page asks, and a Yes
// makes the sheet reset the receiver once it has closed and end with 4.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include <optional>

#include "rcvlib/zqv/fwversion.h"
#include "rcvlib/zqv/updateintervals.h"
#include "tessanlib/tracking/AntiJammingStruct.h"
#include "tessanlib/tracking/TrackingPage.h"

class CTrackingPositioning_AdvPP : public CTrackingPage {
 public:
  explicit CTrackingPositioning_AdvPP(ReceiverPtr receiver);

  static constexpr int kLineRead = 301;
  static constexpr int kLineWrite = 143;
  static constexpr int kMaxInterval = 5000;

  // The step of an interval the receiver reported, on a model whose shortest interval is given.
  static int StepFor(int shortest, int interval);

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  const AntiJammingStruct& AntiJamming() const { return m_antiJamming; }
  // The result the page ended the sheet with from its OnOK: 4 when the user confirmed the soft
  // reset, IDCANCEL when a write failed. The sheet's own OK, which follows the pages' OnOK, does
  // not replace it.
  std::optional<int> EndResult() const { return m_endResult; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Read(corvel::CZqvReceiverMate& mate);
  void ReadRatesAndAntiJamming(corvel::CZqvReceiverMate& mate);
  void ReadCodeMultipath(corvel::CZqvReceiverMate& mate);
  void Write(corvel::CZqvReceiverMate& mate);
  // Whether the interval is valid; otherwise the box, the focus on its edit, false.
  bool CheckInterval(int interval, int step, qwl::UINT edit);
  void OnAntiJamming();

  bool m_readDone = false;
  std::optional<int> m_endResult;
  corvel::zqv::FW_VERSION m_firmware;
  std::optional<int> m_rawStep;  // set once the intervals were read
  std::optional<int> m_posStep;
  int m_rawInterval = 0;
  int m_posInterval = 0;
  int m_carrier = 0;
  int m_nightshift = 0;
  int m_nightshiftRead = 0;
  int m_quartzLock = 0;
  int m_spoofing = 0;
  AntiJammingStruct m_antiJamming;
  qwl::ComboBox m_cbCode;
};
