// The SDK's receiver object on the simulated receiver program's pty (opened as a serial port) or
// on one of its TCP ports, with its mate, for the tests that go through the library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "rcvlib/mate/mate.h"

namespace ferrox::test {

struct SdkClient {
  explicit SdkClient(const std::string& ptyPath);
  explicit SdkClient(std::shared_ptr<corvel::IPort> opened);
  static std::unique_ptr<SdkClient> Tcp(std::uint16_t tcpPort);
  ~SdkClient();

  std::shared_ptr<corvel::IPort> port;
  std::shared_ptr<corvel::IReceiver> receiver;
  std::shared_ptr<corvel::CZqvReceiverMate> mate;
};

}  // namespace ferrox::test
