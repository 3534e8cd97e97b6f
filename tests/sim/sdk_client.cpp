#include "sdk_client.h"

#include "corvel/IPortAddr.h"
#include "pellard/ustring.h"

namespace ferrox::test {

SdkClient::SdkClient(const std::string& ptyPath) {
  port = corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(ptyPath)));
  port->Open();
  receiver = corvel::IReceiver::CreateInstance(port);
  receiver->Open(nullptr, {});
  mate = std::make_shared<corvel::CZqvReceiverMate>(receiver);
}

SdkClient::~SdkClient() {
  mate.reset();
  receiver->Close();
  port->Close();
}

}  // namespace ferrox::test
