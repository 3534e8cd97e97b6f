/*
 * Runs the receiver detector against simulated receivers in virtual time, and checks both what it
 * reports and the state it leaves behind. The usual run builds a rig, calls Start, waits for event
 * 8 and only then reads the result, the probed rates and the bytes sent. HandheldRig covers a
 * receiver directly on the port, and SecondaryRig one reached through a primary receiver, whose
 * port settings must come back unchanged. A failed detection shows up as an exception from
 * GetResult, which FailureText turns into text to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "corvel/IReceiver.h"
#include "corvel/IReceiverDetector.h"
#include "detect_rig.h"
#include "pellard/exception.h"
#include "rcvlib/zqv/tables.h"

namespace ferrox::test {
namespace {

using corvel::IReceiverDetector;

// Only a CCommException yields its bare reply. Other library errors get the prefix "other: ", so
// comparing with the plain text checks the kind of exception too, and a success reads as "no
// error".
std::wstring FailureText(const IReceiverDetector& detector) {
  try {
    detector.GetResult();
  } catch (const pellard::CCommException& e) {
    return e.GetReply();
  } catch (const pellard::CStdException& e) {
    return L"other: " + e.GetMessage();
  }
  return L"no error";
}

// A receiver on a handheld serial port, the port opened at 9600.
struct HandheldRig {
  // The port is set to 9600 whatever rate the receiver uses. A receiver at 9600 can thus answer
  // the first probe, while one at 38400 has to be searched for.
  explicit HandheldRig(std::uint32_t receiverRate, bool rtscts)
      : link(clock.clock()), receiver(L"KX_MAIN") {
    receiver.sim.SetValue(L"/par/dev/ser/a/rate", std::to_wstring(receiverRate));
    receiver.sim.SetValue(L"/par/dev/ser/a/rtscts", rtscts ? L"on" : L"off");
    receiver.Attach(L"dev/ser/a", link.Peer());
    link.System()->SetSettings(Settings({{L"BaudRate", pellard::Variant::UInt(9600)}}, link.System()));
    detector = IReceiverDetector::CreateInstance(link.System());
    events.Watch(detector);
  }
  ~HandheldRig() {
    // The detector must go while events still exists: events is declared last and destroyed first,
    // and the detector holds a pointer to it that does not own it. Idle lets virtual time run on
    // during the teardown.
    clock->Idle([&] { detector.reset(); });
  }

  AutoClockScope clock;
  WatchedLink link;
  SimOnPair receiver;
  std::shared_ptr<IReceiverDetector> detector;
  DetectorEvents events;
};

TEST(ReceiverDetector, FindsRateAndFlowControlAndLeavesThePortAsItWas) {
  HandheldRig rig(38400, true);
  // Taken before Start, since the scan changes the port's rate and the end of the test compares
  // against this.
  const auto before = rig.link.System()->GetSettings();
  rig.detector->Start(false, false, 0);
  ASSERT_TRUE(rig.events.WaitDone(rig.clock.clock()));

  const auto result = rig.detector->GetResult();
  EXPECT_EQ(result->GetClassOfDevice(), corvel::IDeviceDescription::CLASS_RECEIVER);
  EXPECT_EQ(UInt(result->GetPortSettings(), L"BaudRate"), 38400u);
  EXPECT_TRUE(Bool(result->GetPortSettings(), L"fOutxCtsFlow"));
  // In the Win32 DCB, 2 is RTS_CONTROL_HANDSHAKE, the counterpart of the CTS flag above.
  EXPECT_EQ(UInt(result->GetPortSettings(), L"fRtsControl"), 2u);
  EXPECT_EQ(result->GetDevicePortSettings(), nullptr);
  const auto info = result->GetDeviceInfo();
  EXPECT_EQ(Text(info, L"Receiver Port"), L"/dev/ser/a");
  EXPECT_EQ(Text(info, L"Receiver Name"), L"KX_MAIN");
  EXPECT_EQ(Text(info, L"Manufacturer"), L"Sim Works");
  EXPECT_EQ(Text(info, L"Board Model"), L"MBS");
  EXPECT_EQ(Text(info, L"Serial Number"), L"00042");
  EXPECT_EQ(UInt(info, L"Board Hardware Version"), 2u);

  // The rate options were tried from the last (highest) down until one answered.
  const auto rates = rig.events.Rates();
  // Two entries are needed for the sort check below, which starts at the second one. The first
  // probe uses the port's own 9600 and stands outside the descending order.
  ASSERT_GE(rates.size(), 2u);
  EXPECT_EQ(rates.front(), 9600u);
  EXPECT_EQ(rates.back(), 38400u);
  EXPECT_TRUE(std::is_sorted(rates.begin() + 1, rates.end(), std::greater<>()));
  EXPECT_TRUE(rig.link.System()->GetSettings()->IsEqual(*before, true));
  EXPECT_EQ(rig.events.Events().back(), 8u);
}

// What a client sees of the result while the detection runs, read on the link's own thread at
// every arrival (so also while the receiver's identity is being read).
class ResultWatch : public corvel::INotice {
 public:
  // Keeps only a reference, so the detector must outlive the subscription. The test unsubscribes
  // before the rig goes.
  explicit ResultWatch(const IReceiverDetector& detector) : m_detector(detector) {}
  void Signal(unsigned, std::uint32_t) override {
    std::shared_ptr<const corvel::IDeviceDescription> result;
    try {
      // GetResult throws when there is no description to give, and such an arrival is left out of
      // the record.
      result = m_detector.GetResult();
    } catch (const pellard::CStdException&) {
      return;
    }
    const auto info = result->GetDeviceInfo();
    // Only a description whose device info is present but empty is recorded. Once the identity is
    // filled in, the flow control flag may be set, and those reads would spoil the check.
    if (!info || info->GetCount() != 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_probing.push_back(
        {UInt(result->GetPortSettings(), L"BaudRate"), Bool(result->GetPortSettings(), L"fOutxCtsFlow")});
  }
  // For each read that found no identity yet: the rate under test and the flow control flag.
  std::vector<std::pair<std::uint32_t, bool>> Probing() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_probing;
  }

 private:
  const IReceiverDetector& m_detector;
  mutable std::mutex m_mutex;
  std::vector<std::pair<std::uint32_t, bool>> m_probing;
};

TEST(ReceiverDetector, TheDescriptionIsPublishedWholeWhileClientsReadTheResult) {
  HandheldRig rig(38400, true);
  const auto watch = std::make_shared<ResultWatch>(*rig.detector);
  // Subscribed before Start, so that the first answers are seen too.
  rig.link.System()->Subscribe(watch, corvel::IPort::EVENT_DATA);
  rig.detector->Start(false, false, 0);
  ASSERT_TRUE(rig.events.WaitDone(rig.clock.clock()));
  rig.link.System()->Unsubscribe(watch, corvel::IPort::EVENT_DATA);

  // The receiver answered at 38400 and was then asked for its identity: reads of those answers
  // still see the probe's settings, without the flow control that only the finished description
  // carries.
  const auto probing = watch->Probing();
  const auto atFound =
      std::count_if(probing.begin(), probing.end(), [](const auto& p) { return p.first == 38400u; });
  // More than two reads at 38400 show that the watch looked during the identity queries and not
  // just at the probe's own answer. Without this the loop below could pass with nothing relevant
  // in it.
  EXPECT_GT(atFound, 2) << "the identity's answers were not read before the description was published";
  for (const auto& [rate, flow] : probing) EXPECT_FALSE(flow) << "at " << rate;
  EXPECT_TRUE(Bool(rig.detector->GetResult()->GetPortSettings(), L"fOutxCtsFlow"));
}

TEST(ReceiverDetector, ReceiverAtThePortRateIsFoundByTheFirstTestWithoutFlowControl) {
  HandheldRig rig(9600, false);
  // A receiver that does not know its vendor is described without it.
  sim::Fault fault;
  // The simulator answers the vendor query with an error, and the detection is expected to finish
  // without that field.
  fault.kind = sim::Fault::Kind::Error;
  fault.path = L"/par/rcv/vendor";
  fault.errorText = L"{2,,wrong 1st parameter}";
  rig.receiver.sim.AddFault(fault);
  // Names the escape of a pass-through already in force. Sending it in the wake-up sequence would
  // end that pass-through, so the checks on the sent bytes expect it to be absent.
  rig.detector->SetPassThroughEscape(L"#OFF#");
  rig.detector->Start(false, false, 0);
  ASSERT_TRUE(rig.events.WaitDone(rig.clock.clock()));

  const auto result = rig.detector->GetResult();
  EXPECT_EQ(rig.events.Rates(), std::vector<std::uint32_t>{9600u});
  EXPECT_FALSE(Bool(result->GetPortSettings(), L"fOutxCtsFlow"));
  // 1 is RTS_CONTROL_ENABLE: the line is held on without handshaking.
  EXPECT_EQ(UInt(result->GetPortSettings(), L"fRtsControl"), 1u);
  EXPECT_EQ(Text(result->GetDeviceInfo(), L"Manufacturer"), L"<missing>");
  EXPECT_EQ(Text(result->GetDeviceInfo(), L"Id"), L"SIM0000042");
  const auto bytes = rig.link.pair().Sent(corvel::test::PortPair::A);
  const std::string sent(bytes.begin(), bytes.end());
  EXPECT_NE(sent.find("%TEST_9600%print,cur/term/rtscts\r\n"), std::string::npos);
  // The escape of the pass-through in force stays out of the wake-up sequence; the other goes.
  EXPECT_EQ(sent.find("\n#OFF#\r\n"), std::string::npos);
  EXPECT_NE(sent.find("\n#EOFF#\r\n"), std::string::npos);
  EXPECT_NE(sent.find("%4%dm@"), std::string::npos);
}

TEST(ReceiverDetector, MinimumRateSkipsLowerRates) {
  // The receiver sits at 4800, below the minimum of 9600, so a scan that respects the limit cannot
  // find it and has to fail.
  HandheldRig rig(4800, false);
  rig.detector->Start(false, true, 9600);
  ASSERT_TRUE(rig.events.WaitDone(rig.clock.clock()));
  EXPECT_EQ(FailureText(*rig.detector), L"The receiver cannot be detected.");
  const auto rates = rig.events.Rates();
  ASSERT_FALSE(rates.empty());
  EXPECT_GE(*std::min_element(rates.begin(), rates.end()), 9600u);
  const auto events = rig.events.Events();
  ASSERT_GE(events.size(), 2u);
  // A failed detection signals 9 and then 8, so a client waiting for 8 alone still learns that it
  // is over.
  EXPECT_EQ(std::vector<unsigned>(events.end() - 2, events.end()), (std::vector<unsigned>{9, 8}));
  // The no-filler option leaves the filler bytes out.
  const auto sent = rig.link.pair().Sent(corvel::test::PortPair::A);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x01), 0);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 0x02), 0);
}

TEST(ReceiverDetector, StartOnClosedPortRaises21) {
  AutoClockScope clock;
  // Neither end is opened. Start itself must throw 21, the Win32 ERROR_NOT_READY, so no waiting
  // for events is needed.
  corvel::test::PortPair pair;
  auto detector = IReceiverDetector::CreateInstance(pair.SystemPort());
  try {
    detector->Start(false, false, 0);
    FAIL() << "no error";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 21u);
  }
}

TEST(ReceiverDetector, SecondaryBehindPrimaryPortRestoresThePrimary) {
  SecondaryRig rig;
  // Snapshots of both primary ports and of the handheld settings, taken before the scan
  // reconfigures them to reach the secondary.
  const auto terminal = rig.primary.PortState(L"dev/ser/a");
  const auto target = rig.primary.PortState(L"dev/ser/b");
  const auto handheld = rig.handheld.System()->GetSettings();

  rig.Detect(L"dev/ser/b");
  const auto result = rig.detector->GetResult();
  const auto device = result->GetDevicePortSettings();
  EXPECT_EQ(UInt(device, L"rate"), 19200u);
  EXPECT_EQ(UInt(device, L"bits"), 7u);
  // Parity 2 and stops 0 are the Win32 codes for even parity and one stop bit, so with 7 data bits
  // this is the rig's 7E1.
  EXPECT_EQ(UInt(device, L"parity"), 2u);
  EXPECT_EQ(UInt(device, L"stops"), 0u);
  EXPECT_FALSE(Bool(device, L"rtscts"));
  EXPECT_EQ(Text(result->GetDeviceInfo(), L"Receiver Name"), L"KX_SECOND");
  // The port settings describe the handheld's link to the primary, which keeps its 115200. The
  // secondary's rate is only in the device port settings.
  EXPECT_EQ(UInt(result->GetPortSettings(), L"BaudRate"), 115200u);

  EXPECT_EQ(rig.primary.PortState(L"dev/ser/a"), terminal);
  EXPECT_EQ(rig.primary.PortState(L"dev/ser/b"), target);
  EXPECT_FALSE(rig.primary.bridge.IsBridged(L"dev/ser/a"));
  EXPECT_TRUE(rig.handheld.System()->GetSettings()->IsEqual(*handheld, true));
  EXPECT_TRUE(rig.receiver->IsOpen());
  EXPECT_FALSE(rig.receiver->IsSuspended());
  // Every frame format up to 7E1 at 19200 was tried, in the order of the scan.
  EXPECT_EQ(rig.events.Rates().size(), 2u * 5u * 14u + 14u + 14u + 8u);
}

TEST(ReceiverDetector, StopDuringASecondaryScanEndsItAndStillRestoresThePrimary) {
  SecondaryRig rig;
  const auto terminal = rig.primary.PortState(L"dev/ser/a");
  const auto target = rig.primary.PortState(L"dev/ser/b");
  rig.detector = IReceiverDetector::CreateInstance(rig.receiver, L"dev/ser/b");
  rig.events.Watch(rig.detector);
  rig.detector->Start(false, false, 0);
  // Five probes are far short of the 176 this rig needs for a match, so Stop lands in the middle
  // of the scan.
  ASSERT_TRUE(rig.events.WaitProbes(rig.clock.clock(), 5));
  // Stop has to wind the scan down and restore the primary, which takes virtual time, so the
  // calling thread must count as idle.
  rig.clock->Idle([&] { rig.detector->Stop(); });

  EXPECT_FALSE(rig.detector->IsRunning());
  EXPECT_EQ(FailureText(*rig.detector), L"The receiver cannot be detected.");
  const auto events = rig.events.Events();
  EXPECT_EQ(std::vector<unsigned>(events.end() - 2, events.end()), (std::vector<unsigned>{9, 8}));
  EXPECT_EQ(rig.primary.PortState(L"dev/ser/a"), terminal);
  EXPECT_EQ(rig.primary.PortState(L"dev/ser/b"), target);
  EXPECT_FALSE(rig.primary.bridge.IsBridged(L"dev/ser/a"));
}

TEST(ReceiverDetector, SecondaryOnTheTerminalPortIsRefused) {
  SecondaryRig rig;
  const auto terminal = rig.primary.PortState(L"dev/ser/a");
  // The primary is being talked to over this same port. The refusal arrives through the result
  // after event 8, not as an exception from Start.
  rig.Detect(L"dev/ser/a");
  EXPECT_EQ(FailureText(*rig.detector), L"Secondary receiver cannot connect to the current port.");
  EXPECT_EQ(rig.primary.PortState(L"dev/ser/a"), terminal);
}

TEST(ReceiverDetector, SecondaryOnAPortTheReceiverLacks) {
  SecondaryRig rig;
  rig.Detect(L"dev/tcp/b");
  // The port's name is built with the library's own conversion, so the test fixes the message and
  // not the spelling of the port.
  EXPECT_EQ(FailureText(*rig.detector),
            L"Selected port \"" + corvel::zqv::PortIdToText(corvel::zqv::MakeDevFromPath(L"dev/tcp/b")) +
                L"\" does not exist in the receiver \"KX_MAIN\".");
}

}  // namespace
}  // namespace ferrox::test
