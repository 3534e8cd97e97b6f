// The device the program connects to at start (--connect): "tcp:HOST:PORT" or a serial device
// path with an optional baud rate ("/dev/ttyUSB0@115200"). Applying it makes it the chosen device
// of a connection context, so the connect dialog shows and uses it.
//
// Thread safety: UI thread (the connection library's registries).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "corvel/IPortAddr.h"

struct CConnectSpec {
  std::shared_ptr<const corvel::IPortAddr> address;
  unsigned baudRate = 0;  // 0: the device's stored or default rate

  // Empty for a text of neither form, a port outside 1-65535 or a baud rate that is not a number.
  static std::optional<CConnectSpec> Parse(std::string_view text);
  // Makes the address the current transport's device of the context (and the baud rate its own).
  void Apply(const wchar_t* context) const;
};
