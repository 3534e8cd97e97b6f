// CReceiverPorts_SerialPP: the Serial tab of the receiver ports sheet: the list page's columns and
// the baud rate and RTS/CTS of each port. The serial ports the receiver uses for itself (Serial C
// of the ARVEX_Q4 and PLS3, Serial B beside an extension board) open read-only.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/ports/ReceiverPorts_BasePP.h"

class CReceiverPorts_SerialPP : public CReceiverPorts_BasePP {
 public:
  explicit CReceiverPorts_SerialPP(ReceiverPtr receiver);

 protected:
  void AddColumns(corvel::CZqvReceiverMate& mate) override;
  bool FillPortList(corvel::CZqvReceiverMate& mate, int row) override;
  bool IsReadOnly(corvel::CZqvReceiverMate& mate, corvel::zqv::EDev port) override;
};
