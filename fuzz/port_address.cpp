// Port names and addresses typed by a user: a Bluetooth address reads, prints and reads again
// to the same value; a serial port name becomes an absolute device path without ".." (or is
// refused with the documented error), and that path resolves to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "corvel/IPortAddr.h"
#include "corvelport/portname.h"
#include "pellard/exception.h"
#include "pellard/ustring.h"

namespace {

void BluetoothAddress(const pellard::ustring& text) {
  using corvel::CBluetoothPortAddr;
  std::uint64_t value = 0;
  try {
    value = CBluetoothPortAddr::Str2BluetoothAddr(text);
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() != 87) __builtin_trap();
    return;
  }
  if (value >> 48) __builtin_trap();
  const pellard::ustring printed = CBluetoothPortAddr::BluetoothAddr2Str(value);
  if (CBluetoothPortAddr::Str2BluetoothAddr(printed) != value) __builtin_trap();
  if (CBluetoothPortAddr::BluetoothAddr2Str(CBluetoothPortAddr::Str2BluetoothAddr(printed)) != printed)
    __builtin_trap();
}

void SerialName(const pellard::ustring& text) {
  std::string path;
  try {
    path = corvel::ResolveSerialDevicePath(text);
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() != 87) __builtin_trap();
    return;
  }
  if (path.empty() || path.front() != '/') __builtin_trap();
  for (std::size_t at = 0; (at = path.find("..", at)) != std::string::npos; ++at) {
    const bool segmentStart = at == 0 || path[at - 1] == '/';
    const bool segmentEnd = at + 2 == path.size() || path[at + 2] == '/';
    if (segmentStart && segmentEnd) __builtin_trap();
  }
  if (corvel::ResolveSerialDevicePath(pellard::ustring::fromUtf8(path)) != path) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pellard::ustring text =
      pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  BluetoothAddress(text);
  SerialName(text);
  return 0;
}
