// CSoren2_CreateCCFDlg ("CCF Creator"): edits a Soren2 country configuration file (".ccf"): up to
// four bands in fixed slots of one 76-byte image held in memory. Rows list the bands in slot
// order; a deleted band leaves an empty slot that the next Add fills. Add with four bands shows
// 3607. Load runs the file's read checks and shows 3289 for any failure, the image unchanged; the
// path is remembered after a good read or a CRC mismatch only. Save writes the image as it
// stands, whole or not at all, and shows any failure; its path is remembered either way. Errors
// of the file functions are shown (source Soren2_CreateCCFDlg) and leave the editor as it was.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/modems/frequency/CcfImage.h"
#include "tessanlib/modems/frequency/RadioFileEditorDlg.h"

class CSoren2_CreateCCFDlg : public CRadioFileEditorDlg {
 public:
  explicit CSoren2_CreateCCFDlg(qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnAdd();
  void OnEdit() override;
  void DeleteRow(int row) override;
  std::vector<std::uint8_t> BuildFile() override;
  tessanlib::frequency::ImageCheck TakeFile(std::span<const std::uint8_t> file) override;

  void FillList() override;
  void FillRow(int row, const tessanlib::frequency::CCF_BAND& band);

  tessanlib::frequency::CCF_IMAGE m_image;
};
