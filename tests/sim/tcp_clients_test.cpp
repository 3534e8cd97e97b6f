// The simulated receiver's TCP server: a client that stops reading is dropped once its output
// queue is over the limit, and the other clients go on unhindered. Its listening sockets take a
// burst of clients: their backlog is the system's largest.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "simrcv_process.h"
#include "support/loopback_socket.h"
#include "simulator/lib/frames.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcplisten.h"
#include "simulator/lib/tcpserver.h"
#include "support/file_bytes.h"

namespace {

int ConnectRaw(std::uint16_t port) { return ferrox::test::ConnectLoopback(port, 4096); }

TEST(SimTcpClients, TheListeningSocketsBacklogIsTheSystemsLargest) {
  std::uint16_t port = 0;
  const int fd = ferrox::sim::ListenTcp(in_addr{htonl(INADDR_LOOPBACK)}, 0, port);
  ASSERT_GE(fd, 0);
  // A listening socket's TCP information gives its backlog where an open one gives its SACKs.
  tcp_info info{};
  socklen_t length = sizeof info;
  ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length), 0);
  ::close(fd);
  const unsigned most = static_cast<unsigned>(std::stoul(ferrox::test::ReadWhole("/proc/sys/net/core/somaxconn")));
  EXPECT_EQ(info.tcpi_sacked, most);
}

TEST(SimTcpClients, AClientThatStopsReadingIsDroppedAndHoldsNobodyUp) {
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimTcpServer server(sim, 0, L"dev/tcp/a", "127.0.0.1", 64 * 1024);
  const int stalled = ConnectRaw(server.Port());
  auto reader = ferrox::test::WynClient::Tcp(server.Port());
  ferrox::test::WynFrame frame;
  reader->Write("%sgl?1%\r\n");
  ASSERT_TRUE(reader->Reply("sgl?1", frame));  // both are connected now
  ASSERT_EQ(server.Connections(), 2u);

  const std::string message = ferrox::sim::Frame("RE", std::string(4000, 'x')) + "\r\n";
  // The socket buffers and then the queue fill; a few megabytes are far beyond both.
  std::size_t sent = 0;
  for (; sent < 4000 && server.Connections() == 2; ++sent) {
    sim.EmitRaw(message);
    ASSERT_TRUE(reader->Next(frame)) << "the reading client gets every message at once";
  }
  EXPECT_LT(sent, 4000u) << "the stalled client was dropped";
  reader->Write("%sgl?2%print,/cur/term\r\n");
  ASSERT_TRUE(reader->Reply("sgl?2", frame));
  EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "%sgl?2%/dev/tcp/b");
  ::close(stalled);
}

}  // namespace
