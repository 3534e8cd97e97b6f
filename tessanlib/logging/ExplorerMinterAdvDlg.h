// CExplorerMinterAdvDlg: "MINTER", the receiver's front-panel logging: what the FN key (the PWR key
// on some models) does, the dynamics of the data collection it starts, whether recording starts by
// itself, and the file recording always appends to. It edits the logging sessions page's record in
// place and never talks to the receiver; a value the receiver does not have keeps its controls
// disabled and is left alone. OK takes only choices made; Cancel changes nothing.
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/logging/MinterSettings.h"

class CExplorerMinterAdvDlg : public quilmet::CResizableDialog {
 public:
  static constexpr int kMaxFileName = 20;

  CExplorerMinterAdvDlg(qwl::Window* parent, MinterSettings* settings);

  // The models whose key is the PWR key, and those of them whose key has no modes to choose.
  static bool HasPowerKey(std::wstring_view model);
  static bool HasFixedKey(std::wstring_view model);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void UpdateDynamics();

  MinterSettings* m_settings;
  int m_fnKey = -1;
  int m_dynamics = -1;
  int m_autoStart = -1;
  pellard::ustring m_fileName;
  quilmet::CSipEdit m_editFile;
};
