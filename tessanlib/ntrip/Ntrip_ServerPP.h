// CNtrip_ServerPP: one of the receiver's two further NTRIP servers ("/app/ntrip/server/1/" or
// ".../2/"), each with its own switch. Server 1 sends the messages of dev/ntrip/b, server 2 those
// of dev/ntrip/c; the page reads and writes that port's messages itself. Its tab reads "Server 2"
// or "Server 3" (the first server's page is "Server 1"). OK writes every parameter, then the
// port's messages, and the switch last.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>

#include "tessanlib/ntrip/Ntrip_ServerFormPP.h"

class CNtrip_ServerPP : public CNtrip_ServerFormPP {
 public:
  // server: 1 or 2.
  CNtrip_ServerPP(ReceiverPtr receiver, std::uint8_t server);

  pellard::ustring GetCaption() const override;
  void OnAdvanced() override;

  // The port whose messages the server sends: dev/ntrip/b for server 1, dev/ntrip/c for 2.
  static corvel::zqv::EDev PortOf(std::uint8_t server);

 protected:
  void Load(corvel::CZqvReceiverMate& mate) override;
  void WriteRest(corvel::CZqvReceiverMate& mate) override;

 private:
  const std::uint8_t m_nServer;
  std::vector<corvel::zqv::MSG> m_Messages;
};
