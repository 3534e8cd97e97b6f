#include "simulator/lib/streams/lband_status.h"

#include <charconv>
#include <string>

#include "pellard/ustring.h"

namespace ferrox::sim {

namespace {

// The tree's number in the given base; 0 when it is missing or no number.
std::uint32_t Number(CSimReceiver& receiver, const wchar_t* path, int base = 10) {
  const auto value = receiver.GetValue(path);
  if (!value) return 0;
  const std::string text = pellard::ustring(*value).toUtf8();
  std::uint32_t n = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), n, base);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() ? n : 0;
}

// Least significant byte first, as the receiver sends its fields.
void Put(std::array<std::uint8_t, 25>& body, std::size_t at, std::uint32_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) body[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::optional<std::array<std::uint8_t, 25>> LBandStatus(CSimReceiver& receiver) {
  const std::wstring service = receiver.GetValue(L"/par/lband/service").value_or(L"none");
  // The active service's code: OmniSTAR 1, Calyra Live 2; any other text names no service.
  const std::uint8_t active = service == L"omni" ? 1 : service == L"terra" ? 2 : 0;
  if (active == 0) return std::nullopt;
  const bool locked = receiver.GetValue(L"/par/lband/stat/lock").value_or(L"off") == L"on";
  const std::uint32_t frequency = Number(receiver, L"/par/lband/usersat/freq");
  const std::uint32_t id = Number(receiver, L"/par/lband/usersat/sid", 16);
  std::array<std::uint8_t, 25> body{};
  Put(body, 0, frequency, 4);
  Put(body, 4, Number(receiver, L"/par/lband/usersat/srate"), 2);
  Put(body, 6, id, 2);
  Put(body, 8, Number(receiver, L"/par/lband/usersat/scrv", 16), 2);
  Put(body, 10, frequency, 4);
  // A clear signal while locked: quality 12.5 dB, 45.2 dB*Hz, the last message a second old.
  Put(body, 14, locked ? 1250 : 0, 2);
  Put(body, 16, locked ? 4520 : 0, 2);
  Put(body, 18, locked ? 10 : 0, 2);
  Put(body, 20, locked ? id : 0, 2);
  body[22] = locked ? active : 0;
  body[23] = 0;  // no bit errors
  body[24] = locked ? 1 : 0;
  return body;
}

}  // namespace ferrox::sim
