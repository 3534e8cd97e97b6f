// CNtrip_Caster_MountpointDlg: "Mountpoint", one stream of a built-in caster: its name (at most 16
// characters, stored without surrounding blanks and unique among the caster's streams, letter case
// counting), its messages as "None", a predefined set with its period, or a list edited message by
// message, and the NTRIP message set description built from them. A description read from the
// receiver that does not match the messages is rebuilt, with a notice. The stream changes on OK only.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <cstdint>
#include <map>
#include <vector>

#include "quilmet/SipEdit.h"
#include "rcvlib/mate/caster.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/messagesets.h"

class CNtrip_Caster_MountpointDlg : public CTessanDialog {
 public:
  static constexpr int kMaxNameChars = 16;
  static constexpr double kMaxPeriod = 86400;

  CNtrip_Caster_MountpointDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::NTRIP_CASTER_STREAM& stream,
                              const std::map<std::uint8_t, corvel::NTRIP_CASTER_STREAM>& streams, std::uint8_t number,
                              const CPredefinedMessageSets& sets);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSetChanged();
  void OnPeriodChanged();
  void OnMessages();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool PeriodShown() const;
  void ApplyShowRule();
  void ApplySelection();
  void Refill();

  corvel::NTRIP_CASTER_STREAM& m_Stream;
  const std::map<std::uint8_t, corvel::NTRIP_CASTER_STREAM>& m_Streams;
  std::uint8_t m_nNumber;
  const CPredefinedMessageSets& m_Sets;
  std::vector<corvel::zqv::MSG> m_Messages;
  pellard::ustring m_strName;
  double m_dPeriod = 1.0;
  bool m_bFilling = false;  // the dialog writes the period itself: no change of the user's
  quilmet::CSipEdit m_editName;
  quilmet::CSipEdit m_editPeriod;
  qwl::ComboBox m_comboSet;
};
