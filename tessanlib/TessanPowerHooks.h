// The power rules of the handheld's internal receiver and modem around a connection.
//
// The connect dialogs call PreOpenPort before they open a port and PostClosePort after they have
// closed one (the program hands both over in AuxConnectionInfo); the program calls OnExitApp
// when it ends. Each reads the power word of the global settings anew, so a change on the handheld
// tools applies to the next connection. Only serial ports of a Lumo-family handheld that are the
// internal receiver's or modem's port touch the hardware.
//
// Thread safety: the UI thread (the hooks may show message boxes).
#pragma once

#include <corvel/AuxConnectionInfo.h>
#include <corvel/IPortAddr.h>

#include <memory>
#include <type_traits>


// Powers an unpowered internal device on when the power word allows it; otherwise tells the user
// how to power it and returns false, and the port must not be opened. A hardware error is reported
// and also returns false.
bool PreOpenPort(std::shared_ptr<const corvel::IPortAddr> address);
// Powers a powered internal device off when the power word asks for it. False when a hardware
// error was reported; the port stays closed either way.
bool PostClosePort(std::shared_ptr<const corvel::IPortAddr> address);
// Powers the internal devices off as the power word asks. A hardware error is reported and the
// exit goes on.
void OnExitApp();

// The connect dialogs take both through AuxConnectionInfo's hook pointers.
static_assert(std::is_same_v<decltype(&PreOpenPort), PFN_PORT_HOOK>);
static_assert(std::is_same_v<decltype(&PostClosePort), PFN_PORT_HOOK>);
