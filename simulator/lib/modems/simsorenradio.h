// CSimSorenRadio: a Soren radio taking a firmware image by XMODEM, on a pty.
//
// "XMOD IMAGE\r\n" gets "Starting to Download" (in pieces if asked); then it receives XMODEM
// packets (SOH, number, its complement, 128 bytes, 8-bit sum), checks number, complement and sum,
// ACKs a good packet (a repeat of the last one is ACKed and not stored again) and NAKs a bad one.
// EOT gets ACK and starts the storing timeline: texts sent at their moments after the EOT, each
// step in one write (so several markers can arrive in one read). Faults chosen by the test: no
// answer to the command, a packet NAKed once or for ever, EOT NAKed.
//
// Thread safety: as CSimPtyPeer.
#pragma once

#include <cstdint>
#include <memory>
#include <limits>
#include <string>
#include <vector>

#include "simulator/lib/modems/ptypeer.h"

namespace ferrox::sim {

class CSimSorenRadio final : public CSimPtyPeer {
 public:
  struct Step {
    std::uint32_t afterMs;  // after the previous step (the first: after the EOT)
    std::string text;
  };
  struct Options {
    bool answerCommand = true;
    std::size_t readyPiece = 0;  // "Starting to Download" in pieces of this size (0: whole)
    std::uint32_t readyGapMs = 300;
    int nakPacket = -1;  // the packet (counted from 0 as they arrive, repeats included) NAKed first
    unsigned nakTimes = 1;  // how many arrivals from then on are NAKed
    unsigned nakEot = 0;    // how many EOTs are NAKed
    std::vector<Step> timeline{{200, "\r\nSaving File\r\n"},
                               {200, "Erasing Flash\r\n"},
                               {200, "Writing to flash\r\n"},
                               {200, "@00\r\n"}};
  };
  static constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

  explicit CSimSorenRadio(Options options);
  // On the port (open), as behind a simulated receiver's serial port.
  CSimSorenRadio(std::shared_ptr<corvel::IPort> port, Options options);
  CSimSorenRadio() : CSimSorenRadio(Options()) {}
  ~CSimSorenRadio() override;

  // Every packet as it arrived (132 bytes each), repeats included.
  std::vector<std::string> Packets() const;
  // The data of the packets it accepted, in order (the last one with its padding).
  std::string Image() const;
  unsigned Eots() const;

 private:
  enum EState { COMMAND, RECEIVING, STORING };
  void OnBytes(std::string_view bytes) override;
  std::uint64_t NextDeadline() const override;
  void OnDeadline(std::uint64_t nowMs) override;
  void OnPacketBytes();

  const Options m_options;
  EState m_state = COMMAND;
  std::string m_buffer;
  std::vector<std::string> m_packets;
  std::string m_image;
  std::uint8_t m_expected = 1;
  unsigned m_naked = 0;
  unsigned m_eots = 0;
  std::size_t m_step = 0;
  std::uint64_t m_nextStepMs = 0;
};

}  // namespace ferrox::sim
