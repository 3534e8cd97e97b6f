// Modem configuration files (.mcf) of any bytes: a document either is refused or reads to a
// callsign and channels that, written again, read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pellard/exception.h"
#include "sendrel/radiofiles/McfFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  pellard::ustring callsign;
  std::vector<sendrel::MCF_CHANNEL> channels;
  try {
    if (!sendrel::ParseMCFDocument(bytes, callsign, channels)) return 0;
  } catch (const pellard::CStdException&) {
    return 0;  // a value that is not of its field's type
  }
  const std::string written = sendrel::BuildMCFDocument(callsign, channels);
  pellard::ustring again;
  std::vector<sendrel::MCF_CHANNEL> channelsAgain;
  if (!sendrel::ParseMCFDocument(written, again, channelsAgain)) __builtin_trap();
  if (again != callsign || channelsAgain != channels) __builtin_trap();
  return 0;
}
