// The SDK's receiver object on the simulated receiver program's pty (opened as a serial port),
// with its mate, for the tests that go through the library.
#pragma once

#include <memory>
#include <string>

#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "rcvlib/mate/mate.h"

namespace ferrox::test {

struct SdkClient {
  explicit SdkClient(const std::string& ptyPath);
  ~SdkClient();

  std::shared_ptr<corvel::IPort> port;
  std::shared_ptr<corvel::IReceiver> receiver;
  std::shared_ptr<corvel::CZqvReceiverMate> mate;
};

}  // namespace ferrox::test
