// CNtrip_Caster_MountpointDlg: "Mountpoint", one stream of a built-in caster: its name (at most 16
// characters, stored without surrounding blanks and unique among the caster's streams, letter case
// counting), its messages as "None", a predefined set with its period, or a list edited message by
// message, and the NTRIP message set description built from them. A description read from the
// receiver that does not match the messages is rebuilt, with a notice. The stream changes on OK only.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "quilmet/SipEdit.h"
#include "rcvlib/mate/caster.h"
#include "tessanlib/ntrip/NtripMessageOutputDlg.h"

class CNtrip_Caster_MountpointDlg : public CNtripMessageOutputDlg {
 public:
  static constexpr int kMaxNameChars = 16;

  CNtrip_Caster_MountpointDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::NTRIP_CASTER_STREAM& stream,
                              const std::map<std::uint8_t, corvel::NTRIP_CASTER_STREAM>& streams, std::uint8_t number,
                              const CPredefinedMessageSets& sets);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  corvel::NTRIP_CASTER_STREAM& m_Stream;
  const std::map<std::uint8_t, corvel::NTRIP_CASTER_STREAM>& m_Streams;
  std::uint8_t m_nNumber;
  pellard::ustring m_strName;
  quilmet::CSipEdit m_editName;
};
