// CBluetoothPS: the "Bluetooth" sheet of a receiver whose Bluetooth modules are managed through
// its parameters. Its pages follow the trees the receiver lists: the local module's page for
// "/app/bt/device" or "bts/device", the long-range module's page and the rover's client page for
// "bt/device", in this order. A receiver that lists none of them is told that the hardware does
// not support it, and no empty sheet opens. No Apply button.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/bluetooth/Linux_BluetoothGeneralPP.h"
#include "tessanlib/bluetooth/Ryvex_BluetoothGeneralPP.h"
#include "tessanlib/bluetooth/Ryvex_BluetoothRoverPP.h"

class CBluetoothPS : public CTessanPropertySheet {
 public:
  static constexpr int kLineProbe = 58;

  CBluetoothPS(ReceiverPtr receiver, qwl::Window* parent);

  // The pages the receiver's trees call for, in tab order; pellard::CStdException leaves.
  void CollectPages(std::vector<qwl::PropertyPage*>& pages);
  qwl::INT_PTR DoModal() override;

 private:
  CLinux_BluetoothGeneralPP m_linux;
  CRyvex_BluetoothGeneralPP m_ryvex;
  CRyvex_BluetoothRoverPP m_rover;
};
