// CVimbra_CreateRCLFDlg ("RCLF Creator"): edits the light radio's band file (".rclf"): up to six
// bands, a default channel and the serial number of the radio the file is meant for.
//
// Add refuses a seventh band (3836) and a copy of a band already listed (3609, the reserved bytes
// not compared); Edit refuses to make a band another's copy and keeps it. Save needs a band that
// holds the default channel (frequency within it, power at most its maximum, its spacing allowed;
// 3860 otherwise). Load and Save as every radio file editor (CRadioFileEditorDlg).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/edit.h>

#include <vector>

#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/ClfImage.h"
#include "tessanlib/modems/frequency/RadioFileEditorDlg.h"

class CVimbra_CreateRCLFDlg : public CRadioFileEditorDlg {
 public:
  explicit CVimbra_CreateRCLFDlg(qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  using Band = tessanlib::frequency::RCLF_BAND;

  void OnAdd();
  void OnEdit() override;
  void OnEditDefaultChannel();
  void DeleteRow(int row) override;
  bool PrepareSave() override;
  std::vector<std::uint8_t> BuildFile() override;
  tessanlib::frequency::ImageCheck TakeFile(std::span<const std::uint8_t> file) override;

  void FillList() override;
  void SetBandRow(int row, const Band& band);
  void UpdateDefaultChannelText();
  bool IsDuplicateBand(const Band& band, int skip) const;

  tessanlib::frequency::CLF_CHANNEL m_default;
  std::vector<Band> m_bands;
  pellard::ustring m_serial;
  quilmet::CMFCBase<qwl::Edit> m_defaultText;
  quilmet::CSipEdit m_serialEdit;
};
