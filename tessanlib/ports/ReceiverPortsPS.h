// CReceiverPortsPS: the "Receiver Ports" sheet, one tab per family of ports the receiver has
// (Serial, USB, TCP, ICOMM, UDP, Bluetooth, Ntrip, Modem, MVP, in this order). It only decides the
// tabs; the tabs list the ports and open them. A tab that ends the sheet with 4 changed the line of
// the port the program talks through: the caller reconnects.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/ports/ReceiverPorts_BasePP.h"
#include "tessanlib/ports/ReceiverPorts_SerialPP.h"

class CReceiverPortsPS : public CTessanPropertySheet {
 public:
  static constexpr int kLineFamilies = 94;

  CReceiverPortsPS(ReceiverPtr receiver, qwl::Window* parent);
  ~CReceiverPortsPS() override;

  qwl::INT_PTR DoModal() override;

 private:
  // In construction order; the tabs go in their own order (Modem before MVP).
  CReceiverPorts_SerialPP m_serial;
  CReceiverPorts_BasePP m_usb;
  CReceiverPorts_BasePP m_tcp;
  CReceiverPorts_BasePP m_icomm;
  CReceiverPorts_BasePP m_udp;
  CReceiverPorts_BasePP m_bluetooth;
  CReceiverPorts_BasePP m_ntrip;
  CReceiverPorts_BasePP m_mvp;
  CReceiverPorts_BasePP m_modem;
};
