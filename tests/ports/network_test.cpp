// UDP datagrams and the TCP failures a user meets: nobody listening, a peer that resets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "port_test_util.h"

namespace ferrox::test::ports {
namespace {

using corvel::IPort;
using corvel::IPortAddr;
using Bytes = std::vector<std::uint8_t>;

// Takes the port in host byte order. Port 0 makes bind choose a free number, which LocalPort then
// reads back.
sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

// The socket must be bound already. The result is in host byte order, ready for to_wstring or
// Loopback.
std::uint16_t LocalPort(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

// A port number nothing listens on: bound once, then released.
std::uint16_t FreeTcpPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = Loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // Read before the close, as the number can be asked for only while the socket exists.
  const std::uint16_t port = LocalPort(fd);
  ::close(fd);
  return port;
}

// The peer is a bare socket, so the datagram boundaries are checked from outside the port in both
// directions.
TEST(Udp, DatagramsTravelBothWaysAndAReadNeverJoinsTwo) {
  const int peer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = Loopback(0);
  ASSERT_EQ(::bind(peer, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // The peer is bound first, because its number becomes part of the port's address.
  auto port = IPort::CreateInstance(IPortAddr::CreateInstance_UDP(
      L"127.0.0.1", std::to_wstring(LocalPort(peer)), L"", L"secret", L"127.0.0.1"));
  ASSERT_TRUE(port);
  auto data = Subscribed(port, IPort::EVENT_DATA);
  auto output = Subscribed(port, IPort::EVENT_OUTPUT);
  port->Open();

  EXPECT_EQ(port->Write("first", 5), 5u);
  // Event output tells that the first datagram has left the port before the second is written.
  ASSERT_TRUE(Await(output));
  EXPECT_EQ(port->Write("second!", 7), 7u);
  char buffer[64];
  // The test does not know which local port was chosen for sending; recvfrom stores it here, and
  // the replies go back to it.
  sockaddr_in from{};
  socklen_t fromLen = sizeof from;
  ASSERT_EQ(::recvfrom(peer, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLen), 5);
  EXPECT_EQ(std::string(buffer, 5), "first");
  ASSERT_EQ(::recv(peer, buffer, sizeof buffer, 0), 7);
  EXPECT_EQ(std::string(buffer, 7), "second!");

  ASSERT_EQ(::sendto(peer, "abc", 3, 0, reinterpret_cast<sockaddr*>(&from), fromLen), 3);
  ASSERT_EQ(::sendto(peer, "defgh", 5, 0, reinterpret_cast<sockaddr*>(&from), fromLen), 5);
  while (port->Read(nullptr, 0) < 8) ASSERT_TRUE(Await(data));
  // A Read with null and 0 counts the waiting bytes without taking them. The loop above has waited
  // for 3 + 5 = 8, so both datagrams are queued and a read of 64 could join them if the port
  // allowed it.
  Bytes got(64);
  EXPECT_EQ(port->Read(got.data(), 64), 3u) << "one datagram per read";
  EXPECT_EQ(std::string(got.begin(), got.begin() + 3), "abc");
  EXPECT_EQ(port->Read(got.data(), 64), 5u);
  EXPECT_EQ(std::string(got.begin(), got.begin() + 5), "defgh");
  EXPECT_EQ(port->Read(nullptr, 0), 0u);
  port->Close();
  ::close(peer);
}

TEST(Udp, AWriteLongerThanADatagramIsAcceptedInPart) {
  const int peer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = Loopback(0);
  ASSERT_EQ(::bind(peer, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  auto port =
      IPort::CreateInstance(IPortAddr::CreateInstance_UDP(L"127.0.0.1", std::to_wstring(LocalPort(peer))));
  port->Open();
  const Bytes big = Pattern(70000);
  // 65507 is the largest UDP payload over IPv4: 65535 less 20 bytes of IP header and 8 of UDP
  // header. Write returns what it took, and the remaining 4493 bytes are left to the caller.
  EXPECT_EQ(port->Write(big.data(), static_cast<unsigned>(big.size())), 65507u);
  port->Close();
  ::close(peer);
}

TEST(Udp, NobodyListeningYetIsNoFailure) {
  auto port =
      IPort::CreateInstance(IPortAddr::CreateInstance_UDP(L"127.0.0.1", std::to_wstring(FreeTcpPort())));
  // Subscribed before Open, so that a failure at any point of the test leaves this notice
  // signalled for the check at the end.
  auto failed = Subscribed(port, IPort::EVENT_FAILED);
  auto output = Subscribed(port, IPort::EVENT_OUTPUT);
  port->Open();
  // Waiting for each ping to leave gives the refusal of one the chance to come back before the
  // next is sent.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(port->Write("ping", 4), 4u);
    ASSERT_TRUE(Await(output));
  }
  // The refusals come back as ICMP errors on later calls; the port stays usable.
  EXPECT_EQ(port->Write("ping", 4), 4u);
  EXPECT_EQ(pellard::WaitFor(*failed, 0), pellard::WAIT_TIMEOUT);
  port->Close();
}

TEST(Tcp, AConnectionNobodyAcceptsIsRefusedWith1225) {
  auto port =
      IPort::CreateInstance(IPortAddr::CreateInstance_TCP(L"127.0.0.1", std::to_wstring(FreeTcpPort())));
  // The refusal is thrown by Open itself. The port then counts as closed, and a Write gives 21,
  // the code the drain tests expect of a closed port.
  EXPECT_EQ(CodeOf([&] { port->Open(); }), 1225u);
  EXPECT_FALSE(port->IsOpen());
  EXPECT_EQ(CodeOf([&] { port->Write("x", 1); }), 21u);
}

TEST(Tcp, APeerThatResetsTheConnectionGivesEvent9And10054) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = Loopback(0);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  auto port = IPort::CreateInstance(
      IPortAddr::CreateInstance_TCP(L"localhost", std::to_wstring(LocalPort(listener))));
  auto failed = Subscribed(port, IPort::EVENT_FAILED);
  port->Open();
  // Open has already returned by now: the kernel completes the handshake from the listen queue, so
  // one thread can play both sides.
  const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(peer, 0);
  ASSERT_EQ(::send(peer, "bye", 3, 0), 3);
  // Lingering switched on with a time of zero makes close drop the connection with a reset. A
  // plain close would end it in order, and the test needs the error.
  const linger hard{1, 0};
  ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  ::close(peer);  // sends RST

  ASSERT_TRUE(Await(failed));
  // What arrived before the reset is still delivered; then the error.
  Bytes got(8);
  // How much is read before the error shows depends on timing, so the loop may end with all three
  // bytes or at the error. The count moves on inside the lambda, and a Read that throws leaves it
  // as it was.
  unsigned n = 0;
  while (n < 3) {
    const std::uint32_t code = CodeOf([&] { n += port->Read(got.data() + n, 8 - n); });
    if (code) {
      EXPECT_EQ(code, 10054u);
      break;
    }
  }
  // The error stays with the port: each further Read or Write gives 10054 again, not the 21 of a
  // closed port.
  EXPECT_EQ(CodeOf([&] { port->Read(got.data(), 8); }), 10054u);
  EXPECT_EQ(CodeOf([&] { port->Write("x", 1); }), 10054u);
  port->Close();
  ::close(listener);
}

TEST(Tcp, AnAddressWithoutServiceIsRefusedWith87) {
  // An empty service is accepted when the port is created and refused when it is opened.
  auto noService = IPort::CreateInstance(IPortAddr::CreateInstance_TCP(L"127.0.0.1", L""));
  EXPECT_EQ(CodeOf([&] { noService->Open(); }), 87u);
}

}  // namespace
}  // namespace ferrox::test::ports
