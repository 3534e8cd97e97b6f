// CExplorerLogQuotasPP: the logging session sheet's "Quotas" page: limits of the size of all the
// log's files (MB), of their number (up to 3000, 6000 on a KB33 board) and of their storage time
// (hours), each switched on by its box; a cleared box means no limit (0).
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>

#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/logging/LogCapabilities.h"
#include "tessanlib/logging/LogSessionSettings.h"

class CExplorerLogQuotasPP : public quilmet::CResizablePropertyPage {
 public:
  static constexpr unsigned kMaxSize = 65535;
  static constexpr unsigned kMaxTime = 65535;

  CExplorerLogQuotasPP(LogSessionSettings& log, const LogCapabilities& caps);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;
  void OnOK() override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnBox(qwl::UINT id);

  LogSessionSettings& m_log;
  const LogCapabilities& m_caps;
  bool m_initialised = false;
  unsigned m_values[3] = {0, 0, 0};  // size, files, time
};
