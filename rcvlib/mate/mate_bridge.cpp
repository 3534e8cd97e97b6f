// The pass-through between two receiver ports that reaches a device behind the receiver.
#include "rcvlib/mate/mate.h"

namespace corvel {

namespace {
bool IsSerialPort(zqv::EDev port) {
  return port >= zqv::DEV_SER_A && port <= zqv::DEV_SER_D;
}
}  // namespace

void CZqvReceiverMate::ApplySerialPropertySet(zqv::EDev a, zqv::EDev b, std::wstring_view echoOff,
                                              const std::shared_ptr<IPropertySet>& settings) {
  SetPortEchoWrap(b, false);
  SetPortEchoWrap(a, false);
  // Neither port may take the other's bytes as commands while the bridge is being built.
  SetPortInputMode(b, zqv::IMode::none);
  SetPortInputMode(a, zqv::IMode::cmd);
  SetPortEcho(a, zqv::DEV_NULL);
  SetPortEchoOff(b, echoOff);
  SetPortEchoOff(a, echoOff);
  if (settings && IsSerialPort(b)) ApplyPortProperties(b, settings);
  SetPortInputMode(b, zqv::IMode::echo);
  SetPortInputMode(a, zqv::IMode::echo);
  SetPortEcho(b, a);
  SetPortEcho(a, b);
}

}  // namespace corvel
