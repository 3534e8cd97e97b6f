// CReceiverPortGeneralPP: the first page of a port's settings sheet: what the port takes in (its
// input mode) and what it sends out (no messages, a predefined set of those the receiver can
// output, or a list of the user's own), with the output's elevation mask and, for a set, the
// period of the messages the set leaves to the user. The input mode of the port the program talks
// through is shown but never changed here.
//
// OK writes the input mode (only when one is chosen), the mask, then the output: every output of
// the port off, then each message. A message the receiver refuses does not stop the others: the
// refused ones are named in one box afterwards. A receiver that stops answering stops the output
// there, with a box saying it may be incomplete.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>
#include <qwl/static.h>

#include <memory>
#include <vector>

#include "quilmet/SipEdit.h"
#include "tessanlib/messagesets.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

class CReceiverPortGeneralPP : public CReceiverPortBasePP {
 public:
  CReceiverPortGeneralPP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly);

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnOutputModeChanged();
  void OnMessages();
  void UpdateControls();
  bool LoadSelectedSet();
  bool ValidatePeriod();
  void RefillOutputCombo();
  void Read(corvel::CZqvReceiverMate& mate);
  // false when the receiver stopped answering (said in a box).
  bool WriteOutput(corvel::CZqvReceiverMate& mate);
  bool IsEnabled(qwl::UINT id);

  bool m_activated = false;
  std::unique_ptr<CPredefinedMessageSets> m_catalog;
  corvel::zqv::IMode::EIMode m_inputMode = corvel::zqv::IMode::none;
  std::vector<corvel::zqv::MSG> m_messages;
  int m_rawInterval = 0;
  int m_posInterval = 0;
  qwl::ComboBox m_cbInput;
  qwl::ComboBox m_cbOutput;
  qwl::Static m_stElevation;
  qwl::Static m_stPeriod;
  quilmet::CSipEdit m_edElevation;
  quilmet::CSipEdit m_edPeriod;
  // Whether the mask and the period are shown (checked and written only then).
  bool m_showElevation = false;
  bool m_showPeriod = false;
  int m_elevationMask = 0;
  double m_period = 1.0;
};
