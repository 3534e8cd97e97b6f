// WYN framing: frame detection in the receiver stream, MIVO command lines, and routed ">>" frames.
//
// A frame is two id characters, three upper-case hexadecimal digits of body length L (0-4095) and
// L body bytes; the registry gives the checksum kind that ends the body:
//   kind 0: no checksum (RE, ER, JP)
//   kind 1: one byte, CChecksum8 over header and body before it (binary messages)
//   kind 2: a separator byte, then CChecksum8 as two hex characters (text messages)
//   kind 3: CChecksum8 as two hex characters (the routed-data frame >>)
//   kind 4: CChecksum16 over header and body before it, low byte first
// Nothing marks a frame's start; bytes between frames are plain text.
//
// Thread safety: as CMessageDispatcher (stream.h). The static members keep no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "corvel/AIMRouting.h"
#include "tavrin/wyn/registry.h"
#include "tavrin/wyn/stream.h"

namespace corvel {

// The receiver's frame detector over the datagram stream. Thread safety: as CMessageDispatcher;
// ComposeCommand and WrapData are stateless and safe from any thread.
class CZQVMessageDispatcher : public CMessageDispatcher {
 public:
  using Bytes = CMessageDispatcher::Bytes;

  static constexpr std::uint16_t kIdRE = CZqvMessageRegistry::MakeId('R', 'E');
  static constexpr std::uint16_t kIdER = CZqvMessageRegistry::MakeId('E', 'R');
  static constexpr std::uint16_t kIdRouted = CZqvMessageRegistry::MakeId('>', '>');
  static constexpr unsigned kHeaderSize = 5;
  static constexpr unsigned kMaxBodyLength = 0xFFF;

  // The registry every dispatcher checks frames against.
  static const CZqvMessageRegistry& m_Registry;

  explicit CZQVMessageDispatcher(unsigned maxDataBytes = 0, unsigned long ttlMs = 0);

  // True when a header of a registered id with a valid length starts at the offset but declares a
  // body too short for its checksum: such a frame never completes, and DetectMessage answers
  // kNoFrame for it.
  bool CanNeverComplete(unsigned offset) const;

  // One MIVO command line as UTF-8: "%tag%" when tag is set, then the text, then with checksum
  // "@" and CChecksum8 over everything before it as two upper-case hex digits, then with lineEnd
  // CR LF. Replaces out.
  static void ComposeCommand(const wchar_t* tag, const wchar_t* text, bool checksum, bool lineEnd,
                             std::string& out);
  // The pieces to write for a routed port, in order (see the routing settings). In frame mode
  // each piece is ">>", the length in three hex digits, the prefix, up to n data bytes, the
  // CChecksum8 of the piece in two hex digits and CR LF; n keeps the length within 4095.
  static void WrapData(const zqv::AIM_RoutingSettings& settings, const void* data, std::size_t length,
                       std::vector<Bytes>& pieces);

 protected:
  unsigned DetectLocked(unsigned offset, std::uint16_t& id, Bytes& payload) override;

 private:
  const CZqvMessageRegistry& m_registry;
};

}  // namespace corvel
