// Finds out which registered modem model sits on a handheld port, or behind a port of a connected
// receiver, and at which settings it answers.
//
// On a serial handheld port it tries the port's present settings, then a fixed list of rates; on
// any other kind of port it makes one try. Behind a receiver it joins the receiver's terminal port
// and the modem's port in a pass-through and tries the remembered modem of that port, then every
// rate with RTS/CTS on and off. A try sends each candidate model's escape sequence and identify
// command; the first model that accepts the answer is the result. With a primary modem only the
// models that can be its secondary are tried.
//
// Flag 2 (FLAG_COMMAND_MODE): the modem found stays in command mode (without it the model's exit
// command is sent right after the hit).
//
// Events (Subscribe): 1 a try begins (the result then holds the settings under test without
// identification; GetTrying names the makers it asks) or a model was found; 9 the detection failed (the error is stored); 8 the run
// ended, always last.
//
// Errors: the factories raise pellard::CWinException 87 for an empty port or receiver. A failed
// run stores its error: pellard::CCommException "The modem cannot be detected." (device "Modem")
// when no model answered, 1223 when stopped inside a try, or the port's or receiver's own error;
// GetResults raises it on every call until the next Start.
//
// Thread safety: every operation may be called from any thread; notices are signalled from the
// detection thread, never under the detector's lock, and must not call Stop or Start.
#pragma once

#include <memory>

#include "corvel/IDeviceDescription.h"
#include "corvel/IModem.h"
#include "corvel/INotifier.h"
#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "pellard/ustring.h"

namespace corvel {

class IModemDetector : public INotifier {
 public:
  enum EEvent : unsigned {
    EVENT_PROGRESS = 1,
    EVENT_DONE = 8,
    EVENT_FAILED = 9,
  };
  enum EFlags : unsigned {
    FLAG_COMMAND_MODE = 2,
  };

  ~IModemDetector() override = default;
  // Ends a run in progress (its 8 comes first), clears the result and the error, starts again.
  virtual bool Start() = 0;
  // Ends a run in progress and waits for it.
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  // A copy of the current description (class modem); raises the stored error.
  virtual std::shared_ptr<const IDeviceDescription> GetResults() const = 0;
  // The makers of the models the present try asks ("Satel, Orvanta"); empty between tries.
  virtual pellard::ustring GetTrying() const { return {}; }

  static std::shared_ptr<IModemDetector> CreateInstance(const std::shared_ptr<IPort>& port, unsigned flags,
                                                        const std::shared_ptr<const IModem>& primary);
  // The receiver port by its path ("dev/ser/d"); a path the receiver port table does not hold
  // gives port 0, on which nothing is found.
  static std::shared_ptr<IModemDetector> CreateInstance(const std::shared_ptr<IReceiver>& receiver,
                                                        const wchar_t* receiverPort, unsigned flags,
                                                        const std::shared_ptr<const IModem>& primary);
};

using IModemDetectorPtr = std::shared_ptr<IModemDetector>;

}  // namespace corvel
