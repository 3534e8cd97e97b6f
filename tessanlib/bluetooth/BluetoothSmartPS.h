// CBluetoothSmartPS: the "Bluetooth LE" sheet: the General page (name, PIN, radio, terminal,
// factory reset) and the Information page of the receiver's Bluetooth LE module. The sheet owns
// the module's engine for its whole life: DoModal reads the receiver's identity and opens the
// module's session (behind a tip with a Cancel) before it shows anything, so a receiver whose
// module does not answer gets "Bluetooth LE Not Found" and no sheet; after the modal run the
// session ends (the ports restored) and a broken link is told. No Apply button.
//
// Constructing it on a receiver without a module raises the engine's 50.
//
// Thread safety: UI thread only.
#pragma once

#include <functional>

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/bluetooth/BluetoothSmartAtiPP.h"
#include "tessanlib/bluetooth/BluetoothSmartEngine.h"
#include "tessanlib/bluetooth/BluetoothSmartGeneralPP.h"
#include "tessanlib/bluetooth/ReceiverIdentity.h"

class CBluetoothSmartPS : public CTessanPropertySheet {
 public:
  static constexpr int kLineConstruct = 70;

  // terminal may be empty (no shell): the terminal button then does nothing.
  CBluetoothSmartPS(ReceiverPtr receiver, qwl::Window* parent, std::function<void()> terminal);

  qwl::INT_PTR DoModal() override;

  tessanlib::bluetooth::CBluetoothSmartEngine& Engine() { return m_engine; }
  CBluetoothSmartGeneralPP& General() { return m_general; }
  CBluetoothSmartAtiPP& Information() { return m_ati; }

 private:
  std::function<void()> m_terminal;
  tessanlib::bluetooth::ReceiverIdentity m_identity;
  tessanlib::bluetooth::CBluetoothSmartEngine m_engine;
  CBluetoothSmartGeneralPP m_general;
  CBluetoothSmartAtiPP m_ati;
};
