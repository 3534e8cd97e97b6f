// The pop-up of the status bar's port pane: the port's physical name, its friendly name when it
// has one, and the receiver's own port when a receiver connection named it.
//
// Thread safety: UI thread only.
#pragma once

#include <corvel/IPortAddr.h>

#include <memory>

#include "quilmet/CustomToolTip.h"

class CConnectionToolTip : public quilmet::CCustomToolTip {
 public:
  // What the next Create shows (kept as it was at that moment).
  void SetContent(std::shared_ptr<const corvel::IPortAddr> address, pellard::ustring receiverPort);
  // The lines the pop-up draws, top to bottom.
  std::vector<pellard::ustring> Lines() const;

 protected:
  bool DrawContent(QPainter& dc, qwl::SIZE& size) override;

 private:
  std::shared_ptr<const corvel::IPortAddr> m_address;
  pellard::ustring m_receiverPort;
};
