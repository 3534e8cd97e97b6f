// The simulated receiver's built-in caster on its own, for load tests and benches: caster 1 on
// the port with authentication "N" and no mountpoints, so any request gets the source table; and
// loopback clients that connect and send nothing.
//
// Thread safety: one owner each.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "simulator/lib/ntrip/ntripcaster.h"

namespace ferrox::test {

struct OpenCaster {
  explicit OpenCaster(std::uint16_t port)
      : caster(
            [port] {
              sim::ntrip::CASTER_CONFIG config;
              config.on = true;
              config.auth.push_back('N');  // everyone may ask
              config.ports[0] = port;
              return config;
            },
            [](const std::wstring&) { return std::wstring(); }) {
    caster.Apply();
  }
  sim::CNtripCaster caster;
};

// A loopback client of the port that sends nothing; -1 when it cannot connect.
inline int IdleClient(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

}  // namespace ferrox::test
