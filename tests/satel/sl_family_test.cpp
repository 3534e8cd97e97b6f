// What every SL model's read asks, and the refusals of the simulated SL radios, against the real
// drivers on a pty on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sendrel/satel/easy35w.h"
#include "sendrel/satel/m3r3.h"
#include "sendrel/satel/satelline3as.h"
#include "sendrel/satel/survey.h"
#include "sendrel/satel/tr4.h"
#include "sendrel/modem/modemstream.h"
#include "simulator/lib/modems/peertable.h"
#include "support_sim/satel_rig.h"

namespace {

template <class Driver>
std::size_t VersionQueriesOfARead(std::string_view model) {
  ferrox::test::SlRadioRig<Driver> rig(model, {}, {}, true);
  const std::size_t from = rig.modem.Wire().Received().size();
  rig.Read();
  const auto queries = rig.Queries(from);
  return static_cast<std::size_t>(std::count(queries.begin(), queries.end(), "SL%V?"));
}

// "SL%V?" goes out once for the version that shapes the lists and once as the "Firmware Version"
// parameter, and once more as the command-mode check of the models whose identify command it is.
TEST(SlRead, TheFirmwareVersionIsAskedOnceForTheListsAndOnceAsAValue) {
  EXPECT_EQ(VersionQueriesOfARead<corvel::SATELLINE_3AS::CSATELLINE_3AS>("SATELLINE-3AS"), 2u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::SATELLINE_M3_TR4::CSATELLINE_M3_TR4>("SATELLINE_M3-TR4"), 2u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::SATEL_TR4PLUS::CSatelTR4Plus>("SATEL_TR4+"), 2u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::EASy_35W::CEASy35Modem>("EASy-35W"), 3u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::EASy_35W_SURV::CEASy35SURVModem>("EASy-35W_SURV"), 3u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::QUESSA_SURV::CQuessaSURVModem>("Quessa_SURV"), 3u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::SATELLINE_M3_R3::CSATELLINE_M3_R3>("SATELLINE_M3-R3"), 1u);
}

// The reply lines of the model's simulated radio to the lines, its driver open.
template <class Driver>
std::vector<std::string> Replies(std::string_view model, const std::vector<const wchar_t*>& lines) {
  ferrox::test::SlRadioRig<Driver> rig(model, {}, {}, true);
  std::vector<std::string> replies;
  rig.clock->Idle([&] {
    corvel::CModemStream stream(rig.port, &rig.satel->GetCancelEvent());
    for (const wchar_t* line : lines) {
      stream.Clear();
      stream.Write(pellard::ustring(line) + L"\r");
      pellard::ustring reply;
      stream.ReadLine(reply, 3000);
      replies.push_back(reply.toUtf8());
    }
  });
  return replies;
}

TEST(SlPeer, WhatTheRadiosRefuse) {
  // A protocol outside the radio's own list.
  EXPECT_EQ(Replies<corvel::SATELLINE_3AS::CSATELLINE_3AS>("SATELLINE-3AS", {L"SL@E?", L"SL@S=9", L"SL@S=5", L"SL@S?"}),
            (std::vector<std::string>{"0,1,2,3,4,5", "ERROR", "OK", "5"}));
  // A channel that receives elsewhere lists both frequencies; the current channel is gone with
  // the list that held it.
  EXPECT_EQ(Replies<corvel::EASy_35W_SURV::CEASy35SURVModem>(
                "EASy-35W_SURV", {L"SL$C=0", L"SL$L=I00,N7,FT445.125000,FR446.000000,W12.5,P1000", L"SL$L?0",
                                  L"SL$F=7", L"SL$F?", L"SL$C=0", L"SL$F?"}),
            (std::vector<std::string>{"OK", "OK", "CH 7, TX 445.12500 MHz, RX 446.00000 MHz, 1 W", "OK", "7", "OK",
                                      "ERROR"}));
}

TEST(SlPeer, ARadioRunsAtTheRateItsProfileAndItsRowName) {
  ferrox::test::AutoClockScope clock;
  for (const ferrox::sim::PeerRow& row : ferrox::sim::PeerTable()) {
    if (row.make != ferrox::sim::FindPeer("SATELLINE-3AS")->make) continue;
    SCOPED_TRACE(std::string(row.id));
    std::string error;
    const auto modem = ferrox::sim::StartModem(row, {}, error);
    ASSERT_TRUE(modem) << error;
    EXPECT_EQ(modem->Wire().Rate(), row.rate);
    EXPECT_NE(ferrox::test::Profile(std::string(row.profile)).find("\"SL%B\": \"" + std::to_string(row.rate) + ","), std::string::npos);
  }
}

}  // namespace
