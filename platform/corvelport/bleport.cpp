#include "corvelport/netports.h"

namespace corvel::detail {

CBlePort::CBlePort(std::shared_ptr<const IPortAddr> address)
    : CPortCore(address, address ? address->GetPhysicalName() : pellard::ustring(L"Bluetooth LE port")) {}

std::unique_ptr<Channel> CBlePort::Connect(AbortToken& token) {
  (void)token;
  ThrowError(50, L"no Bluetooth LE serial profile is known");
}

}  // namespace corvel::detail
