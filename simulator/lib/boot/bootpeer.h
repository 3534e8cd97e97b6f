// The simulated receiver's boot stage, for the firmware loader: capture, handshake, loader program
// with its check word, and the firmware image by block transfer, each with injectable faults.
//
// The peer works on the device's end of a link. Until it is reset it is the running firmware and
// drops what arrives; a reset (a pulse of the handheld's DTR, seen as at least two changes of the
// device's input lines, or Reset() for a reset by command) opens the boot stage's capture window:
//   1. a 'U' (0x55) in the window is answered with NAK (0x15);
//   2. the handheld's ACK (0x06) is answered with the hardware id and the loader-version flag (a
//      device with echo first answers 'U' and waits for another ACK);
//   3. the handheld's verdict byte: 1 goes on, 0 ends the boot stage;
//   4. the loader program: its length is the big-endian word at offset 4 of what arrives; after it,
//      a big-endian check word over its bytes, answered 0x1E (good) or NAK (wrong);
//   5. the image by block transfer (blocks of 512, 20 s), then 0x1E, and one more 0x1E when the
//      loader's word at offset 8 is not 0.
// Every wait is bounded and ends at once when the stop event is set.
//
// Thread safety: Run on one thread; Reset and the stop event from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "corvel/IPort.h"
#include "pellard/event.h"
#include "simulator/lib/files/dtppeer.h"

namespace ferrox::sim {

struct BootConfig {
  enum class Fault {
    None,
    NoCapture,          // the boot stage never opens
    Unreachable,        // the device keeps its RTS (the handheld's CTS) down from the start
    NoIdentity,         // the ACK gets no hardware id
    ChecksumRefused,    // the loader's check word is answered NAK whatever it is
    StrangeAnswer,      // ... answered with 0x00
    SilentAfterLoader,  // ... not answered
    SilentAfterImage,   // the image's end is not confirmed
    HoldsLine,          // after the verdict the device drops its RTS (the handheld's CTS) and keeps it down
  };
  std::uint8_t hardwareId = 0x2A;
  std::uint8_t loaderVersion = 0;  // not 0: the loader program is too old for the device
  bool echo = false;               // answers the first ACK with 'U'
  std::uint32_t captureWindowMs = 3000;
  Fault fault = Fault::None;
  DtpFault imageFault;
};

class CBootPeer {
 public:
  enum class Outcome {
    NotCaptured,  // the window closed, or the stop came, before a handshake
    Refused,      // the handheld's verdict was 0
    LoaderBad,    // the check word did not match
    LoaderOnly,   // the loader arrived and no image followed
    Loaded,       // loader and image arrived
    Broken,       // the handshake or a transfer broke off
  };
  struct Result {
    Outcome outcome = Outcome::NotCaptured;
    std::vector<std::uint8_t> loader;
    std::vector<std::uint8_t> image;
    CDtpPeer::Result imageTransfer;
  };

  static constexpr std::uint32_t kAnswerMs = 10000;
  static constexpr unsigned kImageBlock = 512;
  static constexpr std::uint32_t kImageLimitMs = 20000;

  // The port and the stop event must outlive the peer.
  CBootPeer(corvel::IPort& port, pellard::CEvent& stop);

  // Resets now (the firmware restarts into the boot stage).
  void Reset();
  // Set while Run watches the lines for a reset, so a test starts the handheld's side only once
  // the device can see it.
  pellard::CEvent& Listening() { return m_listening; }
  // Runs the firmware until a reset, then the boot stage to its end. Returns on the stop event too.
  Result Run(const BootConfig& config);

 private:
  bool WaitForReset();
  // Clears the device's RTS, then drops what arrives until the stop event (or a long silence).
  void HoldLine();

  corvel::IPort& m_port;
  pellard::CEvent& m_stop;
  pellard::CEvent m_reset{nullptr, true, false};
  pellard::CEvent m_listening{nullptr, true, false};
};

// The check word of a loader program: word = b XOR (word >> 25) XOR (word << 7) from 0.
std::uint32_t LoaderCheckWord(const std::vector<std::uint8_t>& bytes);

}  // namespace ferrox::sim
