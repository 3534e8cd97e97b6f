// The page of one pulse-per-second output ("PPS A", "PPS B"): on or off, period and offset, marked
// pulses with their own period, the active edge, the reference time scale and whether the pulses
// are tied to it. The offset is one number in ns here and two on the receiver: whole ms (rounded to
// the nearest) and the rest in ns, which then lies between -500,000 and 500,000.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include <cstdint>

#include "quilmet/SipEdit.h"
#include "tessanlib/sensors/TimingPage.h"

class CPPS_PP : public CTimingPage {
 public:
  static constexpr int kLineRead = 119;
  static constexpr int kLineWrite = 182;
  static constexpr int kDefaultPeriodMs = 1000;

  struct SPLIT_OFFSET {
    std::int64_t ms;
    std::int64_t ns;
  };
  static SPLIT_OFFSET SplitOffset(std::int64_t offsetNs);

  CPPS_PP(ReceiverPtr receiver, wchar_t channel);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  pellard::ustring GetCaption() const override;

 protected:
  void Read(corvel::CZqvReceiverMate& mate) override;
  void Write(corvel::CZqvReceiverMate& mate) override;
  void FillLists() override;
  void UpdateControls() override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void SetDefaults();

  wchar_t m_channel;
  quilmet::CSipEdit m_edPeriod;
  quilmet::CSipEdit m_edOffset;
  quilmet::CSipEdit m_edMarkedPeriod;
  qwl::ComboBox m_cbEdge;
  qwl::ComboBox m_cbTime;
  int m_enabled = 0;
  int m_period = kDefaultPeriodMs;
  long long m_offset = 0;
  int m_marked = 0;
  int m_markedPeriod = kDefaultPeriodMs;
  int m_tied = 0;
  corvel::zqv::SignalSync::ESignalSync m_edge = corvel::zqv::SignalSync::RISE;
  corvel::zqv::SignalRefTime::ESignalRefTime m_time = corvel::zqv::SignalRefTime::UTC_USNO;
};
