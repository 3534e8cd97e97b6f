// CUniversalPortPS: the settings sheet of one receiver port ("Serial A Settings"). It offers the
// pages the port has, found by asking the receiver: the general page always, then echo and dup,
// AIM routing, the serial line, the TCP port and the UDP port. A read-only sheet shows the
// settings and writes nothing. When the serial page changed the line of the port the program
// talks through, the sheet ends with 4 (reconnect) even after OK.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/ports/ReceiverPortAIM_PP.h"
#include "tessanlib/ports/ReceiverPortEchoDupPP.h"
#include "tessanlib/ports/ReceiverPortGeneralPP.h"
#include "tessanlib/ports/ReceiverPortSerialPP.h"
#include "tessanlib/ports/ReceiverPortTCP_PP.h"
#include "tessanlib/ports/ReceiverPortUDP_PP.h"
#include "rcvlib/zqv/tables.h"

// The icon of the port's family (USB, TCP, MVP and NTRIP, Bluetooth, modem); 0 for none.
qwl::UINT GetPortFamilyIcon(corvel::zqv::EDev port);

class CUniversalPortPS : public CTessanPropertySheet {
 public:
  static constexpr int kResultReconnect = 4;

  CUniversalPortPS(ReceiverPtr receiver, qwl::Window* parent, qwl::UINT firstPage, corvel::zqv::EDev port,
                   bool readOnly);
  ~CUniversalPortPS() override;

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;

  corvel::zqv::EDev GetPort() const { return m_port; }
  bool IsReadOnly() const { return m_readOnly; }

 private:
  corvel::zqv::EDev m_port;
  bool m_readOnly;
  // Set by the serial page when it changed the line the program talks through.
  bool m_reconnect = false;
  // In construction order; destroyed in reverse.
  CReceiverPortGeneralPP m_general;
  CReceiverPortEchoDupPP m_echoDup;
  CReceiverPortAIM_PP m_aim;
  CReceiverPortSerialPP m_serial;
  CReceiverPortTCP_PP m_tcp;
  CReceiverPortUDP_PP m_udp;
};
