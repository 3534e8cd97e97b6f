// The in-memory port pair: pacing on virtual time, garbling, modem lines, flow control and the
// scripted trouble other tests rely on.
#include <atomic>

#include "corvelport/portpair.h"
#include "pellard/clock.h"
#include "pellard/winconst.h"
#include "port_test_util.h"
#include "support/manual_clock.h"

namespace ferrox::test::ports {
namespace {

using corvel::IPort;
using corvel::test::PortPair;
using pellard::Variant;
using Bytes = std::vector<std::uint8_t>;

// Changes one value and applies the whole set again, so everything else that applying settings
// does happens too. A failed ASSERT leaves this helper only, and the test goes on.
void Set(const corvel::IPortPtr& port, const wchar_t* id, const Variant& value) {
  auto settings = port->GetSettings();
  ASSERT_TRUE(settings->SetValueById(id, value)) << pellard::ustring(id).toUtf8();
  port->SetSettings(settings);
}

// A line that is missing or not a boolean fails the test or reads as off.
bool LineOn(const corvel::IPortPtr& port, const wchar_t* line) {
  Variant v;
  EXPECT_TRUE(port->GetLineStatus()->GetValueById(line, &v));
  return v.vt() == pellard::VT_BOOL && v.boolVal() != 0;
}

// The first call, without arguments, only hands out the argument object to fill; the second
// carries the function out. That is why one Escape shows up once in FunctionCalls.
void Escape(const corvel::IPortPtr& port, std::uint32_t code) {
  auto arguments = port->EscapeFunction(L"EscapeCommFunction", nullptr);
  ASSERT_TRUE(arguments->SetValue(0, Variant(code)));
  port->EscapeFunction(L"EscapeCommFunction", arguments);
}

// Counts the signals it gets, and lets a test wait for the next one.
class CountingNotice final : public corvel::INotice {
 public:
  void Signal(unsigned event, std::uint32_t code) override {
    // Counted before the wake, so a thread that wakes finds the new count.
    ++count;
    m_wake->Signal(event, code);
  }
  // Several signals may melt into one wake, so the count decides and the notice only says when to
  // look again. Returns false once a single wait gives up.
  bool AwaitCount(int n) {
    while (count.load() < n) {
      if (!Await(m_wake)) return false;
    }
    return true;
  }
  std::atomic<int> count{0};

 private:
  corvel::INoticeOverlappedPtr m_wake = corvel::INoticeOverlapped::CreateInstance();
};

// An unpaced pair needs no time: its waits are on a clock that never moves, so they end by the
// events alone, however long a loaded machine leaves the wire thread unscheduled.
class OpenPair : public ::testing::Test {
 protected:
  explicit OpenPair(PortPair::Options options = {}) : pair(options) {
    a->Open();
    b->Open();
  }
  // Declared before the pair so that the still clock is in force when the pair is built and until
  // it is destroyed.
  ferrox::test::ManualClockScope still;
  PortPair pair;
  corvel::IPortPtr a = pair.SystemPort();
  corvel::IPortPtr b = pair.PeerPort();
};

// The ports are left closed, because a test may have to set rate and format before it opens them.
class PacedPair : public ::testing::Test {
 protected:
  // Virtual time just below the 32-bit tick wrap.
  std::shared_ptr<pellard::ManualClock> clock = std::make_shared<pellard::ManualClock>(0xFFFFFFF0ull);
  // The start is 16 ms short of the wrap, so the first test's step of 50 ms crosses it while
  // characters are on the line.
  pellard::ScopedClock scoped{clock};
  PortPair pair{{.paced = true}};
  corvel::IPortPtr a = pair.SystemPort();
  corvel::IPortPtr b = pair.PeerPort();
};

TEST_F(PacedPair, EachCharacterTakesItsLineTimeOnTheClock) {
  a->Open();
  b->Open();
  auto arrived = Subscribed(b, IPort::EVENT_DATA);
  // 9600 baud, 8N1: ten bits, 1.0417 ms a character; 100 characters take 104.17 ms.
  const Bytes message = Pattern(100);
  ASSERT_EQ(a->Write(message.data(), 100), 100u);

  clock->Advance(50);
  ASSERT_TRUE(AwaitReal(arrived));
  // 48 characters take exactly 50 ms at 9600 baud, so one that ends on this very tick has arrived.
  // Null and 0 count the bytes and leave them in place.
  EXPECT_EQ(b->Read(nullptr, 0), 48u);
  clock->Advance(54);
  ASSERT_TRUE(AwaitReal(arrived));
  // At 104 ms the line has had time for 99.84 characters, and an unfinished one does not count.
  // One more millisecond passes 104.17 and brings the last.
  EXPECT_EQ(b->Read(nullptr, 0), 99u);
  clock->Advance(1);
  ASSERT_TRUE(AwaitReal(arrived));
  Bytes got(100);
  EXPECT_EQ(b->Read(got.data(), 100), 100u);
  EXPECT_EQ(got, message);
}

TEST_F(PacedPair, TheSendersRateAndFormatSetTheCharacterTime) {
  // 115200 baud, 7E2: eleven bits, 95.5 us a character.
  for (const auto& port : {a, b}) {
    Set(port, L"BaudRate", Variant(115200u));
    Set(port, L"ByteSize", Variant::Int(7));
    Set(port, L"Parity", Variant::Int(2));
    Set(port, L"StopBits", Variant::Int(2));
  }
  a->Open();
  b->Open();
  auto arrived = Subscribed(b, IPort::EVENT_DATA);
  const Bytes message = Pattern(1000);
  ASSERT_EQ(a->Write(message.data(), 1000), 1000u);
  clock->Advance(10);
  ASSERT_TRUE(AwaitReal(arrived));
  // 10 ms allow 104.7 characters, rounded down to whole ones.
  EXPECT_EQ(b->Read(nullptr, 0), 104u);  // 10 ms / 95.49 us
  EXPECT_EQ(corvel::GetTransferTime(115200, 1000), 139u) << "the time-out formula stays on the safe side";
}

TEST_F(OpenPair, BytesArriveGarbledWhileTheEndsDisagreeOnRateOrFormat) {
  auto arrived = Subscribed(b, IPort::EVENT_DATA);
  const Bytes text = {'T', 'E', 'S', 'T'};
  struct Case {
    const wchar_t* id;
    Variant value;
  };
  // Each case makes the ends differ in a single setting, to show that any of the four is enough.
  const Case mismatches[] = {{L"BaudRate", Variant(19200u)},
                             {L"Parity", Variant::Int(1)},
                             {L"ByteSize", Variant::Int(7)},
                             {L"StopBits", Variant::Int(2)}};
  for (const Case& c : mismatches) {
    auto saved = b->GetSettings();
    Set(b, c.id, c.value);
    EXPECT_TRUE(pair.Garbles());
    ASSERT_EQ(a->Write(text.data(), 4), 4u);
    const Bytes got = ReadExactly(b, arrived, 4);
    ASSERT_EQ(got.size(), 4u);
    // Every byte has to differ, not just the text as a whole. All four still arrive: garbling
    // changes bytes and loses none.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NE(got[i], text[i]) << pellard::ustring(c.id).toUtf8();
    // Puts the old settings back, so that the next case again differs in one value only and the
    // last write arrives clean.
    b->SetSettings(saved);
  }
  EXPECT_FALSE(pair.Garbles());
  ASSERT_EQ(a->Write(text.data(), 4), 4u);
  EXPECT_EQ(ReadExactly(b, arrived, 4), text);
  // Four garbled writes and a clean one, 5 times 4 bytes.
  EXPECT_EQ(pair.Sent(PortPair::A).size(), 20u) << "the recording holds what was sent, garbled or not";
}

TEST_F(OpenPair, RtsAndDtrOfOneEndAreCtsAndDsrOfTheOtherWithEvent8) {
  auto lineAtB = Subscribed(b, IPort::EVENT_LINE_STATUS);
  auto lineAtA = Subscribed(a, IPort::EVENT_LINE_STATUS);
  EXPECT_TRUE(LineOn(b, L"CTS"));
  EXPECT_TRUE(LineOn(b, L"DSR"));

  Escape(a, pellard::CLRRTS);
  ASSERT_TRUE(Await(lineAtB));
  EXPECT_FALSE(LineOn(b, L"CTS"));
  EXPECT_TRUE(LineOn(b, L"DSR"));
  // Drops DTR through the settings this time, not through a function call, so the list of function
  // calls below still holds the one CLRRTS.
  Set(a, L"fDtrControl", Variant::Int(0));
  ASSERT_TRUE(Await(lineAtB));
  EXPECT_FALSE(LineOn(b, L"DSR"));
  EXPECT_TRUE(LineOn(b, L"CTS")) << "applying settings drives RTS as fRtsControl says again";
  EXPECT_EQ(pair.FunctionCalls(PortPair::A), (std::vector<std::uint32_t>{pellard::CLRRTS}));

  // No line of the peer drives RING, so the pair itself has to set it. RLSD must stay off beside
  // it.
  pair.SetRing(PortPair::A, true);
  ASSERT_TRUE(Await(lineAtA));
  EXPECT_TRUE(LineOn(a, L"RING"));
  EXPECT_FALSE(LineOn(a, L"RLSD"));

  b->Close();
  ASSERT_TRUE(Await(lineAtA)) << "a closed end drops its lines";
  EXPECT_FALSE(LineOn(a, L"CTS"));
  EXPECT_FALSE(LineOn(a, L"DSR"));
}

TEST_F(OpenPair, CtsFlowControlHoldsTheSenderUntilThePeerRaisesRts) {
  // RTS is dropped before the sender starts to heed CTS, so the line is already off when the bytes
  // are written.
  Escape(b, pellard::CLRRTS);
  Set(a, L"fOutxCtsFlow", Variant(true));
  auto sentByA = Subscribed(a, IPort::EVENT_OUTPUT);
  auto arrivedAtA = Subscribed(a, IPort::EVENT_DATA);
  auto arrivedAtB = Subscribed(b, IPort::EVENT_DATA);
  ASSERT_EQ(a->Write("hold", 4), 4u);
  // A byte the other way: once it is through, the wire has looked at the held bytes.
  ASSERT_EQ(b->Write("z", 1), 1u);
  EXPECT_EQ(ReadExactly(a, arrivedAtA, 1), Bytes{'z'});
  EXPECT_EQ(b->Read(nullptr, 0), 0u);
  // Bytes that are held have not left the port, so the output event must wait too. It comes only
  // after RTS has let them through.
  EXPECT_EQ(pellard::WaitFor(*sentByA, 0), pellard::WAIT_TIMEOUT);

  Escape(b, pellard::SETRTS);
  EXPECT_EQ(ReadExactly(b, arrivedAtB, 4), (Bytes{'h', 'o', 'l', 'd'}));
  EXPECT_TRUE(Await(sentByA));
}

TEST_F(OpenPair, ScriptedWriteLimitsAndTrickleDeliveries) {
  auto counter = std::make_shared<CountingNotice>();
  b->Subscribe(counter, IPort::EVENT_DATA);
  // The two limits work at different ends: what reaches b arrives byte by byte, while a's Write
  // takes at most 3 bytes a call.
  pair.SetChunkLimit(PortPair::B, 1);
  pair.SetWriteLimit(PortPair::A, 3);
  // Three of eight are taken, so the next call goes on with "def"; both calls meet the limit, and
  // 3 + 3 bytes make six deliveries.
  EXPECT_EQ(a->Write("abcdefgh", 8), 3u);
  EXPECT_EQ(a->Write("def", 3), 3u);
  ASSERT_TRUE(counter->AwaitCount(6));
  EXPECT_EQ(counter->count.load(), 6) << "one event 1 per single-byte delivery";
  Bytes got(6);
  EXPECT_EQ(b->Read(got.data(), 6), 6u);
  EXPECT_EQ(got, (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
}

TEST(PortPairScript, OpenFailsWithTheScriptedCodeAndFunctionsFailOnDemand) {
  PortPair pair;
  auto a = pair.SystemPort();
  pair.FailOpen(PortPair::A, 1167);
  EXPECT_EQ(CodeOf([&] { a->Open(); }), 1167u);
  EXPECT_FALSE(a->IsOpen());
  // Ends the scripted failure; the same port then opens normally.
  pair.ClearOpenScript(PortPair::A);
  a->Open();
  EXPECT_TRUE(a->IsOpen());

  pair.FailFunctions(PortPair::A, 31);
  // Fetching the argument object works even while functions are set to fail; the code 31 comes
  // from the call that carries the function out.
  auto arguments = a->EscapeFunction(L"EscapeCommFunction", nullptr);
  arguments->SetValue(0, Variant(pellard::SETDTR));
  EXPECT_EQ(CodeOf([&] { a->EscapeFunction(L"EscapeCommFunction", arguments); }), 31u);
  pair.FailFunctions(PortPair::A, 0);
  a->EscapeFunction(L"EscapeCommFunction", arguments);
  // SETDTR was tried twice, but the call that failed is not recorded.
  EXPECT_EQ(pair.FunctionCalls(PortPair::A), (std::vector<std::uint32_t>{pellard::SETDTR}));
}

TEST(PortPairScript, BytesWrittenWhileThePeerIsClosedLeaveTheWire) {
  PortPair pair;
  auto a = pair.SystemPort();
  a->Open();
  auto output = Subscribed(a, IPort::EVENT_OUTPUT);
  ASSERT_EQ(a->Write("lost", 4), 4u);
  // The output event comes although nobody is there to receive. The bytes are gone from the wire
  // by then and are not kept for a peer that opens later, yet the recording has them.
  ASSERT_TRUE(Await(output));
  auto b = pair.PeerPort();
  b->Open();
  EXPECT_EQ(b->Read(nullptr, 0), 0u);
  EXPECT_EQ(pair.Sent(PortPair::A), (Bytes{'l', 'o', 's', 't'}));
}

// The device end answers from its event 1, on whatever thread raises it.
class Answerer final : public corvel::INotice {
 public:
  // Takes a reference, not an owning pointer: the port keeps its subscribers, so the two would
  // otherwise hold each other alive.
  explicit Answerer(IPort& port) : m_port(port) {}
  // Reads until nothing is left before it answers, so each event 1 gives one "pong" however long
  // the message was.
  void Signal(unsigned, std::uint32_t) override {
    char heard[16];
    while (m_port.Read(heard, sizeof heard) > 0) {
    }
    m_port.Write("pong", 4);
  }

 private:
  IPort& m_port;
};

TEST(SynchronousPair, BytesAndThePeersAnswerCrossBeforeTheCallReturns) {
  ferrox::test::ManualClockScope still;
  PortPair pair{{.synchronous = true}};
  auto a = pair.SystemPort();
  auto b = pair.PeerPort();
  a->Open();
  b->Open();
  b->Subscribe(std::make_shared<Answerer>(*b), IPort::EVENT_DATA);
  // All within this call, the bytes reach b, its event 1 runs the Answerer, and the answer lands
  // in a's queue. That is why the test waits for nothing.
  ASSERT_EQ(a->Write("ping", 4), 4u);
  Bytes got(8);
  ASSERT_EQ(a->Read(got.data(), 8), 4u) << "the answer is there when Write returns";
  got.resize(4);
  EXPECT_EQ(got, (Bytes{'p', 'o', 'n', 'g'}));
  EXPECT_EQ(pair.Sent(PortPair::A), (Bytes{'p', 'i', 'n', 'g'}));

  // Held bytes move in the call that frees them: here the peer raising RTS.
  Escape(b, pellard::CLRRTS);
  Set(a, L"fOutxCtsFlow", Variant(true));
  ASSERT_EQ(a->Write("hold", 4), 4u);
  // Still the 4 bytes of "ping": held bytes enter the recording only when they move.
  EXPECT_EQ(pair.Sent(PortPair::A).size(), 4u);
  Escape(b, pellard::SETRTS);
  // Raising RTS sends "hold" before Escape returns, making 4 + 4.
  EXPECT_EQ(pair.Sent(PortPair::A).size(), 8u);
  EXPECT_EQ(a->Read(nullptr, 0), 4u) << "and the answer to them";

  // The two options exclude each other, and the constructor itself refuses them with 87.
  EXPECT_EQ(CodeOf([] { PortPair paced{{.paced = true, .synchronous = true}}; }), 87u)
      << "pacing needs the wire to wait for time";
}

}  // namespace
}  // namespace ferrox::test::ports
