// CVimbra_CreateDCLFDlg ("DCLF Creator"): edits the light radio's channel file (".dclf"): a
// callsign, the serial of the radio it is meant for (empty: the default serial) and its channels.
//
// Add takes the channels of the multi-entry dialog in their order, skips quietly one already
// listed (same frequency and spacing) and stops at 255, the most the file's one-byte count holds,
// saying so (3864). Edit refuses to make a channel another's copy (3533). A row whose channel the
// radio may refuse (above 470 MHz, or off its whole spacing) carries the warning icon. Deleting
// or loading shows the stored callsign and serial again. Load and Save as every radio file editor
// (CRadioFileEditorDlg).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>

#include <vector>

#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/ClfImage.h"
#include "tessanlib/modems/frequency/RadioFileEditorDlg.h"

class CVimbra_CreateDCLFDlg : public CRadioFileEditorDlg {
 public:
  // The row images.
  static constexpr int kImageChannel = 0, kImageWarning = 1;

  explicit CVimbra_CreateDCLFDlg(qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  using Channel = tessanlib::frequency::CLF_CHANNEL;

  void OnAdd();
  void OnEdit() override;
  void DeleteRow(int row) override;
  bool PrepareSave() override;
  std::vector<std::uint8_t> BuildFile() override;
  tessanlib::frequency::ImageCheck TakeFile(std::span<const std::uint8_t> file) override;

  void FillList() override;
  void AddRow(std::size_t index);
  void SetChannelRow(int row, const Channel& channel);
  bool IsDuplicateChannel(const Channel& channel, int skip) const;

  std::vector<Channel> m_channels;
  pellard::ustring m_callsign;
  pellard::ustring m_serial;
  qwl::ImageList m_images;
  quilmet::CSipEdit m_callsignEdit;
  quilmet::CSipEdit m_serialEdit;
};
