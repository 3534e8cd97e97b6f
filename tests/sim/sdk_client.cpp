/*
 * Opens the port, the receiver on it and then the mate, whichever way the port was made, and takes
 * them down in reverse order.
 */
#include "sdk_client.h"

#include "corvel/IPortAddr.h"
#include "pellard/ustring.h"

namespace ferrox::test {

SdkClient::SdkClient(const std::string& ptyPath)
    : SdkClient(corvel::IPort::CreateInstance(
          corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(ptyPath)))) {}

std::unique_ptr<SdkClient> SdkClient::Tcp(std::uint16_t tcpPort) {
  return std::make_unique<SdkClient>(
      corvel::IPort::CreateInstance(corvel::IPortAddr::CreateInstance_TCP(L"127.0.0.1", std::to_wstring(tcpPort))));
}

SdkClient::SdkClient(std::shared_ptr<corvel::IPort> opened) : port(std::move(opened)) {
  port->Open();
  receiver = corvel::IReceiver::CreateInstance(port);
  receiver->Open(nullptr, {});
  mate = std::make_shared<corvel::CZqvReceiverMate>(receiver);
}

SdkClient::~SdkClient() {
  // The mate is let go while the receiver it was built on is still open.
  mate.reset();
  receiver->Close();
  port->Close();
}

}  // namespace ferrox::test
