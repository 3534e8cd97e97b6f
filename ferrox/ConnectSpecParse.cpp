// The device text alone, apart from applying it, so that it builds without the window layer.
#include "ferrox/ConnectSpec.h"

#include <charconv>

namespace {

std::optional<unsigned> Number(std::string_view text, unsigned low, unsigned high) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    return std::nullopt;
  }
  return value;
}

pellard::ustring Wide(std::string_view text) {
  return pellard::ustring(std::wstring(text.begin(), text.end()));
}

}  // namespace

std::optional<CConnectSpec> CConnectSpec::Parse(std::string_view text) {
  CConnectSpec spec;
  constexpr std::string_view kTcp = "tcp:";
  if (text.starts_with(kTcp)) {
    const std::string_view rest = text.substr(kTcp.size());
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    if (!Number(rest.substr(colon + 1), 1, 65535)) return std::nullopt;
    spec.address =
        corvel::IPortAddr::CreateInstance_TCP(Wide(rest.substr(0, colon)), Wide(rest.substr(colon + 1)));
    // A host the address refuses (blanks, control characters) names no device.
    if (!spec.address) return std::nullopt;
    return spec;
  }
  if (!text.starts_with("/dev/")) return std::nullopt;
  const std::size_t at = text.find('@');
  if (at != std::string_view::npos) {
    const auto baud = Number(text.substr(at + 1), 1, 4000000);
    if (!baud) return std::nullopt;
    spec.baudRate = *baud;
    text = text.substr(0, at);
  }
  if (text.size() <= 5) return std::nullopt;
  spec.address = corvel::IPortAddr::CreateInstance_Serial(Wide(text));
  if (!spec.address) return std::nullopt;
  return spec;
}
