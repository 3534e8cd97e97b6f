// CNtripMessageOutputDlg: the part a dialog shares when it chooses the messages of an NTRIP stream:
// "None", one of the receiver's predefined message sets with the period for the messages the set
// leaves open (0 to 86400 s, shown only with a set), or a list edited message by message
// ("Messages", which then selects the set the list equals, else "User Defined"), and the stream's
// description following every change. The derived dialog names its controls and routes their
// notices to OnSetChanged, OnPeriodChanged and OnMessages.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <vector>

#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/messagesets.h"

class CNtripMessageOutputDlg : public CTessanDialog {
 public:
  static constexpr double kMaxPeriod = 86400;

  struct CONTROLS {
    int set, setLabel, period, periodLabel, description, descriptionLabel, messages;
  };

  void OnSetChanged();
  void OnPeriodChanged();
  void OnMessages();

 protected:
  CNtripMessageOutputDlg(ReceiverPtr receiver, qwl::UINT templateId, qwl::Window* parent, const CONTROLS& controls,
                         const CPredefinedMessageSets& sets);

  // The set combo and the period, within the derived dialog's exchange.
  void ExchangeOutput(qwl::DataExchange* pDX);
  // The combo from the working list (the set it equals, or "User Defined"), the period it gives,
  // and what the selection shows.
  void Refill();

  std::vector<corvel::zqv::MSG> m_Messages;
  double m_dPeriod = 1.0;

 private:
  bool PeriodShown() const;
  void ApplyShowRule();
  void ApplySelection();

  CONTROLS m_ids;
  const CPredefinedMessageSets& m_Sets;
  qwl::ComboBox m_comboSet;
  quilmet::CSipEdit m_editPeriod;
  bool m_bFilling = false;  // the dialog writes the period itself: no change of the user's
};
