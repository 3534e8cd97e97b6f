// CExplorerLogDestinationPP: the logging session sheet's "Destination" page: the drive the log
// writes to and its folder (letters, digits, the file-name symbols and "/").
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/logging/LogSessionSettings.h"

class CExplorerLogDestinationPP : public quilmet::CResizablePropertyPage {
 public:
  static constexpr int kMaxFolder = 63;

  explicit CExplorerLogDestinationPP(LogSessionSettings& log);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;

 private:
  LogSessionSettings& m_log;
  bool m_initialised = false;
  pellard::ustring m_folder;
  qwl::ComboBox m_drives;
};
