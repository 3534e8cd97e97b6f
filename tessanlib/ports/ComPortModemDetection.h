// The modems of a receiver communication slot: detecting them behind the slot's serial port and
// storing them in the slot's identity, and the identity's display texts. Entry 1 of an identity
// holds the radio modem, entry 2 the cellular modem; an entry with rate 0 is empty.
//
// Thread safety: UI thread (the detection shows its dialogs and tips over parent).
#pragma once

#include <qwl/window.h>

#include <pellard/ustring.h>

#include <memory>

#include "corvel/IReceiver.h"
#include "rcvlib/mate/commodemid.h"

// The display text of entry 1 (first) or entry 2: the registry's manufacturer and model for a
// known model id, else the id itself, and " @<rate>" when withRate; empty for an empty entry.
pellard::ustring FormatComPortModemText(const corvel::CComModemId& id, bool first, bool withRate);
// Both entries without rates, joined by " & " when both stand.
pellard::ustring FormatComPortModemsText(const corvel::CComModemId& id);

// Detects the modems behind the slot's serial port (a radio's secondary module as well) and writes
// what was found into the slot's identity (nothing found clears it). 1 when written; the
// detection dialog's own result (2 cancel, 3 failed) when it was not accepted, the identity then
// unchanged; 3 when the receiver or a modem failed. A modem that was switched to its secondary
// path is switched back to its primary one before the function returns, whatever the second
// detection's outcome.
int DetectComPortModem(qwl::Window* parent, std::shared_ptr<corvel::IReceiver> receiver, int slot);
