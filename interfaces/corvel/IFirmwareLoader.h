// A firmware load into a receiver, on a thread of its own: over a bare port (boot-stage capture,
// loader program, image by block transfer) or through a running receiver (the image copied into
// its memory, then its install command).
//
// Progress is a stage and a percentage (GetProgress); stages of the port loader: 1 capturing, 2
// loader program, 3 image, 8 done; of the receiver loader: 1 started, 3 install command sent
// (install without id), 4 image copy, 6 waiting for the receiver to answer again, 8 done; of the
// modem loaders: 1 capturing, 3 the device writes its flash, 4 image upload, 6 the device saves
// the file, 7 erasing flash, 8 done. The stage is 0 from Start until the new run sets its first.
// Events (Subscribe): 1 progress changed, 9 the load failed (error stored first), 8 the thread
// ended, in every case.
//
// Errors: corvel::CPyreloException (codes 1 to 7) from the loading itself, pellard::CWinException
// 50 (the receiver has no firmware loading), 1223 (Stop), 1460 (time limits), 87 (factories), and
// the errors of the port, the receiver commands, the file copier and the block transfer.
//
// Thread safety: every operation may be called from any thread; events arrive on the loader
// thread. Stop waits for the thread: never call it from a notice.
#pragma once

#include <memory>

#include "corvel/INotifier.h"
#include "corvel/IPort.h"
#include "corvel/IReceiver.h"

namespace corvel {

class IFirmwareLoader : public INotifier {
 public:
  enum ECaptureMethod : unsigned {
    CAPTURE_BY_COMMAND = 0,     // reset through a receiver command
    CAPTURE_BY_LINES = 1,       // serial line pulses
    CAPTURE_BY_LINES_ECHO = 2,  // line pulses; the device's "U" counts as a NAK in the handshake
  };
  enum EStage : unsigned {
    STAGE_CAPTURE = 1,  // the receiver loader: started
    STAGE_LOADER = 2,
    STAGE_IMAGE = 3,  // the receiver loader: install command sent
    STAGE_COPY = 4,
    STAGE_RESTART = 6,  // a modem: saving the received file
    STAGE_ERASE = 7,    // a modem: erasing its flash
    STAGE_DONE = 8,
  };
  enum EEvent : unsigned {
    EVENT_PROGRESS = 1,
    EVENT_THREAD_ENDED = 8,
    EVENT_FAILED = 9,
  };

  ~IFirmwareLoader() override = default;
  // Stops a running load first.
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() = 0;
  virtual void RethrowError() = 0;
  // The stage; percent gets the percentage.
  virtual unsigned GetProgress(unsigned& percent) = 0;

  // Over a bare port; maxBaudRate 0 sets no limit; an empty image path loads the loader only. An
  // empty port raises pellard::CWinException 87.
  static std::shared_ptr<IFirmwareLoader> CreateInstance(const std::shared_ptr<IPort>& port,
                                                         bool keepInternalReceiver, unsigned long maxBaudRate,
                                                         ECaptureMethod method, const wchar_t* loaderPath,
                                                         const wchar_t* imagePath);
  // Through a running receiver; an empty receiver, or one without a port, raises 87.
  static std::shared_ptr<IFirmwareLoader> CreateInstance(const std::shared_ptr<IReceiver>& receiver,
                                                         const wchar_t* imagePath, unsigned dtpTimeLimitS,
                                                         unsigned blockSize, bool loadWithoutId);
};

using IFirmwareLoaderPtr = std::shared_ptr<IFirmwareLoader>;

class IModem;
// The firmware loader of the modem's model, loading the image file once started; an empty pointer
// for an empty modem or a model without a loader (the modem library's factory).
std::shared_ptr<IFirmwareLoader> CreateModemFirmwareLoaderInstance(const std::shared_ptr<IModem>& modem,
                                                                   const wchar_t* imagePath);

}  // namespace corvel
