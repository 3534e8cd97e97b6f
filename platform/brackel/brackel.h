// The handheld hardware layer: which handheld the program runs on, its internal receiver and
// modem ports, their power, the internal receiver's reset, the internal modem's model and the
// electronic compass.
//
// Every answer comes from the installed handheld backend (brackel/handheld.h). On a desktop the
// backend is the desktop one: every model test is false, no port is internal, and the hardware
// object raises CWinException 50 (not supported) for every operation. A handheld profile
// (FERROX_HANDHELD, see handheld.h) runs the handheld paths on a desk, and tests install the
// fake (brackel/fake.h).
//
// Thread safety: every function and every CLumoBase operation may be called from any thread;
// one object may be used by the UI thread and a reader thread at once. CUniversalLumo and CLumoX
// are cheap handles made for one action.
#pragma once

#include <cstdint>
#include <memory>

#include "pellard/message.h"
#include "pellard/ustring.h"

namespace brackel {

class IHandheld;

enum class EModel {
  Desktop,
  Lumo,    // the Lumo family's base model
  LumoX,   // the Lumo model with an internal modem
  HC7400,  // the field controller of the Lumo family that carries a GNSS backpack
  Corrin,  // the handheld with a GNSS backpack outside the Lumo family
};

// The model of the machine (the one query behind every model test).
EModel GetModel();

// The hardware object of the handheld. Operations that the model does not have raise
// CWinException 50; hardware failures raise pellard::CStdException.
class CLumoBase {
 public:
  enum EModemModel : std::int32_t {
    MODEM_NONE = 0,
    MODEM_UNKNOWN = 1,
    // 2 to 7: the internal modem models the handheld tools name (strings 3242-3245, 3431, 3432).
    MODEM_MODEL_2 = 2,
    MODEM_MODEL_3 = 3,
    MODEM_MODEL_4 = 4,
    MODEM_MODEL_5 = 5,
    MODEM_MODEL_6 = 6,
    MODEM_MODEL_7 = 7,
  };

  virtual ~CLumoBase() = default;
  virtual bool Receiver_GetPowerState() = 0;
  // wait: return only when the receiver has reached the state.
  virtual void Receiver_SetPowerState(bool on, bool wait) = 0;
  virtual void Receiver_Reset() = 0;
  virtual void Receiver_ClearNVRAM() = 0;
  // Restarts the internal receiver (power cycle), as the firmware loader's capture needs.
  virtual void Receiver_Restart() = 0;

  virtual bool Modem_GetPowerState() = 0;
  virtual void Modem_SetPowerState(bool on) = 0;
  virtual EModemModel Modem_GetModemModel() = 0;

  virtual bool Compass_GetPowerState() = 0;
  virtual void Compass_SetPowerState(bool on) = 0;
  virtual void Compass_GetHeading(float& radians) = 0;
  virtual void Compass_GetTilt(float& x, float& y) = 0;
  // true: runs a calibration and returns when it has ended (raising when it failed); false: ends
  // a running calibration (from another thread; nothing happens when none runs).
  virtual void Compass_Calibrate(bool start) = 0;
};

class CUniversalLumo {
 public:
  CUniversalLumo();
  ~CUniversalLumo();
  CUniversalLumo(const CUniversalLumo&) = delete;
  CUniversalLumo& operator=(const CUniversalLumo&) = delete;

  // The Lumo family: Lumo, LumoX and HC7400.
  static bool IsLumo();
  static bool IsLumoX();
  static bool IsHC7400();
  static bool IsCorrin();
  // Whether a port name ("\\.\COM7", "COM7:", a device path) is the internal receiver's or
  // modem's port. False for a null name.
  static bool IsInternalReceiverPort(const wchar_t* name);
  static bool IsInternalModemPort(const wchar_t* name);

  // The handheld's hardware object (the backend's; it outlives this handle).
  CLumoBase& Ref();

 private:
  std::shared_ptr<IHandheld> m_backend;
};

// A handle on the internal modem's hardware.
class CLumoX {
 public:
  CLumoX();
  ~CLumoX();
  CLumoX(const CLumoX&) = delete;
  CLumoX& operator=(const CLumoX&) = delete;

  bool Modem_GetPowerState();
  void Modem_SetPowerState(bool on);
  CLumoBase::EModemModel Modem_GetModemModel();

 private:
  std::shared_ptr<IHandheld> m_backend;
};

class CCorrin {
 public:
  // True on a Corrin handheld (the same model query as CUniversalLumo::IsCorrin).
  static bool DetectDevice();
};

// Whether the port is a virtual serial port of the handheld: /dev/rfcomm* and the ports the
// profile lists. Pseudo-terminals are not virtual serial ports.
bool IsVirtualSerialPort(const wchar_t* name);

// The platform service long transfers call once per pass or chunk; it keeps the machine awake
// where a backend can (pellard::KeepAwake). Its result means nothing.
void PlatformIdle() noexcept;

// --- handheld shell features -----------------------------------------------------------------
// Full screen belongs to the window layer (only with --fullscreen); the shell call does nothing.
bool SHFullScreen(pellard::HWND window, std::uint32_t flags);
// The left Windows key press of the caption bar's button: nothing on a desktop.
void PressWindowsKey();
// The software input panel: there is none; false.
bool ShowInputPanel(bool show);
bool IsTabletMode();
// Whether text fields open the program's own keyboard by default: false on a desktop.
bool UseVirtualKeyboardByDefault();

}  // namespace brackel
