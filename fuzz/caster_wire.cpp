// The NTRIP wire of the simulated receiver's caster and clients: Base64 credentials of any bytes
// go there and back unchanged, a Base64 text that decodes encodes to itself once normalised, and
// an answer of any bytes read from a socket gives a header that is the start of those bytes.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "simulator/lib/ntrip/ntripwire.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace ntrip = ferrox::sim::ntrip;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  std::string decoded;
  Check(ntrip::FromBase64(ntrip::Base64(bytes), decoded) && decoded == bytes);
  std::string fromText;
  if (ntrip::FromBase64(bytes, fromText)) {
    std::string twice;
    Check(ntrip::FromBase64(ntrip::Base64(fromText), twice) && twice == fromText);
  }

  // An answer as a caster sends it, then the end of the connection.
  if (size > 32 * 1024) return 0;  // within one socket buffer: the writer never blocks
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return 0;
  Check(::write(pair[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::shutdown(pair[1], SHUT_WR);
  std::string header;
  std::string body;
  if (ntrip::ReadHeader(pair[0], header, body, nullptr, 1000)) {
    Check(bytes.compare(0, header.size(), header) == 0);
  }
  ::close(pair[0]);
  ::close(pair[1]);
  return 0;
}
