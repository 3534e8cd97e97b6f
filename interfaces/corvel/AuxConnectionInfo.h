// The connection options a caller hands to every connect and detecting dialog, and the choices
// those dialogs hand back.
//
// The caller builds one per call on its own stack and passes it by reference; no dialog keeps it
// beyond its launcher's run. The option fields are read when a dialog starts; eReceiverPort and
// nReceiverPortBaudRate are written before it returns. pfnPreOpenPort runs before a port is
// opened (false stops the connection with no further message); pfnPostClosePort runs after a port
// was closed on a failure path and its result is ignored. Either may be null.
//
// Thread safety: a plain value; the hooks are called on the UI thread (they may show boxes).
#pragma once

#include <memory>

#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "rcvlib/zqv/tables.h"

// True lets the caller go on.
using PFN_PORT_HOOK = bool (*)(std::shared_ptr<const corvel::IPortAddr> address);

struct AuxConnectionInfo {
  bool bAutoConnect;        // the connect dialog presses its own Connect once shown
  bool bRestoreSettings;    // the receiver detector's first start option
  bool bModemAutodetect;    // the modem connect dialog detects instead of offering a choice
  bool bSilent;             // detecting dialogs end without their error box
  bool bLumoFlag0;          // the handheld's power settings, for the caller's own hooks
  bool bLumoFlag1;
  bool bLumoFlag3;
  bool bLumoFlag4;
  bool bModemDetectOption;  // the modem detector leaves the found modem in command mode
  corvel::zqv::EDev eReceiverPort;      // out: the receiver port of a pass-through connection
  unsigned nReceiverPortBaudRate;       // out: that port's baud rate, 0 when not read
  PFN_PORT_HOOK pfnPreOpenPort;
  PFN_PORT_HOOK pfnPostClosePort;
  corvel::IReceiver::INIT_PARAMETERS InitParameters;  // handed unchanged to every receiver Open

  AuxConnectionInfo()
      : bAutoConnect(false),
        bRestoreSettings(false),
        bModemAutodetect(false),
        bSilent(false),
        bLumoFlag0(false),
        bLumoFlag1(false),
        bLumoFlag3(false),
        bLumoFlag4(false),
        bModemDetectOption(false),
        eReceiverPort(static_cast<corvel::zqv::EDev>(0)),
        nReceiverPortBaudRate(0),
        pfnPreOpenPort(nullptr),
        pfnPostClosePort(nullptr),
        InitParameters() {}
};
