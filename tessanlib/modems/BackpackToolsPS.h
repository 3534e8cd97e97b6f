// CBackpackToolsPS ("Backpack Tools"): the sheet of the backpack receiver page. It opens only on
// a handheld model that carries a GNSS backpack and whose backpack answers a power query; else it
// shows 3476 and returns IDCANCEL without a window.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>

#include "quilmet/ResizablePropertySheet.h"
#include "tessanlib/modems/BackpackToolsReceiverPP.h"

class CBackpackToolsPS : public quilmet::CResizablePropertySheet {
 public:
  CBackpackToolsPS(qwl::Window* parent, qwl::UINT selectPage);
  ~CBackpackToolsPS() override;

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;

 private:
  std::unique_ptr<CBackpackToolsReceiverPP> m_receiverPage;
};
