#include "tavrin/listeners/btdiscovery_bodies.h"

#include <string_view>

#include "tavrin/listeners/status_bodies.h"

namespace corvel::bodies {

namespace {
constexpr std::size_t kFixed = 15;
}

std::optional<BD_REPORT> ParseBD(const std::uint8_t* body, std::size_t length) {
  if (body == nullptr || length < kFixed || length != kFixed + body[12]) return std::nullopt;
  const std::size_t nameLength = body[12];
  BD_REPORT r;
  for (std::size_t i = 2; i < 8; ++i) r.address = (r.address << 8) | body[i];
  r.classOfDevice = U32(body + 8);
  r.name = pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(body + 13), nameLength));
  r.rssi = static_cast<std::int8_t>(body[13 + nameLength]);
  r.signalQuality = body[14 + nameLength];
  r.last = body[0] == body[1];
  return r;
}

}  // namespace corvel::bodies
