// The backend behind brackel's calls, and how one is chosen.
//
// The default backend is read once from the environment variable FERROX_HANDHELD, a list of
// key=value pairs separated by ";":
//   model=desktop|lumo|lumox|hc7400|corrin   (default desktop)
//   receiver=<port name>    the internal receiver's port (a pty of a simulated receiver)
//   modem=<port name>       the internal modem's port
//   virtual=<name>,<name>   virtual serial ports besides /dev/rfcomm*
//   power=on|off            the internal receiver's power at start (default on)
//   modem-model=<2..7>      the internal modem's model (default 2)
// Without it (or with model=desktop) the desktop answers apply and the hardware raises 50.
// Any other model runs on simulated hardware that keeps the power states it is given. An unknown
// key or value is ignored, so a typo leaves the desktop answers.
//
// Thread safety: backends are shared by every thread; SetHandheld may race with calls, which
// keep the backend they started with.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "brackel/brackel.h"
#include "pellard/ustring.h"

namespace brackel {

class IHandheld {
 public:
  virtual ~IHandheld() = default;
  virtual EModel GetModel() const = 0;
  virtual bool IsInternalReceiverPort(std::wstring_view name) const = 0;
  virtual bool IsInternalModemPort(std::wstring_view name) const = 0;
  virtual bool IsVirtualSerialPort(std::wstring_view name) const = 0;
  virtual CLumoBase& Hardware() = 0;
};

struct HandheldProfile {
  EModel model = EModel::Desktop;
  pellard::ustring receiverPort;
  pellard::ustring modemPort;
  std::vector<pellard::ustring> virtualPorts;
  bool receiverPowered = true;
  CLumoBase::EModemModel modemModel = CLumoBase::MODEM_MODEL_2;

  // Reads the FERROX_HANDHELD form.
  static HandheldProfile Parse(std::wstring_view text);
};

// The backend a profile describes (the desktop one for model Desktop).
std::shared_ptr<IHandheld> MakeHandheld(const HandheldProfile& profile);

// The backend in use: the installed one, else the one FERROX_HANDHELD describes.
std::shared_ptr<IHandheld> GetHandheld();
// Installs a backend (null goes back to the default); returns the previous one.
std::shared_ptr<IHandheld> SetHandheld(std::shared_ptr<IHandheld> backend);

// Port names as the handheld compares them: without the "\\.\" prefix and a trailing ":".
pellard::ustring NormalizePortName(std::wstring_view name);

}  // namespace brackel
