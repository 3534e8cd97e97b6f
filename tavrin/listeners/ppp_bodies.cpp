/*
 * Parses counted, variable-length service entries out of two kinds of message body and appends
 * them to the caller's lists. Each loop moves one offset forward and checks what is left before it
 * reads on, so an entry cut short ends the parse with the earlier ones kept.
 */
#include "tavrin/listeners/ppp_bodies.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pellard/ustring.h"
#include "tavrin/listeners/status_bodies.h"

namespace corvel::bodies {

namespace {

constexpr std::size_t kS1Payload = 14;
constexpr std::size_t kS2Header = 8;

pellard::ustring Utf8(const std::uint8_t* p, std::size_t n) {
  return pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}

}  // namespace

void AppendS1(const std::uint8_t* body, std::size_t length,
              std::vector<IPPPAndLBandListener::SERVICE_STATUS>& out) {
  if (body == nullptr || length == 0) return;
  const unsigned count = body[0];
  std::size_t at = 1;
  // The announced count is only an upper limit. The offset never passes length, so length - at
  // cannot wrap below zero.
  for (unsigned k = 0; k < count && length - at >= 2; ++k) {
    const std::uint8_t service = body[at];
    const std::size_t size = body[at + 1];
    at += 2;
    if (size > length - at) break;
    std::array<std::uint8_t, kS1Payload> image;
    // Filling first gives a short payload its missing fields: with 8 bytes, both message counts
    // read 0xFFFF and the source id 0x7FFF.
    image.fill(0xFF);
    image[13] = 0x7F;  // source id 0x7FFF: not reported
    std::copy_n(body + at, std::min(size, kS1Payload), image.begin());
    at += size;
    IPPPAndLBandListener::SERVICE_STATUS s;
    s.service = service;
    s.status = U32(&image[0]);
    s.solutionMode = U16(&image[4]);
    s.stationId = U16(&image[6]);
    s.goodMessages = U16(&image[8]);
    s.badMessages = U16(&image[10]);
    s.sourceId = static_cast<std::int16_t>(U16(&image[12]));
    out.push_back(s);
  }
}

void AppendS2(const std::uint8_t* body, std::size_t length,
              std::vector<IPPPAndLBandListener::SUBSCRIPTION>& out) {
  if (body == nullptr || length == 0) return;
  const unsigned count = body[0];
  std::size_t at = 1;
  // Ten bytes are the least an entry can take: the header and two length bytes, with both strings
  // empty.
  for (unsigned k = 0; k < count && length - at >= kS2Header + 2; ++k) {
    const std::uint8_t* header = body + at;
    at += kS2Header;
    const std::size_t idLength = body[at++];
    if (length - at < idLength) break;
    const std::uint8_t* id = body + at;
    at += idLength;
    // The identifier may have used up the byte counted for the second length, so the rest is
    // checked again.
    if (length - at < 1) break;
    const std::size_t versionLength = body[at++];
    if (length - at < versionLength) break;
    IPPPAndLBandListener::SUBSCRIPTION s;
    s.service = header[0];
    s.flags = U16(header + 2);
    s.expiration = U32(header + 4);
    s.identifier = Utf8(id, idLength);
    s.engineVersion = Utf8(body + at, versionLength);
    at += versionLength;
    out.push_back(std::move(s));
  }
}

}  // namespace corvel::bodies
