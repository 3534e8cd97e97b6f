// The "External Frequency" page: the receiver's frequency source and an external source's
// frequency, with the source's live status and signal amplitude that the page's worker asks every
// second (posting only what changed; a failed or unreadable answer keeps the last text), and the
// oscillator offset reduction. Each part is active only when the receiver has its tree ("frq",
// "osc") and only that part is read and written.
//
// Thread safety: UI thread, but BackgroundTask on the page's worker; they share only the two
// texts, under the page's lock, and the worker posts rather than sends.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/SipEdit.h"
#include "tessanlib/sensors/TimingPage.h"

class CFrqPP : public CTimingPage {
 public:
  static constexpr int kLineRead = 102;
  static constexpr int kLineWrite = 148;
  static constexpr int kDefaultFrequencyMHz = 10;

  explicit CFrqPP(ReceiverPtr receiver);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::DWORD BackgroundTask() override;

 protected:
  void Read(corvel::CZqvReceiverMate& mate) override;
  void Write(corvel::CZqvReceiverMate& mate) override;
  void FillLists() override;
  void UpdateControls() override;
  void OnLoaded() override { StartBackgroundTask(); }
  qwl::LRESULT OnValue(qwl::WPARAM wParam, qwl::LPARAM lParam);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  // Whether the selected source takes the external frequency (no selection counts as off).
  bool ExternalSelected() const;

  bool m_hasFrequency = false;
  bool m_hasOscillator = false;
  pellard::ustring m_status;     // under the page's lock
  pellard::ustring m_amplitude;  // under the page's lock
  qwl::ComboBox m_cbSource;
  qwl::ComboBox m_cbOscillator;
  quilmet::CSipEdit m_edFrequency;
  int m_frequency = kDefaultFrequencyMHz;
  corvel::zqv::FrqInput::EFrqInput m_source = corvel::zqv::FrqInput::OFF;
  corvel::zqv::OscillatorOffsetReduction::EOscillatorOffsetReduction m_oscillator =
      corvel::zqv::OscillatorOffsetReduction::OFF;
};
