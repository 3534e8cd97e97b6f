// CSoren2_CreateDCFDlg ("DCF Creator"): edits a Soren2 dealer configuration file (".dcf"): a
// callsign and at most 64 channels, each a frequency, a spacing and a maximum power.
//
// Add takes the channels of the multi-entry dialog in their order, skips quietly one that is
// already in the list (same frequency and spacing) and stops quietly at 64. Edit refuses a
// change that would make the channel another channel's copy (3533) and keeps both. Delete asks
// first. Load runs the file's read checks and shows 3289 for any failure, the editor unchanged;
// the path is remembered after a good read or a CRC mismatch only. Save writes the file whole
// or not at all and shows any failure; its path is remembered either way. Closing drops what
// was not saved. Errors of the file functions are shown (source Soren2_CreateDCFDlg) and leave
// the editor as it was.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/DcfImage.h"
#include "tessanlib/modems/frequency/RadioFileEditorDlg.h"

class CSoren2_CreateDCFDlg : public CRadioFileEditorDlg {
 public:
  explicit CSoren2_CreateDCFDlg(qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  using Channel = tessanlib::frequency::DCF_CHANNEL;

  void OnAdd();
  void OnEdit() override;
  void DeleteRow(int row) override;
  bool PrepareSave() override;
  std::vector<std::uint8_t> BuildFile() override;
  tessanlib::frequency::ImageCheck TakeFile(std::span<const std::uint8_t> file) override;

  void FillList() override;
  void FillRow(int row, const Channel& channel);
  bool IsDuplicate(const Channel& channel, int skip) const;

  std::vector<Channel> m_channels;
  pellard::ustring m_callsign;
  quilmet::CSipEdit m_callsignEdit;
};
