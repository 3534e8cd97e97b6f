// CNtrip_Caster_ConfigPP: one caster of the casters sheet: whether it accepts NTRIP requests, its
// TCP port (2102 offered while it takes none), and its mountpoints, the stream slots in use, added,
// edited (CNtrip_Caster_MountpointDlg) and deleted in memory. A slot is free while its name is
// empty and its msgset has at most one character; deleting frees it (empty name, msgset ";", no
// messages). The caster's record changes on the sheet's OK only.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/caster.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/messagesets.h"

class CNtrip_Caster_ConfigPP : public CTessanPropertyPage {
 public:
  static constexpr int kDefaultPort = 2102;

  CNtrip_Caster_ConfigPP(ReceiverPtr receiver, std::uint8_t number, corvel::NTRIP_CASTER_CONFIG& config);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;

  static bool IsFree(const corvel::NTRIP_CASTER_STREAM& stream) { return stream.name.empty() && stream.msgset.size() <= 1; }

  void OnAccept();
  void OnAdd();
  void OnEdit();
  void OnDelete();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void FillRow(int row, std::uint8_t stream);
  void UpdateControls();
  int FocusedRow() const;
  void OnItemChanged(qwl::NMHDR* header, qwl::LRESULT* result);
  void OnActivated(qwl::NMHDR* header, qwl::LRESULT* result);

  std::uint8_t m_nNumber;
  corvel::NTRIP_CASTER_CONFIG& m_Config;
  std::map<std::uint8_t, corvel::NTRIP_CASTER_STREAM> m_Streams;
  int m_bAccept = 0;
  int m_nPort = kDefaultPort;
  bool m_bLoaded = false;
  std::unique_ptr<CPredefinedMessageSets> m_pSets;
  quilmet::CListCtrlEx m_list;
};
