// CCreateMCFDlg ("MCF Creator"): builds a radio channel plan with a callsign and saves it as a
// modem configuration file (".mcf"), or loads one. Save writes the whole file or none and
// remembers the path once written; a callsign over 32 characters keeps the editor from saving.
// Load reads into a fresh plan: a file that is not a valid plan (3289; its path is remembered)
// or that fails to read (the error shown; the path is not remembered) leaves the editor's plan
// and callsign as they were.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "quilmet/SipEdit.h"
#include "sendrel/radiofiles/McfFile.h"
#include "tessanlib/modems/frequency/RadioFileEditorDlg.h"

class CCreateMCFDlg : public CRadioFileEditorDlg {
 public:
  explicit CCreateMCFDlg(qwl::Window* parent);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnAdd();
  void OnEdit() override;
  void DeleteRow(int row) override;
  bool PrepareSave() override;
  std::vector<std::uint8_t> BuildFile() override;
  tessanlib::frequency::ImageCheck TakeFile(std::span<const std::uint8_t> file) override;

  void FillList() override;
  void SetRow(int row, const sendrel::MCF_CHANNEL& channel);

  std::vector<sendrel::MCF_CHANNEL> m_channels;
  pellard::ustring m_callsign;
  quilmet::CSipEdit m_callsignEdit;
};
