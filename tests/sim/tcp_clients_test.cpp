// The simulated receiver's TCP server: a client that stops reading is dropped once its output
// queue is over the limit, and the other clients go on unhindered; one that reads slowly gets all
// its output in order. Its listening sockets take a
// burst of clients: their backlog is the system's largest.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "simrcv_process.h"
#include "support/loopback_socket.h"
#include "simulator/lib/frames.h"
#include "simulator/lib/simreceiver.h"
#include "simulator/lib/tcplisten.h"
#include "simulator/lib/tcpserver.h"
#include "support/file_bytes.h"
#include "support/real_clock_until.h"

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
  // The drop is made as the queue passes its limit, far below these megabytes; the stalled
  // client's link then ends on its own thread, which on a busy machine may come after the last
  // message here (a hang guard of real time, no bound on how soon).
  ferrox::test::UntilOnRealClock([&] { return server.Connections() != 2; }, std::chrono::seconds(30));
  EXPECT_EQ(server.Connections(), 1u) << "the stalled client was dropped";
  reader->Write("%sgl?2%print,/cur/term\r\n");
  ASSERT_TRUE(reader->Reply("sgl?2", frame));
  EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "%sgl?2%/dev/tcp/b");
  ::close(stalled);
}

// Output the socket does not take at once (a client that reads slowly) waits whole in the queue,
// and what is sent after it follows it: the client reads every byte in the order sent.
TEST(SimTcpClients, OutputBeyondWhatTheSocketTakesArrivesWholeAndInOrder) {
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimTcpServer server(sim, 0, L"dev/tcp/a", "127.0.0.1");
  const int fd = ConnectRaw(server.Port());
  // A failing server leaves the reads below with an error rather than a hang.
  const timeval guard{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  const auto readUntil = [fd](std::string& got, std::size_t size) {
    char buffer[65536];
    while (got.size() < size) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return false;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  };
  const std::string command = "%sgl?1%\r\n";
  ASSERT_EQ(::write(fd, command.data(), command.size()), static_cast<ssize_t>(command.size()));
  std::string got;
  ASSERT_TRUE(readUntil(got, 1));
  while (got.find("\r\n") == std::string::npos) ASSERT_TRUE(readUntil(got, got.size() + 1));
  got.erase(0, got.find("\r\n") + 2);  // the client is attached now

  std::string burst;
  for (int i = 0; i < 200; ++i)
    burst += ferrox::sim::Frame("RE", std::string(4000, static_cast<char>('a' + i % 26))) + "\r\n";
  const std::string after = ferrox::sim::Frame("RE", "after") + "\r\n";
  sim.EmitRaw(burst);
  sim.EmitRaw(after);
  ASSERT_TRUE(readUntil(got, burst.size() + after.size()));
  EXPECT_EQ(got.size(), burst.size() + after.size());
  EXPECT_TRUE(got == burst + after) << "bytes lost, doubled or out of order";
  ::close(fd);
}

}  // namespace
