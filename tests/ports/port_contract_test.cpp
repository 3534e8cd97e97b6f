// The contract every port keeps, run unchanged against the in-memory pair, a pseudo-terminal and
// a loopback TCP connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "corvelport/portpair.h"
#include "corvelport/pty.h"
#include "pellard/event.h"
#include "port_test_util.h"

namespace ferrox::test::ports {
namespace {

using corvel::IPort;
using corvel::IPortAddr;
using corvel::IPortPtr;
using Bytes = std::vector<std::uint8_t>;

// --- the three links ----------------------------------------------------------------------------

class PairLink {
 public:
  // The body runs after the members are initialized, so m_peer already exists here. Subscribing
  // right after Open, before a test can write, keeps the first EVENT_DATA or EVENT_OUTPUT from
  // being missed.
  PairLink() {
    m_peer->Open();
    m_peerData = Subscribed(m_peer, IPort::EVENT_DATA);
    m_peerOutput = Subscribed(m_peer, IPort::EVENT_OUTPUT);
  }
  IPortPtr Port() { return m_pair.SystemPort(); }
  void AfterOpen() {}
  void Send(const Bytes& bytes) { WriteAll(m_peer, m_peerOutput, bytes); }
  Bytes Receive(std::size_t n) { return ReadExactly(m_peer, m_peerData, n); }
  void Lose() { m_pair.InjectFailure(corvel::test::PortPair::A, 1167); }
  // The block is set before the port is handed out, so that the caller's Open is certain to meet
  // it.
  IPortPtr BlockingPort() {
    m_pair.BlockOpen(corvel::test::PortPair::A);
    return Port();
  }
  void WaitUntilOpenBlocks() { ASSERT_TRUE(m_pair.WaitForBlockedOpen(corvel::test::PortPair::A)); }

 private:
  corvel::test::PortPair m_pair;
  // This initializer calls m_pair, so m_pair has to stay declared above it.
  IPortPtr m_peer = m_pair.PeerPort();
  corvel::INoticeOverlappedPtr m_peerData;
  corvel::INoticeOverlappedPtr m_peerOutput;
};

class PtyLink {
 public:
  // The port is built from the slave path, which needs m_pty to be constructed first; the
  // declaration order of the two members guarantees that.
  PtyLink()
      : m_port(IPort::CreateInstance(
            IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(m_pty.SlavePath())))) {}
  IPortPtr Port() { return m_port; }
  void AfterOpen() {}
  void Send(const Bytes& bytes) { m_pty.WriteMaster(bytes.data(), bytes.size()); }
  Bytes Receive(std::size_t n) { return m_pty.ReadMaster(n); }
  void Lose() { m_pty.CloseMaster(); }
  // Opening a tty never waits for anything.
  IPortPtr BlockingPort() { return nullptr; }
  void WaitUntilOpenBlocks() {}

 private:
  corvel::CPty m_pty;
  IPortPtr m_port;
};

// Binds to port 0, left by the zeroed address, so the kernel picks a free port and parallel runs
// don't collide. getsockname then reads the choice back into port. The caller owns the returned
// descriptor.
int Listener(int backlog, std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  EXPECT_EQ(::listen(fd, backlog), 0);
  port = ntohs(a.sin_port);
  return fd;
}

IPortPtr TcpPortTo(std::uint16_t port) {
  return IPort::CreateInstance(IPortAddr::CreateInstance_TCP(L"127.0.0.1", std::to_wstring(port)));
}

// Whether a connection attempt to the loopback port is in SYN_SENT (its SYN is being dropped).
bool HasSynSentTo(std::uint16_t port) {
  std::ifstream in("/proc/net/tcp");
  std::string line;
  char want[32];
  std::snprintf(want, sizeof want, "0100007F:%04X 02", port);
  while (std::getline(in, line)) {
    if (line.find(want) != std::string::npos) return true;
  }
  return false;
}

class TcpLink {
 public:
  // Listener writes m_listenPort and TcpPortTo reads it, which relies on the members being
  // declared in the order m_listenPort, m_listener, m_port. Were m_listenPort declared later, its
  // default initializer would set it back to 0.
  TcpLink() : m_listener(Listener(4, m_listenPort)), m_port(TcpPortTo(m_listenPort)) {}
  ~TcpLink() {
    if (m_peer >= 0) ::close(m_peer);
    ::close(m_listener);
    for (int fd : m_extra) ::close(fd);
  }
  IPortPtr Port() { return m_port; }
  // The kernel completes the connection from the listener's backlog, so Open can return before
  // anyone accepts; this picks up the other end afterwards. On a second open the peer of the
  // previous connection is closed first.
  void AfterOpen() {
    if (m_peer >= 0) ::close(m_peer);
    pollfd p{m_listener, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, static_cast<int>(kGuardMs)), 1);
    m_peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(m_peer, 0);
  }
  void Send(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a broken
      // connection into a failed call instead of a SIGPIPE that would end the test process.
      const ssize_t w = ::send(m_peer, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      ASSERT_GT(w, 0);
      done += static_cast<std::size_t>(w);
    }
  }
  // Returns fewer than n bytes when the guard passes or the connection ends, so the caller's
  // comparison fails instead of hanging. Asking for at most the missing bytes leaves later data in
  // the socket.
  Bytes Receive(std::size_t n) {
    Bytes out;
    Bytes buffer(64u << 10);
    while (out.size() < n) {
      pollfd p{m_peer, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(kGuardMs)) != 1) break;
      const ssize_t k = ::recv(m_peer, buffer.data(), std::min(buffer.size(), n - out.size()), 0);
      if (k <= 0) break;
      out.insert(out.end(), buffer.begin(), buffer.begin() + k);
    }
    return out;
  }
  void Lose() {
    ::close(m_peer);
    // Keeps the destructor and the next AfterOpen from closing the same descriptor number again.
    m_peer = -1;
  }
  // A listener whose accept queue (backlog 0) is filled by a first connection: the kernel drops
  // the next SYN, so a connect to it waits.
  IPortPtr BlockingPort() {
    const int full = Listener(0, m_blockedPort);
    // Both descriptors stay open until the destructor, because closing either one could make the
    // listener accept connections again. On Linux a backlog of 0 still queues one connection,
    // which is the filler's.
    m_extra.push_back(full);
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_extra.push_back(filler);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(m_blockedPort);
    EXPECT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Until the listener has queued the filler its queue is not full yet.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
    tcp_info info{};
    socklen_t len = sizeof info;
    while (std::chrono::steady_clock::now() < end) {
      // For a listening socket Linux reports the current length of the accept queue in
      // tcpi_unacked, so 1 means that the filler has been queued.
      if (::getsockopt(full, IPPROTO_TCP, TCP_INFO, &info, &len) == 0 && info.tcpi_unacked >= 1) break;
      std::this_thread::yield();
    }
    EXPECT_GE(info.tcpi_unacked, 1u);
    return TcpPortTo(m_blockedPort);
  }
  void WaitUntilOpenBlocks() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
    while (!HasSynSentTo(m_blockedPort) && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    ASSERT_TRUE(HasSynSentTo(m_blockedPort));
  }

 private:
  std::uint16_t m_listenPort = 0;
  std::uint16_t m_blockedPort = 0;
  int m_listener;
  IPortPtr m_port;
  int m_peer = -1;
  std::vector<int> m_extra;
};

// --- the contract ------------------------------------------------------------------------------

template <class Link>
class PortContract : public ::testing::Test {
 protected:
  // AfterOpen must follow Open, since the TCP link has no connection to accept before that. The
  // assertions in these helpers return only from the helper, not from the test that called it.
  void OpenPort() {
    ASSERT_TRUE(port);
    port->Open();
    link.AfterOpen();
  }
  // Runs after a fatal assertion too. The port may already be closed or, in the blocking-open test
  // on TCP, never opened, so Close has to accept both.
  void TearDown() override {
    if (port) port->Close();
  }

  // The port comes from the link, so link is declared first; the port member is then also released
  // before the link is destroyed.
  Link link;
  IPortPtr port = link.Port();
};

using Links = ::testing::Types<PairLink, PtyLink, TcpLink>;
class LinkNames {
 public:
  template <class T>
  static std::string GetName(int) {
    if (std::is_same_v<T, PairLink>) return "Pair";
    if (std::is_same_v<T, PtyLink>) return "Pty";
    // The last link is the fallback: a fourth type added to Links would also be called Tcp unless
    // it gets its own case above.
    return "Tcp";
  }
};
TYPED_TEST_SUITE(PortContract, Links, LinkNames);

TYPED_TEST(PortContract, CarriesBytesBothWaysInSingleBytesAndLargeChunks) {
  this->OpenPort();
  auto data = Subscribed(this->port, IPort::EVENT_DATA);
  auto output = Subscribed(this->port, IPort::EVENT_OUTPUT);

  const Bytes small = Pattern(16, 3);
  for (std::uint8_t b : small) {
    ASSERT_EQ(this->port->Write(&b, 1), 1u);
    ASSERT_TRUE(Await(output));
  }
  EXPECT_EQ(this->link.Receive(small.size()), small);
  for (std::uint8_t b : small) this->link.Send({b});
  EXPECT_EQ(ReadExactly(this->port, data, small.size()), small);

  // Pattern adds the block number to each byte, so a lost or repeated block of 256 shows: with
  // seed 11, index 0 holds 11 and index 256 holds 12.
  const Bytes large = Pattern(64u << 10, 11);
  Bytes received;
  // The far end has to read while the port writes, or the transfer could stall once the buffers
  // between them are full. The join comes before received is compared, as the thread fills it
  // without a lock.
  std::thread peer([&] { received = this->link.Receive(large.size()); });
  WriteAll(this->port, output, large);
  peer.join();
  EXPECT_EQ(received, large);

  std::thread sender([&] { this->link.Send(large); });
  const Bytes got = ReadExactly(this->port, data, large.size());
  sender.join();
  EXPECT_EQ(got, large);
}

TYPED_TEST(PortContract, AcceptsLongWritesInPartsEachFollowedByEvent5) {
  this->OpenPort();
  auto output = Subscribed(this->port, IPort::EVENT_OUTPUT);
  const Bytes bytes = Pattern(512u << 10, 5);
  Bytes received;
  std::thread peer([&] { received = this->link.Receive(bytes.size()); });
  const std::vector<unsigned> parts = WriteAll(this->port, output, bytes);
  peer.join();
  // One entry would mean that a single Write took all 512 KiB.
  EXPECT_GT(parts.size(), 1u) << "a write longer than the transmit queue is accepted in parts";
  EXPECT_EQ(received, bytes);
}

TYPED_TEST(PortContract, ReadWithoutBufferCountsTheBytesWaiting) {
  this->OpenPort();
  auto data = Subscribed(this->port, IPort::EVENT_DATA);
  this->link.Send(Pattern(10));
  while (this->port->Read(nullptr, 0) < 10) ASSERT_TRUE(Await(data));
  // A null buffer with length 0 only counts and takes nothing, so after 4 of the 10 bytes are read
  // it reports 6. A null buffer with a nonzero length raises 87.
  EXPECT_EQ(this->port->Read(nullptr, 0), 10u);
  Bytes buffer(4);
  EXPECT_EQ(this->port->Read(buffer.data(), 4), 4u);
  EXPECT_EQ(this->port->Read(nullptr, 0), 6u);
  EXPECT_EQ(CodeOf([&] { this->port->Read(nullptr, 3); }), 87u);
}

TYPED_TEST(PortContract, AWaitForFourHandlesWakesOnEvents1And5) {
  this->OpenPort();
  pellard::CEvent stop;
  auto data = Subscribed(this->port, IPort::EVENT_DATA);
  auto output = Subscribed(this->port, IPort::EVENT_OUTPUT);
  auto aborted = Subscribed(this->port, IPort::EVENT_ABORTED);

  this->link.Send({0x42});
  // The result tells the handle by its position: stop is 0, data 1, output 2, aborted 3. The
  // second wait expects position 2, so the data notice must have been used up by the first one.
  EXPECT_EQ(pellard::WaitAny({&stop, data.get(), output.get(), aborted.get()}, kGuardMs),
            pellard::WAIT_OBJECT_0 + 1);
  std::uint8_t b = 0;
  EXPECT_EQ(this->port->Read(&b, 1), 1u);
  EXPECT_EQ(b, 0x42);

  EXPECT_EQ(this->port->Write("x", 1), 1u);
  EXPECT_EQ(pellard::WaitAny({&stop, data.get(), output.get(), aborted.get()}, kGuardMs),
            pellard::WAIT_OBJECT_0 + 2);
  EXPECT_EQ(this->link.Receive(1), Bytes{'x'});
}

TYPED_TEST(PortContract, PeerLossRaisesEvent9AndThenReadAndWriteRaise) {
  this->OpenPort();
  auto failed = Subscribed(this->port, IPort::EVENT_FAILED);
  this->link.Lose();
  ASSERT_TRUE(Await(failed));
  // The links may fail with different codes, so none is fixed here; Write, Read and the counting
  // Read only have to raise the same nonzero one.
  const std::uint32_t writeCode = CodeOf([&] { this->port->Write("x", 1); });
  const std::uint32_t readCode = CodeOf([&] {
    std::uint8_t b;
    this->port->Read(&b, 1);
  });
  EXPECT_NE(writeCode, 0u);
  EXPECT_EQ(readCode, writeCode);
  EXPECT_EQ(CodeOf([&] { this->port->Read(nullptr, 0); }), writeCode);
  EXPECT_EQ(pellard::WaitFor(*failed, 0), pellard::WAIT_TIMEOUT) << "event 9 is raised once per failure";
}

TYPED_TEST(PortContract, CloseFromAnotherThreadEndsABlockingOpen) {
  IPortPtr blocking = this->link.BlockingPort();
  if (!blocking) GTEST_SKIP() << "opening this link never waits";
  // Subscribed before Open starts, so the notice cannot come too early to be seen.
  auto aborted = Subscribed(blocking, IPort::EVENT_ABORTED);
  std::atomic<std::uint32_t> code{0};
  std::thread opener([&] { code = CodeOf([&] { blocking->Open(); }); });
  // Without this wait Close could run before the opener reaches Open, and the test would not
  // exercise an open that is really waiting.
  this->link.WaitUntilOpenBlocks();
  blocking->Close();
  opener.join();
  EXPECT_EQ(code.load(), 995u);
  EXPECT_TRUE(Await(aborted));
  EXPECT_FALSE(blocking->IsOpen());
}

TYPED_TEST(PortContract, SubscriptionsSurviveCloseAndOpen) {
  this->OpenPort();
  auto data = Subscribed(this->port, IPort::EVENT_DATA);
  auto aborted = Subscribed(this->port, IPort::EVENT_ABORTED);
  this->port->Close();
  EXPECT_TRUE(Await(aborted));
  EXPECT_FALSE(this->port->IsOpen());
  EXPECT_EQ(CodeOf([&] { this->port->Write("x", 1); }), 21u);
  // The data notice from before the Close is used again without a new Subscribe. On TCP this
  // second open also accepts a new connection.
  this->OpenPort();
  this->link.Send({1, 2, 3});
  EXPECT_EQ(ReadExactly(this->port, data, 3), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace ferrox::test::ports
