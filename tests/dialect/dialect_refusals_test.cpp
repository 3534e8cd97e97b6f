// What the simulated dialect radios refuse, in the dialect's own "Error" line, and the real
// drivers failing a write the radio refuses that way (the simulator's error fault), on a pty on
// the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialect/dialect_rig.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "sendrel/modem/modemstream.h"

namespace {

using ferrox::test::DialectRig;

// The reply lines of the model's simulated radio to the lines, after its escape.
std::vector<std::string> Replies(const char* model, const std::vector<const wchar_t*>& lines) {
  ferrox::test::PeerOnPty<ferrox::test::HostedPeer> rig(ferrox::test::TestRadio::Info(), model, ferrox::sim::ModemSetup{});
  std::vector<std::string> replies;
  rig.clock->Idle([&] {
    pellard::CEvent cancel;
    corvel::CModemStream stream(rig.port, &cancel);
    pellard::Sleep(1000);
    stream.Write(L"++++");
    pellard::Sleep(1000);
    for (const wchar_t* line : lines) {
      stream.Clear();
      stream.WriteLine(line);
      pellard::ustring reply;
      stream.ReadLine(reply, 3000);
      replies.push_back(reply.toUtf8());
    }
  });
  return replies;
}

TEST(DialectPeer, ValuesTheRadiosRefuseGetAnErrorLine) {
  struct Case {
    const char* model;
    std::vector<const wchar_t*> lines;
    std::vector<std::string> replies;
  };
  const Case cases[] = {
      {"Tolvan+", {L"set,modem/fh/gsmpin,12345", L"set,modem/fh/gsmpin,12a4", L"set,modem/fh/gsmpin,4321"},
       {"Error: value not allowed", "Error: value not allowed", "OK"}},
      {"Sodrin2", {L"set,modem/uhf/gsmpin,123", L"set,modem/uhf/gsmpin,1234"}, {"Error: value not allowed", "OK"}},
      {"Sodrin1", {L"set,modem/uhf/scr,5", L"set,modem/uhf/scr,1"}, {"Error: value not allowed", "OK"}},
      // The receive-only radio takes only its five receiver protocols.
      {"ODC_RX_UHF", {L"set,modem/uhf/mprot,0", L"set,modem/uhf/mprot,21", L"set,modem/uhf/mprot,7"},
       {"Error: value not allowed", "Error: value not allowed", "OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(Replies(c.model, c.lines), c.replies);
  }
}

TEST(DialectPeer, TheOndrelFhReceiverIsNoUhfReceiver) {
  DialectRig<corvel::ONDREL_RX_FH::COndrelModem> rig("ODC_RX_FH", {}, {}, false);
  const std::string answer = rig.Radio().IdentifyAnswer();
  EXPECT_EQ(corvel::ONDREL_RX_FH::COndrelModem().CheckIdentification(answer), 0);
  EXPECT_EQ(corvel::ONDREL_RX_UHF::COndrelRxModem().CheckIdentification(answer), 1);
}

// A refused set, in the radio's own form, fails the write of a strict and of a tolerant driver.
template <class Driver>
std::string RefusedWrite(const char* model) {
  std::string error;
  DialectRig<Driver> rig(model);
  const auto set = rig.Read();
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("error@set,", error)});
  std::string reply = "<no error>";
  rig.clock->Idle([&] {
    try {
      rig.driver->WriteParameters(set);
    } catch (const pellard::CCommException& e) {
      reply = pellard::ustring(e.GetReply()).toUtf8();
    }
  });
  return reply;
}

TEST(DialectWrite, ARefusalInTheRadiosOwnFormFailsTheWrite) {
  EXPECT_NE(RefusedWrite<corvel::VIMBRA_UHF::CVimbraModem>("VIMBRA_UHF").find("Error: not accepted"), std::string::npos);
  EXPECT_NE(RefusedWrite<corvel::TAMSEL::CTamselModem>("Tamsel").find("Error: not accepted"), std::string::npos);
  EXPECT_NE(RefusedWrite<corvel::TolvanPlus::CTolvanPlusModem>("Tolvan+").find("Error: not accepted"), std::string::npos);
  EXPECT_NE(RefusedWrite<corvel::VIMBRA_FH::CVimbraModem>("VIMBRA_FH").find("Error: not accepted"), std::string::npos);
  EXPECT_NE(RefusedWrite<corvel::ONDREL_RX_FH::COndrelModem>("ODC_RX_FH").find("Error: not accepted"), std::string::npos);
}

}  // namespace
