// CReceiverPortEchoDupPP: where a port's incoming data is copied to (echo), wrapped or not into
// standard messages with a buffer of up to 128 bytes, the port's echo-off sequence (4 to 32
// characters), and where its outgoing data is copied to (dup). Only what the user changed is
// written; an echo-off sequence is checked only when it was changed, as only then is it written.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/button.h>
#include <qwl/combobox.h>
#include <qwl/edit.h>

#include <vector>

#include "tessanlib/ports/ReceiverPortBasePP.h"

class CReceiverPortEchoDupPP : public CReceiverPortBasePP {
 public:
  static constexpr unsigned kShortestEchoOff = 4;
  static constexpr int kLongestEchoOff = 32;
  static constexpr unsigned kLargestBuffer = 128;

  CReceiverPortEchoDupPP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void UpdateControls();
  // false when a changed echo-off sequence is too short (said in a box, the text selected).
  bool CheckEchoOff();

  bool m_activated = false;
  bool m_read = false;
  // As read.
  corvel::zqv::EDev m_echo = corvel::zqv::DEV_NULL;
  corvel::zqv::EDev m_dup = corvel::zqv::DEV_NULL;
  bool m_wrap = false;
  qwl::BYTE m_buffer = 0;
  pellard::ustring m_echoOff;
  qwl::ComboBox m_cbEcho;
  qwl::ComboBox m_cbDup;
  qwl::Edit m_edEchoOff;
  // Bound to the controls.
  int m_wrapCheck = 0;
  qwl::BYTE m_bufferValue = 0;
  pellard::ustring m_echoOffValue;
};
