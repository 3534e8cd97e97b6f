// CExplorerLogPS: the modal sheet "Log "File A"" in which the user edits one receiver log's
// settings: General (mask, prefix, default period, rotation multiplier, message set, RINEX
// version, front-panel use), Destination (drive and folder) and Quotas, the last two only where
// the receiver has them. The pages edit the record in place on OK; the sheet sends nothing.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/logging/ExplorerLogDestinationPP.h"
#include "tessanlib/logging/ExplorerLogGeneralPP.h"
#include "tessanlib/logging/ExplorerLogQuotasPP.h"

class CExplorerLogPS : public quilmet::CResizablePropertySheet {
 public:
  CExplorerLogPS(qwl::Window* parent, corvel::zqv::EDev port, LogSessionSettings& log, const LogCapabilities& caps,
                 int rotationPeriod, const std::vector<pellard::ustring>& sets);

  qwl::BOOL OnInitDialog() override;

 private:
  corvel::zqv::EDev m_port;
  CExplorerLogGeneralPP m_general;
  CExplorerLogDestinationPP m_destination;
  CExplorerLogQuotasPP m_quotas;
};
