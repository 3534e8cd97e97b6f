// A radio or cellular modem, reached on a handheld port or behind a port of a connected receiver.
//
// A modem object is bound to its port (or receiver) and its detected description when it is
// created; Open brings the device into its command mode (behind a receiver: after switching the
// receiver into a pass-through to the modem's port and suspending its I/O), Close gives the
// device, the ports and the receiver back as Open found them. Settings are read and written as a
// property set; device functions are reached by name through EscapeFunction.
//
// State: 0 closed, 1 open in command mode, 2 switched to the secondary (cellular) path.
// Events raised through Subscribe: 1 the progress of ReadParameters or WriteParameters changed
// (delivered on the thread that runs the operation).
//
// Errors are pellard::CStdException kinds: pellard::CWinException 1359 (missing description,
// device port settings or "port"), 20 (the device does not answer behind a receiver, or its port
// is the receiver's terminal port), 21 (not open), 1 (unknown function), 1223 (cancelled),
// 1460 (time-out); pellard::CCommException "The modem cannot be detected." on a handheld port.
//
// Thread safety: every operation may be called from any thread. The operations that talk to the
// device run one at a time; GetProgress, GetResponses and Cancel do not wait for them, and Close
// ends a wait that another thread's operation is in.
#pragma once

#include <memory>

#include "corvel/IDeviceDescription.h"
#include "corvel/INotifier.h"
#include "corvel/IPort.h"
#include "corvel/IPropertySet.h"
#include "corvel/IReceiver.h"
#include "pellard/ustring.h"

namespace corvel {

class IModem : public INotifier {
 public:
  enum EState : int {
    STATE_CLOSED = 0,
    STATE_COMMAND = 1,
    STATE_SECONDARY = 2,
  };
  enum EEvent : unsigned {
    EVENT_PROGRESS = 1,
  };

  ~IModem() override = default;

  bool Subscribe(const INoticePtr& notice, unsigned event) override = 0;
  // Event 0 removes the notice from every event.
  bool Unsubscribe(const INoticePtr& notice, unsigned event) override = 0;
  virtual std::shared_ptr<const IDeviceDescription> GetDeviceDescription() const = 0;
  // 0 radio or other device, 1 GSM module, 2 CDMA module.
  virtual int GetType() const = 0;
  // The registry id, vendor and model joined by "|".
  virtual pellard::ustring GetId() const = 0;
  virtual pellard::ustring GetManufacturer() const = 0;
  virtual pellard::ustring GetModel() const = 0;
  // The device's answer to its identify command, trimmed.
  virtual pellard::ustring GetIdentification() const = 0;
  virtual bool IsDetectable() const = 0;
  virtual bool HasSecondaryModem() const = 0;
  virtual std::shared_ptr<IPort> GetPort() const = 0;
  // Empty on a handheld port.
  virtual std::shared_ptr<IReceiver> GetReceiver() const = 0;
  virtual int GetState() = 0;
  // Closes first, then opens in command mode.
  virtual void Open() = 0;
  // abandon: the device is gone or restarting; nothing is sent and nothing restored on the device
  // side. False when the receiver's bookkeeping failed (everything else is still given back).
  virtual bool Close(bool abandon) = 0;
  virtual bool SwitchToPrimary() = 0;
  virtual bool SwitchToSecondary() = 0;
  // Whether the device still answers in command mode (one more escape when it does not).
  virtual bool VerifyCommandMode() = 0;
  // The modem's own parameter set, read from the device (always the same set).
  virtual std::shared_ptr<IPropertySet> ReadParameters() = 0;
  // Writes the values held in the modem's own set (edit the set ReadParameters gave); the
  // argument is not read.
  virtual void WriteParameters(const std::shared_ptr<IPropertySet>& parameters) = 0;
  // Null name: the list of functions in name order (each property's PL holds the function's
  // code). With a name and no arguments: the function's argument template. Otherwise runs it; the
  // reboot flag is set when the device restarts.
  virtual std::shared_ptr<IPropertySet> EscapeFunction(const wchar_t* name,
                                                       const std::shared_ptr<IPropertySet>& arguments,
                                                       int* reboot) = 0;
  // Returns the collected responses and empties them.
  virtual pellard::ustring GetResponses() = 0;
  // 0 to 100.
  virtual int GetProgress() const = 0;
  virtual void Cancel() = 0;
  virtual void ResetCancel() = 0;

  // A new modem of the registered model whose id equals the description's "UID", bound to the
  // port, or to the receiver (whose port it then uses); 87 for an empty port or receiver.
  static std::shared_ptr<IModem> CreateInstance(const std::shared_ptr<IPort>& port,
                                                const std::shared_ptr<const IDeviceDescription>& description);
  static std::shared_ptr<IModem> CreateInstance(const std::shared_ptr<IReceiver>& receiver,
                                                const std::shared_ptr<const IDeviceDescription>& description);
};

using IModemPtr = std::shared_ptr<IModem>;

}  // namespace corvel
