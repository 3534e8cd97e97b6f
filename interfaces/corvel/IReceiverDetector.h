// Finds a receiver on a link and how the link must be set for it.
//
// A detector works either on an open handheld port (it probes the port with tagged test commands,
// trying the port's baud rates one after another on a serial port) or behind a port of a receiver
// that is already connected (it bridges that receiver's terminal port to the port and tries every
// baud rate and frame format there). Detection runs on a thread of its own; its outcome is a
// device description (class 1, receiver) with the receiver's identity, the handheld port's
// settings under which it answered and, behind another receiver, that receiver's port settings.
// The handheld port's settings are always put back as they were found.
//
// Events (Subscribe):
//   1  a probe begins; GetResult then shows the settings under test with empty device information
//   9  the detection failed; GetResult raises the error
//   8  the detection thread ended (after a success as well as after a failure)
//
// Errors: the factories raise pellard::CWinException 87 for an empty port or receiver; Start
// raises 21 for a closed port or a closed primary receiver. Failures of the detection itself are
// stored and raised by GetResult.
//
// Thread safety: every operation may be called from any thread; notices are signalled from the
// detection thread and must not block.
#pragma once

#include <memory>

#include "corvel/IDeviceDescription.h"
#include "corvel/INotifier.h"
#include "corvel/IPort.h"
#include "corvel/IReceiver.h"

namespace corvel {

class IReceiverDetector : public INotifier {
 public:
  enum EEvent : unsigned {
    EVENT_PROBE = 1,
    EVENT_DONE = 8,
    EVENT_FAILED = 9,
  };

  ~IReceiverDetector() override = default;
  // Ends a detection in progress and starts a new one. tuneLink: afterwards switch the link to
  // hardware flow control and the highest common rate; noFiller: no filler bytes in the wake-up
  // sequence; minBaudRate: serial rates below it are not tried (0: all).
  virtual void Start(bool tuneLink, bool noFiller, unsigned minBaudRate) = 0;
  // Ends a detection in progress and waits for its thread.
  virtual void Stop() = 0;
  // The escape text of a pass-through in force, which the wake-up sequence must not send (null or
  // empty: none).
  virtual void SetPassThroughEscape(const wchar_t* escape) = 0;
  virtual bool IsRunning() const = 0;
  // A copy of the current result; raises the error that ended the last detection.
  virtual std::shared_ptr<const IDeviceDescription> GetResult() const = 0;

  // A detector probing the handheld port.
  static std::shared_ptr<IReceiverDetector> CreateInstance(std::shared_ptr<IPort> port);
  // A detector for a receiver behind the port of the primary receiver with that path ("dev/ser/b");
  // a path the receiver port table does not hold gives port 0.
  static std::shared_ptr<IReceiverDetector> CreateInstance(std::shared_ptr<IReceiver> receiver,
                                                           const wchar_t* portPath);
};

using IReceiverDetectorPtr = std::shared_ptr<IReceiverDetector>;

}  // namespace corvel
