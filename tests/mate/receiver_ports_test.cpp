// The mate's port sequences against the simulated receiver: making a port quiet, a pass-through
// link, the settings restorer, the message output of a session's listeners, the state keeper,
// and aligning the handheld's serial port with the receiver.
#include <gtest/gtest.h>

#include <deque>

#include "corvel/ISession.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/restorer.h"
#include "rcvlib/mate/statekeeper.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sim_rig.h"
#include "simulator/lib/faults.h"
#include "tavrin/listeners/baselistener.h"
#include "tavrin/wyn/dispatcher.h"

namespace {

using corvel::CZqvReceiverMate;
using ferrox::test::PtyRig;
using ferrox::test::SerialPairRig;
namespace zqv = corvel::zqv;
using Texts = std::vector<std::wstring>;

// A serial frame of 57600, 7 bits, even parity, 2 stop bits and hardware flow control. It has no
// port property, since ConnectPorts is told the target separately. Each value is cast to the width
// its VARTYPE declares, because a plain literal would make the Variant an int.
std::shared_ptr<corvel::IPropertySet> SerialSettings() {
  auto set = std::make_shared<corvel::CPropertySet>();
  auto add = [&](const wchar_t* id, pellard::VARTYPE vt, pellard::Variant v) {
    set->Add(std::make_shared<corvel::CProperty>(id, 0, vt, 0, 0, v));
  };
  add(L"rate", pellard::VT_UI4, pellard::Variant(static_cast<std::uint32_t>(57600)));
  add(L"bits", pellard::VT_UI1, pellard::Variant(static_cast<std::uint8_t>(7)));
  add(L"parity", pellard::VT_UI1, pellard::Variant(static_cast<std::uint8_t>(2)));
  add(L"stops", pellard::VT_UI1, pellard::Variant(static_cast<std::uint8_t>(2)));
  add(L"rtscts", pellard::VT_BOOL, pellard::Variant(true));
  return set;
}

TEST(ReceiverPorts, QuietPortSilencesThePortAndEveryPortPointingAtIt) {
  PtyRig rig;
  // The terminal port is dev/ser/a here. One other port points at it by echo and another by dup,
  // so both ways of feeding it have to be found and cut.
  rig.sim.SetValue(L"/par/dev/ser/c/echo", L"/dev/ser/a");
  rig.sim.SetValue(L"/par/dev/usb/a/dup", L"/dev/ser/a");
  rig.sim.SetValue(L"/par/dev/ser/a/ewrap", L"on");
  // Gives the dm something to remove; without it the empty output list checked at the end would
  // prove nothing.
  rig.mate->EnableMessage(zqv::CUR_TERM, L"wyn/RT");
  ferrox::sim::Fault refuse;
  refuse.kind = ferrox::sim::Fault::Kind::Error;
  refuse.path = L"/par/dev/tcp/a/echo";
  refuse.errorText = L"{2,,wrong 1st parameter}";
  rig.sim.AddFault(refuse);
  // Take hands over the commands since the last Take, so calling it here drops the setup and
  // leaves QuietPort's own commands for the comparison.
  rig.Take();

  rig.mate->QuietPort(zqv::CUR_TERM);
  // First the alias is resolved to the real port, because the other ports name it as /dev/ser/a.
  // That port is reset without being read. The others are read first and written just where they
  // point at it: ser/b and ser/d get two reads and no set, while ser/c has its echo cut and usb/a
  // its dup. After the refusal tcp/a's dup is not asked for, and the call still ends normally.
  EXPECT_EQ(rig.Take(),
            (Texts{
                L"list,/par/dev", L"print,/cur/term", L"dm,/dev/ser/a", L"set,dev/ser/a/echo,/dev/null",
                L"set,dev/ser/a/dup,/dev/null", L"set,dev/ser/a/ewrap,off", L"print,dev/ser/b/echo",
                L"print,dev/ser/b/dup", L"print,dev/ser/c/echo", L"set,dev/ser/c/echo,/dev/null",
                L"print,dev/ser/c/dup", L"print,dev/ser/d/echo", L"print,dev/ser/d/dup",
                L"print,dev/usb/a/echo", L"print,dev/usb/a/dup", L"set,dev/usb/a/dup,/dev/null",
                L"print,dev/tcp/a/echo",  // refused: the port is skipped
            }));
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/dev/ser/a"), L"{}");
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/a/ewrap"), L"off");
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/c/echo"), L"/dev/null");
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/usb/a/dup"), L"/dev/null");
  // The log reaches back to the start of the rig, so the setup's commands are checked too.
  for (const auto& record : rig.sim.GetLog()) EXPECT_TRUE(record.checksumOk) << record.text;
}

TEST(ReceiverPorts, ConnectPortsLinksTwoPortsInThisOrder) {
  PtyRig rig;
  rig.Take();
  rig.mate->ConnectPorts(zqv::CUR_TERM, zqv::DEV_SER_B, L"#EOFF#", SerialSettings());
  // The order is part of the contract. Wrapping goes off and both input modes are parked, none at
  // the target and cmd at the terminal, and the terminal's old echo is cut. Then come the eoff
  // texts at both ends, the serial frame and RTS. The echo modes and the two links between the
  // ports come last, when both ends are already set up.
  EXPECT_EQ(rig.Take(), (Texts{
                            L"set,dev/ser/b/ewrap,off",
                            L"set,cur/term/ewrap,off",
                            L"set,dev/ser/b/imode,none",
                            L"set,cur/term/imode,cmd",
                            L"set,cur/term/echo,/dev/null",
                            L"set,dev/ser/b/eoff,\"#EOFF#\"",
                            L"set,cur/term/eoff,\"#EOFF#\"",
                            L"set,dev/ser/b/rate,57600",
                            L"set,dev/ser/b/bits,7",
                            L"set,dev/ser/b/parity,E",
                            L"set,dev/ser/b/stops,2",
                            L"set,dev/ser/b/rtscts,on",
                            L"set,dev/ser/b/rts,on",
                            L"set,dev/ser/b/imode,echo",
                            L"set,cur/term/imode,echo",
                            L"set,dev/ser/b/echo,/cur/term",
                            L"set,cur/term/echo,/dev/ser/b",
                        }));
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/b/echo"), L"/dev/ser/a") << "the receiver names the real port";
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/a/echo"), L"/dev/ser/b");
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/b/rate"), L"57600");

  // A target that is not a serial port gets no frame and no RTS, settings or not.
  rig.mate->ConnectPorts(zqv::CUR_TERM, zqv::DEV_USB_A, L"#EOFF#", SerialSettings());
  const Texts usb = rig.Take();
  // The serial link above took 17 commands; without the five frame settings and the RTS, 11 are
  // left.
  EXPECT_EQ(usb.size(), 11u);
  for (const auto& text : usb)
    EXPECT_EQ(text.find(L"/rate"), std::wstring::npos) << pellard::ustring(text).toUtf8();
}

TEST(ReceiverPorts, TheRestorerLeavesThePortsAsItFoundThem) {
  PtyRig rig;
  zqv::MSG_SCHEDULE_OPT fast;
  fast.period = 0.2f;
  rig.mate->EnableMessage(zqv::CUR_TERM, L"wyn/SI", fast);
  rig.mate->EnableMessage(zqv::CUR_TERM, L"wyn/PG");
  // Values on the target port that the link and the SetPortDup below will overwrite, so that
  // leaving them alone or clearing them would not pass for restoring them.
  rig.sim.SetValue(L"/par/dev/ser/b/dup", L"/dev/usb/a");
  rig.sim.SetValue(L"/par/dev/ser/b/eoff", L"[\"end\"]");
  const auto before = ferrox::sim::SnapshotPorts(rig.sim);
  rig.Take();
  {
    // The constructor reads and saves the two ports, and the destructor writes them back. The
    // block sets that moment, so the changes must stay inside it and the checks after it.
    corvel::CZqvSettingsRestorer restorer(rig.mate, zqv::CUR_TERM, zqv::DEV_SER_B);
    EXPECT_EQ(restorer.GetSavedPorts(), (std::vector<zqv::EDev>{zqv::CUR_TERM, zqv::DEV_SER_B}));
    rig.mate->ConnectPorts(zqv::CUR_TERM, zqv::DEV_SER_B, L"#EOFF#", SerialSettings());
    rig.mate->SetPortDup(zqv::DEV_SER_B, zqv::DEV_NULL);
    rig.mate->DisableMessages(zqv::CUR_TERM);
    rig.mate->EnableMessage(zqv::CUR_TERM, L"wyn/RT");
    rig.mate->SetUhfPower(false);
    rig.mate->SetCellPower(true);
    // Makes sure the ports really were disturbed; otherwise the equality after the block would
    // hold with no restoring at all.
    ASSERT_NE(ferrox::sim::SnapshotPorts(rig.sim), before);
    // Drops the commands of the changes, so that the next Take holds just what the destructor
    // sent.
    rig.Take();
  }
  EXPECT_EQ(ferrox::sim::SnapshotPorts(rig.sim), before);

  // The port saved first (the terminal port) comes back last.
  const Texts restore = rig.Take();
  // The last serial command must come before the first terminal one. The serial search ends in a
  // slash, so it finds that port's parameters but not a terminal command that has /dev/ser/b as
  // its value, such as set,cur/term/echo,/dev/ser/b.
  std::size_t lastSerialB = 0, firstTerminal = restore.size();
  for (std::size_t i = 0; i < restore.size(); ++i) {
    if (restore[i].find(L"dev/ser/b/") != std::wstring::npos) lastSerialB = i;
    if (restore[i].find(L"cur/term") != std::wstring::npos) firstTerminal = std::min(firstTerminal, i);
  }
  EXPECT_LT(lastSerialB, firstTerminal);
  EXPECT_EQ(restore.front(), L"set,dev/ser/b/rate,115200") << "the serial frame first";
}

TEST(ReceiverPorts, TheRestorerDropsAPortItCannotReadAndCanBeToldToKeepQuiet) {
  PtyRig rig;
  ferrox::sim::Fault refuse;
  refuse.kind = ferrox::sim::Fault::Kind::Error;
  refuse.path = L"/par/dev/ser/c/echo";
  refuse.errorText = L"{2,,wrong 1st parameter}";
  rig.sim.AddFault(refuse);
  {
    corvel::CZqvSettingsRestorer restorer(rig.mate, zqv::DEV_SER_C, zqv::DEV_SER_B);
    // The refused read costs ser/c its place in the list but throws nothing, and the port after it
    // is still saved.
    EXPECT_EQ(restorer.GetSavedPorts(), (std::vector<zqv::EDev>{zqv::DEV_SER_B}));
    // From here on the destructor must send nothing. The Take that follows removes the
    // constructor's own reads, so any command seen after the block would come from the destructor.
    restorer.SetRestore(false);
    rig.Take();
  }
  EXPECT_TRUE(rig.Take().empty());
}

// A listener that wants a fixed list of messages.
class WishListener : public virtual corvel::CBaseListener {
 public:
  explicit WishListener(std::vector<zqv::MSG_REQUEST> wishes)
      : CBaseListener(16), m_wishes(std::move(wishes)) {}
  void Reset() override {}
  unsigned GetMessageCount() const override { return static_cast<unsigned>(m_wishes.size()); }
  // An index past the end gives false and leaves out as it was; valid indexes run from 0 to
  // GetMessageCount() - 1.
  bool GetMessage(unsigned index, zqv::MSG_REQUEST& out) const override {
    if (index >= m_wishes.size()) return false;
    out = m_wishes[index];
    return true;
  }
  int GetKind() const override { return KIND_MESSAGES; }
  // Nothing is parsed: the answer is the body's length, or -1 for a null body. These tests look at
  // what a listener asks for, not at what it receives.
  int OnMessage(std::uint16_t, const unsigned char* body, std::size_t length) override {
    return body ? static_cast<int>(length) : -1;
  }

 private:
  std::vector<zqv::MSG_REQUEST> m_wishes;
};

// A field left out stays an empty optional, which is different from zero: the merge may fill it
// from another listener, and if none does it is sent as an empty place between the commas.
zqv::MSG_REQUEST Wish(const wchar_t* name, std::optional<float> period = {}, std::optional<float> phase = {},
                      std::optional<int> count = {}, std::optional<zqv::MSG_FLAGS> flags = {}) {
  zqv::MSG_SCHEDULE_OPT schedule;
  schedule.period = period;
  schedule.phase = phase;
  schedule.count = count;
  schedule.flags = flags;
  return zqv::MSG_REQUEST(name, schedule);
}

TEST(MessageOutput, ThreeListenersGiveOneDmAndTheirMergedWishesInOutputOrder) {
  PtyRig rig;
  auto session = rig.receiver->CreateSession(zqv::AIM_RoutingSettings{});
  // The listeners overlap on purpose. PG and SI are wanted twice with different schedules, and RT
  // twice under different spellings: the /msg/ prefix and the blanks around the name must not make
  // it two messages.
  session->AddListener(std::make_shared<WishListener>(
      std::vector<zqv::MSG_REQUEST>{Wish(L"wyn/PG", 1.0f), Wish(L"/msg/wyn/RT", 0.0f), Wish(L"wyn/XX")}));
  session->AddListener(std::make_shared<WishListener>(std::vector<zqv::MSG_REQUEST>{
      Wish(L" wyn/RT ", 5.0f, 0.5f), Wish(L"wyn/ET"), Wish(L"wyn/SI", 0.2f, {}, 3)}));
  session->AddListener(std::make_shared<WishListener>(std::vector<zqv::MSG_REQUEST>{
      Wish(L"wyn/PG", 0.2f, 0.1f, 7, 0x10), Wish(L"wyn/SI", 1.0f, 0.0f), Wish(L"wyn/EV", 0.5f)}));
  rig.Take();

  session->UpdateMessageOutput(false);
  // For RT the period 0.00 gives way to 5.00. SI keeps the shorter period, 0.20 against 1.00, with
  // the count 3 from one listener and the phase 0.00 from the other. PG takes 0.20 and the phase
  // 0.10, but the count 7 and the flags 0x10 of the later wish are not sent. ET has no schedule in
  // any wish and goes out as a bare name. The order is not the one in which the listeners were
  // added.
  EXPECT_EQ(rig.Take(), (Texts{
                            L"dm,/cur/term",
                            L"em,/cur/term,wyn/EV:{0.50,,,}",
                            L"em,/cur/term,wyn/RT:{5.00,0.50,,}",
                            L"em,/cur/term,wyn/SI:{0.20,0.00,3,}",
                            L"em,/cur/term,wyn/PG:{0.20,0.10,,}",
                            L"em,/cur/term,wyn/XX",  // refused by the receiver, and skipped
                            L"em,/cur/term,wyn/ET",
                        }));
  // What the receiver made of it: the empty places became zeros, ET got a period of 1.00, and the
  // refused XX is missing while ET, sent after it, is there.
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/dev/ser/a"),
            L"{wyn/EV={0.50,0.00,0,0x0},wyn/RT={5.00,0.50,0,0x0},wyn/SI={0.20,0.00,3,0x0},"
            L"wyn/PG={0.20,0.10,0,0x0},wyn/ET={1.00,0.00,0,0x0}}");

  session->RemoveAllListeners();
  session->UpdateMessageOutput(false);
  // With no wishes left the dm is still sent, so the port falls silent instead of keeping the last
  // output.
  EXPECT_EQ(rig.Take(), (Texts{L"dm,/cur/term"}));
}

TEST(MessageOutput, AQueryKeepsWhatThePortOutputsNow) {
  PtyRig rig;
  // No listener asks for DP, while RT has a wish below; the two show what the query does for a
  // message of each kind.
  rig.mate->EnableMessage(zqv::CUR_TERM, L"wyn/DP", zqv::MSG_SCHEDULE(2.0f, 0.0f, 0, 0));
  rig.mate->EnableMessage(zqv::CUR_TERM, L"wyn/RT", zqv::MSG_SCHEDULE(1.0f, 0.3f, 2, 1));
  auto session = rig.receiver->CreateSession(zqv::AIM_RoutingSettings{});
  session->AddListener(std::make_shared<WishListener>(std::vector<zqv::MSG_REQUEST>{Wish(L"wyn/RT", 0.2f)}));
  rig.Take();
  session->UpdateMessageOutput(true);
  // The current output has to be read before the dm wipes it. RT takes the wished period, 0.20 in
  // place of 1.00, and keeps the port's phase 0.30, count 2 and flags 0x1 because the wish left
  // them open. DP is put back unchanged.
  EXPECT_EQ(rig.Take(), (Texts{
                            L"print,out/cur/term:on",
                            L"dm,/cur/term",
                            L"em,/cur/term,wyn/RT:{0.20,0.30,2,0x1}",
                            L"em,/cur/term,wyn/DP:{2.00,0.00,0,0x0}",
                        }));
}

TEST(StateKeeper, PutsBackTheSuspendedStateAndPings) {
  PtyRig rig;
  rig.Take();
  {
    // The state is noted when the keeper is made and put back when it is destroyed, so the block's
    // end is what resumes the receiver here.
    corvel::CReceiverStateKeeper keeper(rig.receiver, 2);
    EXPECT_TRUE(keeper.WasOpen());
    EXPECT_FALSE(keeper.WasSuspended());
    rig.receiver->Suspend();
  }
  EXPECT_FALSE(rig.receiver->IsSuspended());
  EXPECT_EQ(rig.Take(), (Texts{L""})) << "one ping, answered";

  rig.receiver->Suspend();
  {
    // The other way round: made while the receiver is suspended, the keeper undoes the Resume
    // inside the block and suspends it again.
    corvel::CReceiverStateKeeper keeper(rig.receiver, 2);
    rig.receiver->Resume();
  }
  EXPECT_TRUE(rig.receiver->IsSuspended());
  rig.receiver->Resume();
  EXPECT_TRUE(rig.Take().empty()) << "no ping for a receiver that was suspended";
}

TEST(AdjustHostPort, RaisesTheRateAndSwitchesFlowControlAtBothEnds) {
  SerialPairRig rig;
  // Both ends must understand each other at the start, or the commands below would fail for a
  // reason that has nothing to do with the adjusting.
  ASSERT_FALSE(rig.pair.Garbles());
  const std::size_t before = rig.sim.LogSize();
  CZqvReceiverMate::RATE_CHANGE rate;
  CZqvReceiverMate::FLOW_CHANGE flow;
  // The first switch asks for the rate, the second for flow control, and the third caps the rate;
  // the results come back in the two structures.
  rig.mate->AdjustHostPort(true, true, false, rate, flow);

  EXPECT_TRUE(flow.host);
  EXPECT_TRUE(flow.receiver);
  EXPECT_TRUE(rate.changed);
  EXPECT_EQ(rate.rate, 921600u);
  // Flow control is settled first, while the link still runs at its old rate. Then the port and
  // the hardware are asked for and the rate is set. The empty command at the end is a ping; it has
  // to reach the receiver after the change, which works only if the host has followed to 921600.
  EXPECT_EQ(ferrox::test::Commands(rig.sim, before), (Texts{
                                                         L"print,cur/term/rtscts",
                                                         L"set,cur/term/rts,off",
                                                         L"set,cur/term/rts,on",
                                                         L"set,cur/term/rtscts,on",
                                                         L"print,/cur/term",
                                                         L"print,/ext/rcv/ver/hw",
                                                         L"set,cur/term/rate,921600",
                                                         L"",
                                                     }));
  EXPECT_EQ(rig.Rate(corvel::test::PortPair::A), 921600u);
  EXPECT_EQ(rig.Rate(corvel::test::PortPair::B), 921600u) << "the receiver switched with it";
  EXPECT_TRUE(rig.Flag(corvel::test::PortPair::A, L"fOutxCtsFlow"));
  EXPECT_TRUE(rig.Flag(corvel::test::PortPair::B, L"fOutxCtsFlow"));
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/a/rtscts"), L"on");
  EXPECT_EQ(rig.mate->GetPortSpeed(), 921600u);
  EXPECT_EQ(rig.mate->Execute(L"print,rcv/id", 0, 0, 1), L"SIM0000042") << "the link works at the new rate";

  // Aligned already: no rate command, only the flow check and the pings.
  const std::size_t second = rig.sim.LogSize();
  // The same structures are passed again, still holding true from the first call, so the two
  // checks below also prove that the call resets them.
  rig.mate->AdjustHostPort(true, true, false, rate, flow);
  EXPECT_FALSE(rate.changed);
  EXPECT_FALSE(flow.host);
  // The hardware is still asked for although the rate already fits; compared with the first call,
  // the three sets for RTS and flow control and the one for the rate are gone.
  EXPECT_EQ(ferrox::test::Commands(rig.sim, second),
            (Texts{L"print,cur/term/rtscts", L"print,/cur/term", L"print,/ext/rcv/ver/hw", L""}));
}

TEST(AdjustHostPort, CapsTheRateAndSendsNothingWithoutSwitches) {
  SerialPairRig rig;
  CZqvReceiverMate::RATE_CHANGE rate;
  CZqvReceiverMate::FLOW_CHANGE flow;
  const std::size_t before = rig.sim.LogSize();
  // Both the rate and the flow switch are off, so there is not even a ping, and the log keeps its
  // length.
  rig.mate->AdjustHostPort(false, false, false, rate, flow);
  EXPECT_EQ(rig.sim.LogSize(), before);

  rig.mate->AdjustHostPort(true, false, true, rate, flow);
  EXPECT_FALSE(rate.changed) << "capped at the rate it has";
  EXPECT_EQ(rig.Rate(corvel::test::PortPair::A), 115200u);
  // The log mark from the start still serves, since the call without switches added nothing. With
  // flow control off rtscts is not read, and with the cap the hardware is not asked for; the ping
  // is sent even though the rate stays at 115200.
  EXPECT_EQ(ferrox::test::Commands(rig.sim, before), (Texts{L"print,/cur/term", L""}));
}

}  // namespace
