// Whether an entry of the device-action view is offered for the connected receiver: one test per
// entry that has one, each asking the receiver through a mate whose cancel event is the
// connection's stop event (so a disconnect cancels a running test). A test never throws: an
// error of the library's family, a time-out or a cancel makes it false. Without a receiver most
// tests are false; those of File Explorer, Modem Driver and Bluetooth are true.
//
// Thread safety: the UI thread (the tests run while the list is filled).
#pragma once

#include <pellard/event.h>

#include <memory>

#include "corvel/IReceiver.h"

namespace qwl {
class Window;
}

struct AvailabilityContext {
  std::shared_ptr<corvel::IReceiver> receiver;
  pellard::CEvent& stop;
  qwl::Window* parent = nullptr;  // the view (the network sheet's page count wants it)
};

using AvailabilityTest = bool (*)(const AvailabilityContext& context);

namespace availability {

bool FileExplorer(const AvailabilityContext& context);
bool ModemDriver(const AvailabilityContext& context);
bool Power(const AvailabilityContext& context);
bool VolumeControl(const AvailabilityContext& context);
bool Bluetooth(const AvailabilityContext& context);
bool BluetoothLE(const AvailabilityContext& context);
bool Network(const AvailabilityContext& context);
bool Ntrip(const AvailabilityContext& context);
bool Notifications(const AvailabilityContext& context);
bool SIMManagement(const AvailabilityContext& context);
bool LevelCompass(const AvailabilityContext& context);
bool Pulses(const AvailabilityContext& context);

}  // namespace availability
