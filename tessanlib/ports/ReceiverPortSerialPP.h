// CReceiverPortSerialPP: a serial port's line: baud rate, byte size, stop bits, parity and RTS/CTS,
// written together in one command line on OK. When the port is the one the program talks through
// and the line changed, the sheet ends with 4 so that the caller reconnects on the new line; the
// receiver may change that line before its reply is out, so only there a missing reply is taken
// as done.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "tessanlib/ports/ReceiverPortBasePP.h"

class CReceiverPortSerialPP : public CReceiverPortBasePP {
 public:
  // reconnect: the sheet's flag, set when the connection's own line changed.
  CReceiverPortSerialPP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly, bool* reconnect);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  bool* m_reconnect;
  bool m_read = false;
  corvel::zqv::EBaudRate m_rate = corvel::zqv::BAUD_115200;
  bool m_rtscts = false;
  corvel::zqv::EStopBits m_stops = corvel::zqv::STOPBITS_1;
  corvel::zqv::EParity m_parity = corvel::zqv::PARITY_NONE;
  corvel::zqv::EByteSize m_bits = corvel::zqv::BYTESIZE_8;
  qwl::ComboBox m_cbRate;
  qwl::ComboBox m_cbBits;
  qwl::ComboBox m_cbStops;
  qwl::ComboBox m_cbParity;
  int m_rtsctsCheck = 0;
};
