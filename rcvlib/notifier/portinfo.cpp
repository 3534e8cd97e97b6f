// Rates and transfer times for the time-outs of port users.
#include "corvel/IPort.h"
#include "pellard/exception.h"
#include "pellard/variant.h"

namespace corvel {

unsigned GetPortBaudRate(const IPort& port) {
  auto address = port.GetAddress();
  if (!address) THROW_WIN(L"Common", 49);
  switch (address->GetType()) {
    case IPortAddr::Serial: {
      auto settings = port.GetSettings();
      pellard::Variant rate;
      if (!settings || !settings->GetValueById(L"BaudRate", &rate) ||
          !pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, rate, 0) ||
          rate.vt() != pellard::VT_UI4) {
        THROW_WIN(L"Common", 57);
      }
      return rate.ulVal();
    }
    case IPortAddr::USB:
      return 256000;
    case IPortAddr::TCP:
    case IPortAddr::UDP:
      return 115200;
    default:
      return 9600;
  }
}

unsigned GetPortBaudRate(const std::shared_ptr<IPort>& port) {
  if (!port) THROW_WIN(L"Common", 87);
  return GetPortBaudRate(*port);
}

unsigned GetTransferTime(unsigned baud, unsigned bytes, int kind) {
  if (baud == 0) return 0;
  // Integer ceiling: the same whole milliseconds as rounding the exact quotient up.
  const std::uint64_t t = (static_cast<std::uint64_t>(bytes) * 16000u + baud - 1) / baud;
  std::uint64_t extra = 0;
  if (kind == IPortAddr::TCP || kind == IPortAddr::UDP) {
    extra = 1000;
  } else if (kind == IPortAddr::BluetoothSmart) {
    extra = 500;
  }
  const std::uint64_t total = t + extra;
  return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(total);
}

int GetPortType(const IPortAddr& address) {
  return address.GetType();
}

}  // namespace corvel
