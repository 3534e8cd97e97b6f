/*
 * Checks address parsing and formatting, host name resolution and the TCP connection test.
 * Timeouts run on a manual clock: the call under test blocks in a second thread, the test waits
 * until that thread sleeps on the clock, then advances time or sets the cancel event and reads the
 * resulting code. BlockedLookup and FullListener supply a lookup and a connection that do not
 * finish by themselves, so only the clock or the event can end the wait. NetCodeOf reduces the
 * outcome to a number, with 0 for success.
 */
#include "pellard/net.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <thread>

#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "support/loopback_socket.h"

namespace {

using namespace pellard;

template <class F>
std::uint32_t NetCodeOf(F&& fn) {
  try {
    fn();
  } catch (const CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

TEST(Net, ValidateIPv4Table) {
  // A valid text gives 2, the IPv4 family number, and anything else 0. Parsing is strict: four
  // decimal parts from 0 to 255, with no leading zeros, signs, blanks or digits outside ASCII.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"192.168.0.1", 2},  {L"0.0.0.0", 2},   {L"255.255.255.255", 2},
      {L"10.0.0.10", 2},    {L"", 0},          {L"256.1.1.1", 0},
      {L"1.2.3", 0},        {L"1.2.3.4.5", 0}, {L"01.2.3.4", 0},
      {L" 1.2.3.4", 0},     {L"1.2.3.4 ", 0},  {L"1..3.4", 0},
      {L"a.b.c.d", 0},      {L"1.2.3.-4", 0},  {L"1234.1.1.1", 0},
      {L"1.2.3.4.", 0},     {L"+1.2.3.4", 0},  {L"1.2.3.0x4", 0},
      {L"\u0661.2.3.4", 0}, {L"localhost", 0},
  };
  for (const auto& [text, expect] : cases) EXPECT_EQ(ValidateIPv4(text), expect) << ustring(text).toUtf8();
}

TEST(Net, ValidateIPv6Table) {
  // A valid text gives 23, the Windows number for IPv6, which differs from AF_INET6 on Linux. Zone
  // names, brackets and prefix lengths are refused.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"::1", 23},
      {L"::", 23},
      {L"fe80::1", 23},
      {L"2001:db8:0:0:0:0:2:1", 23},
      {L"2001:DB8::8:800:200C:417A", 23},
      {L"::ffff:192.168.0.1", 23},
      {L"1:2:3:4:5:6:7:8", 23},
      {L"", 0},
      {L"1:2:3:4:5:6:7:8:9", 0},
      {L"2001:db8::1::1", 0},
      {L"fe80::1%eth0", 0},
      {L"[::1]", 0},
      {L"12345::", 0},
      {L"192.168.0.1", 0},
      {L":::", 0},
      {L"::1/128", 0},
      {L"g::1", 0},
  };
  for (const auto& [text, expect] : cases) EXPECT_EQ(ValidateIPv6(text), expect) << ustring(text).toUtf8();
}

TEST(Net, CompareIPv4ByValue) {
  EXPECT_LT(CompareIPv4(L"10.0.0.2", L"10.0.0.10"), 0);  // not text order
  EXPECT_GT(CompareIPv4(L"192.168.1.1", L"10.0.0.1"), 0);
  EXPECT_EQ(CompareIPv4(L"1.2.3.4", L"1.2.3.4"), 0);
  // Text that is no address does not raise an error; it compares equal to 0.0.0.0.
  EXPECT_EQ(CompareIPv4(L"junk", L"0.0.0.0"), 0);
}

TEST(Net, StringToAddressFamilies) {
  SOCKET_ADDRESS_EX a;
  EXPECT_TRUE(a.StringToAddress(L"10.1.2.3"));
  EXPECT_EQ(a.family, ADDRESS_FAMILY_IPV4);
  EXPECT_EQ(a.bytes[0], 10);
  EXPECT_EQ(a.bytes[3], 3);
  EXPECT_EQ(a.ToString(), L"10.1.2.3");
  // Brackets are accepted around an IPv6 address, and the text comes back without them and in
  // lower case.
  EXPECT_TRUE(a.StringToAddress(L"[FE80::1]"));
  EXPECT_EQ(a.family, ADDRESS_FAMILY_IPV6);
  EXPECT_EQ(a.ToString(), L"fe80::1");
  EXPECT_TRUE(a.StringToAddress(L"::1"));
  EXPECT_EQ(a.bytes[15], 1);
  EXPECT_FALSE(a.StringToAddress(L"host.example"));
  // The same object held ::1 before. A failed parse resets the family to 0, so no earlier address
  // stays behind.
  EXPECT_EQ(a.family, 0);
  EXPECT_EQ(a.ToString(), L"");
  EXPECT_FALSE(a.StringToAddress(L"[10.1.2.3]"));
}

TEST(Net, MacTexts) {
  const std::vector<std::uint8_t> mac = {0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC};
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"00:11:22:aa:BB:cc", true},  {L"00-11-22-AA-BB-CC", true},
      {L"001122aabbcc", true},       {L"00:11-22:aa:bb:cc", false},
      {L"00:11:22:aa:bb", false},    {L"0:11:22:aa:bb:cc:", false},
      {L"zz:11:22:aa:bb:cc", false}, {L"", false},
      {L"00 11 22 aa bb cc", false},
  };
  // Separators must be the same throughout or missing altogether. A refused text gives an empty
  // vector, not a partial address.
  for (const auto& [text, ok] : cases)
    EXPECT_EQ(String2MAC(text), ok ? mac : std::vector<std::uint8_t>()) << ustring(text).toUtf8();
  // The last argument selects upper case hex digits with 1 and lower case with 0.
  EXPECT_EQ(MAC2String(mac, L'-', 1), L"00-11-22-AA-BB-CC");
  EXPECT_EQ(MAC2String(mac, L':', 0), L"00:11:22:aa:bb:cc");
  EXPECT_EQ(MAC2String(String2MAC(L"garbage")), L"");
}

TEST(Net, ServiceCells) {
  EXPECT_EQ(FormatServicePort(65000, "tcp"), L"65000");
  servent entry{}, *found = nullptr;
  char buf[1024];
  // The expected name is read from the same system database, since its content differs between
  // machines. The port has to be passed in network byte order.
  if (::getservbyport_r(htons(22), "tcp", &entry, buf, sizeof buf, &found) != 0 || !found)
    GTEST_SKIP() << "no services database";
  EXPECT_EQ(FormatServicePort(22, "tcp"), L"22 (" + ustring::fromUtf8(found->s_name) + L")");
}

// --- resolution ------------------------------------------------------------------------------

// A lookup that blocks until the test releases it, so the waiting side can be tested alone.
struct BlockedLookup {
  // The promise lives on the heap, with ownership that can be shared.
  std::shared_ptr<std::promise<void>> release = std::make_shared<std::promise<void>>();
  HostLookup fn() const {
    // A promise hands out its future only once, so fn() can be called once per object. The lambda
    // keeps a copy of the shared future, which stays valid in a worker that outlives this struct.
    auto f = release->get_future().share();
    return [f](const std::string&, std::array<std::uint8_t, 4>& out) {
      f.wait();
      out = {1, 2, 3, 4};
      return true;
    };
  }
};

TEST(Net, ResolveTakesDottedAddressesAsTheyAre) {
  HostLookup never = [](const std::string&, std::array<std::uint8_t, 4>&) -> bool {
    ADD_FAILURE() << "lookup called";
    return false;
  };
  // The timeout is 0, so the call can succeed only if a dotted address is returned without
  // waiting.
  EXPECT_EQ(ResolveHostIPv4(L"192.168.7.9", 0, nullptr, never).ToString(), L"192.168.7.9");
}

TEST(Net, ResolveByLookupAndNotFound) {
  HostLookup table = [](const std::string& host, std::array<std::uint8_t, 4>& out) {
    if (host != "base.example") return false;
    out = {10, 0, 0, 7};
    return true;
  };
  EXPECT_EQ(ResolveHostIPv4(L"base.example", INFINITE, nullptr, table).ToString(), L"10.0.0.7");
  EXPECT_EQ(NetCodeOf([&] { ResolveHostIPv4(L"other.example", INFINITE, nullptr, table); }),
            ERROR_HOST_NOT_FOUND);
  // An empty host name is reported as not found, like an unknown one.
  EXPECT_EQ(NetCodeOf([&] { ResolveHostIPv4(L"", INFINITE, nullptr, table); }), ERROR_HOST_NOT_FOUND);
}

TEST(Net, ResolveOfLocalhostWithTheSystemResolver) {
  // Only the first byte is checked, because the whole 127 range is loopback.
  EXPECT_EQ(ResolveHostIPv4(L"localhost", 10000).bytes[0], 127);
}

TEST(Net, ResolveTimesOutOnTheClock) {
  // The clock starts 256 ms before a 32-bit tick count wraps. The 3000 ms limit therefore ends
  // after the wrap, at tick 2744, where a plain comparison of start and end would go wrong.
  auto clock = std::make_shared<ManualClock>(0xFFFFFF00u);
  ScopedClock scoped(clock);
  BlockedLookup blocked;
  auto result = std::async(std::launch::async, [&] {
    return NetCodeOf([&] { ResolveHostIPv4(L"slow.example", 3000, nullptr, blocked.fn()); });
  });
  // Time may move only once the call is asleep. An earlier advance could pass before the call has
  // noted its start, and the wait would then end later than expected.
  ASSERT_TRUE(clock->WaitForSleepers(1));
  clock->Advance(2999);
  // One millisecond before the limit there must be no result yet; the zero wait only looks and
  // does not block.
  EXPECT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  clock->Advance(1);
  EXPECT_EQ(result.get(), 1460u);
  blocked.release->set_value();  // the abandoned worker ends on its own
}

TEST(Net, ResolveEndsAtOnceOnCancel) {
  auto clock = std::make_shared<ManualClock>(0);
  ScopedClock scoped(clock);
  BlockedLookup blocked;
  CEvent cancel;
  auto result = std::async(std::launch::async, [&] {
    return NetCodeOf([&] { ResolveHostIPv4(L"slow.example", 60000, &cancel, blocked.fn()); });
  });
  // This clock is not advanced afterwards, so the 60000 ms limit cannot run out and the cancel
  // event alone ends the wait.
  ASSERT_TRUE(clock->WaitForSleepers(1));
  cancel.Set();
  EXPECT_EQ(result.get(), 1223u);
  // Lets the worker that is still blocked in the lookup finish.
  blocked.release->set_value();
}

// --- connection test -------------------------------------------------------------------------

using ferrox::test::LoopbackSocket;

SOCKET_ADDRESS_EX Loopback() {
  SOCKET_ADDRESS_EX a;
  a.StringToAddress(L"127.0.0.1");
  return a;
}

TEST(Net, ConnectToListenerAndRefusedPort) {
  LoopbackSocket listener(true);
  EXPECT_EQ(NetCodeOf([&] { TestTcpConnect(Loopback(), listener.port(), 10000); }), 0u);

  LoopbackSocket closed(false);  // bound, not listening: nothing else can take the port
  EXPECT_EQ(NetCodeOf([&] { TestTcpConnect(Loopback(), closed.port(), 10000); }), 1225u);

  // An address that was not parsed has family 0 and is refused as a bad argument (87) before a
  // connection matters.
  SOCKET_ADDRESS_EX none;
  EXPECT_EQ(NetCodeOf([&] { TestTcpConnect(none, 80, 10000); }), 87u);
}

// A listener whose accept queue is full drops further connection requests, so a connect to it
// stays pending: the wait must then end on the clock or on the cancel event.
class FullListener {
 public:
  // With a backlog of 0, Linux still queues one finished connection. The filler takes that place
  // and is not accepted, so the queue stays full.
  FullListener() : m_listener(true, 0) {
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(m_listener.port());
    if (::connect(m_filler, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ADD_FAILURE() << "filler";
    // The listener becomes readable when the filler has reached its queue. Returning earlier would
    // let the next connect slip in.
    pollfd p{m_listener.fd(), POLLIN, 0};
    if (::poll(&p, 1, 10000) != 1) ADD_FAILURE() << "queue not filled";
  }
  // The filler has to stay open for as long as the queue must be full, so it is closed only here.
  ~FullListener() { ::close(m_filler); }
  std::uint16_t port() const { return m_listener.port(); }

 private:
  LoopbackSocket m_listener;
  int m_filler;
};

TEST(Net, PendingConnectTimesOutOnTheClock) {
  FullListener full;
  auto clock = std::make_shared<ManualClock>(1000);
  ScopedClock scoped(clock);
  auto result = std::async(std::launch::async,
                           [&] { return NetCodeOf([&] { TestTcpConnect(Loopback(), full.port(), 5000); }); });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  // Reaching the limit exactly counts as expired; no extra millisecond is needed.
  clock->Advance(5000);
  EXPECT_EQ(result.get(), 1460u);
}

TEST(Net, PendingConnectEndsOnCancel) {
  FullListener full;
  auto clock = std::make_shared<ManualClock>(0);
  ScopedClock scoped(clock);
  CEvent cancel;
  auto result = std::async(std::launch::async, [&] {
    return NetCodeOf([&] { TestTcpConnect(Loopback(), full.port(), 60000, &cancel); });
  });
  ASSERT_TRUE(clock->WaitForSleepers(1));
  // Time stands still at 0, so 1223 (cancelled) can only come from the event.
  cancel.Set();
  EXPECT_EQ(result.get(), 1223u);
}

}  // namespace
