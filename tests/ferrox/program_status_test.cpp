// Status opened from the view on the default simulated receiver: the satellite lists and the sky
// plot show the sky the receiver reports, its satellites move across the plot, and the level
// bubble follows the inertial unit on the right axes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "simulator/lib/sky/sky.h"
#include "simulator/lib/sky/skymodel.h"
#include "simulator/lib/streams/stream_bodies.h"
#include "program_rig.h"
#include "quilmet/StaticEx.h"
#include "tessanlib/status/ReceiverStatusPS.h"
#include "tessanlib/status/StatusHeadingPP.h"
#include "tessanlib/status/StatusMiscPP.h"
#include "tessanlib/status/res/StatusResources.h"

namespace ferrox::testing {
namespace {

using qwl::testing::ModalScript;

template <class Page>
Page* FindPage(qwl::PropertySheet& sheet, int* index = nullptr) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    if (auto* page = dynamic_cast<Page*>(sheet.GetPage(i))) {
      if (index) *index = i;
      return page;
    }
  }
  return nullptr;
}

class ProgramStatus : public ::testing::TestWithParam<Wire> {
 protected:
  ProgramStatus() : rig(GetParam()) {}

  // Receiver time runs on by steps (whole seconds) until the sheet's last record is the epoch at t.
  void EpochsTo(CReceiverStatusPS& sheet, std::int64_t t, std::int64_t stepMs = 1000) {
    while (rig.Now() < t) {
      rig.RunTo(std::min(t, rig.Now() + stepMs));
      const std::int64_t due = ProgramRig::kStartUtcMs + rig.Now();
      ASSERT_TRUE(qwl::testing::RunUntil([&] {
        const auto& time = sheet.LastStatus().dateTime;
        return time && pellard::CSystemTime::IsValid(*time) && pellard::CSystemTime(*time).ToUnixMs() >= due;
      })) << "no epoch by receiver time " << rig.Now() << " ms";
    }
  }
  // The satellites the receiver reports at receiver time t, by number.
  std::map<std::uint8_t, ferrox::sim::SatelliteModel> Sky(std::int64_t t) {
    const double mask = std::stod(pellard::ustring(rig.sim.GetValue(L"/par/pos/elev").value_or(L"5")).toUtf8());
    const auto epoch = sky->Epoch(static_cast<std::uint64_t>(ProgramRig::kStartUtcMs + t), mask, {});
    std::map<std::uint8_t, ferrox::sim::SatelliteModel> sats;
    for (const auto& s : epoch.satellites) sats[s.number] = s;
    return sats;
  }

  ProgramRig rig;
  std::shared_ptr<const ferrox::sim::CSkyModel> sky =
      ferrox::sim::MakeSkyModel(rig.scenario, static_cast<std::uint64_t>(ProgramRig::kStartUtcMs));
};

TEST_P(ProgramStatus, TheListsAndTheSkyPlotShowTheReceiversSatellitesAndTheyMove) {
  rig.Start();
  rig.Connect();
  std::map<std::uint8_t, std::pair<int, int>> firstPlaces, laterPlaces;
  ModalScript script(rig.env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window& w) {
        auto& sheet = dynamic_cast<CReceiverStatusPS&>(w);
        int plotIndex = -1, listIndex = -1;
        CStatusSatPlotPP* plot = FindPage<CStatusSatPlotPP>(sheet, &plotIndex);
        CStatusSatListPP* list = FindPage<CStatusSatListPP>(sheet, &listIndex);
        ASSERT_NE(plot, nullptr);
        ASSERT_NE(list, nullptr);
        sheet.SetActivePage(plotIndex);
        sheet.SetActivePage(listIndex);
        ASSERT_TRUE(plot->m_hWnd && list->m_hWnd);
        rig.RunTo(0);  // what the sheet switched on is due from now
        EpochsTo(sheet, 5000);
        const auto reported = Sky(rig.Now());
        ASSERT_FALSE(reported.empty());
        // Rows of number 0 head each constellation's group.
        std::multiset<std::uint8_t> listed;
        for (const auto& row : list->List().Rows())
          if (row.number != 0) listed.insert(row.number);
        ASSERT_EQ(listed.size(), reported.size()) << "one row per satellite tracked";
        for (const auto& [number, sat] : reported) EXPECT_EQ(listed.count(number), 1u) << int(number);
        ProgramRig::Screenshot(sheet, std::string("status-svs-") + WireName(GetParam()));

        sheet.SetActivePage(plotIndex);
        EpochsTo(sheet, rig.Now() + 1000);
        const auto drawnFirst = plot->Plot().DrawnSatellites();
        const auto now = Sky(rig.Now());
        for (const auto& [number, sat] : now) {
          if (sat.elevation < 0) continue;
          ASSERT_EQ(drawnFirst.count(number), 1u) << "satellite " << int(number) << " not drawn";
          // The wire carries azimuths in units of two degrees.
          EXPECT_LE(std::abs(int(drawnFirst.at(number).azimuth) - int(sat.azimuth)), 2) << int(number);
          EXPECT_EQ(drawnFirst.at(number).elevation, sat.elevation) << int(number);
          firstPlaces[number] = {sat.azimuth, sat.elevation};
        }
        ProgramRig::Screenshot(sheet, std::string("status-skyplot-") + WireName(GetParam()));
        // A simulated minute later the satellites stand elsewhere.
        EpochsTo(sheet, rig.Now() + 59'000);
        EpochsTo(sheet, rig.Now() + 1000);  // the plot takes the last one
        for (const auto& [number, info] : plot->Plot().DrawnSatellites())
          laterPlaces[number] = {info.azimuth, info.elevation};
      })
      .End(qwl::IDCANCEL);
  ASSERT_TRUE(rig.Activate(L"Status"));
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_FALSE(firstPlaces.empty());
  int moved = 0;
  for (const auto& [number, place] : firstPlaces) moved += laterPlaces.count(number) && laterPlaces[number] != place;
  EXPECT_GT(moved, 0) << "no satellite moved in a minute";
  EXPECT_TRUE(rig.env.boxes().Boxes().empty()) << rig.env.boxes().Boxes().front().text.toUtf8();
}

// The inertial unit tilted about one axis only: the bubble moves along the axis the message's
// third angle belongs to, the first of the bubble's axes.
TEST_P(ProgramStatus, TheLevelBubbleMovesOnTheAxisOfTheTilt) {
  // A receiver with the level and compass unit.
  rig.sim.SetValue(L"/par/ins/elc/mode", L"on");
  rig.sim.SetValue(L"/par/ins/elc/level/range", L"30");
  rig.Start();
  rig.Connect();
  ModalScript script(rig.env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window& w) {
        auto& sheet = dynamic_cast<CReceiverStatusPS&>(w);
        int index = -1;
        CStatusELCPP* page = FindPage<CStatusELCPP>(sheet, &index);
        ASSERT_NE(page, nullptr);
        sheet.SetActivePage(index);
        ferrox::sim::ImuModel tilted{32, 0.0f, 0.25f, 1.0f, 48};
        const auto body = ferrox::sim::body::LC(tilted);
        rig.RunTo(1000);
        rig.sim.EmitMessage("LC", std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
        // The receiver's own samples may come first: the one sent here is the last.
        ASSERT_TRUE(qwl::testing::RunUntil([&] { return page->Compass().Snapshot().tiltX == -0.25f; }));
        const auto v = page->Compass().Snapshot();
        EXPECT_FLOAT_EQ(v.tiltX, -0.25f);
        EXPECT_FLOAT_EQ(v.tiltY, 0.0f);
        ProgramRig::Screenshot(sheet, std::string("status-level-") + WireName(GetParam()));
      })
      .End(qwl::IDCANCEL);
  ASSERT_TRUE(rig.Activate(L"Status"));
  EXPECT_EQ(script.Remaining(), 0u);
}

// Status opened from the view with its page of that class shown: act runs on the sheet and the
// page, then the sheet is closed.
template <class Page>
void OnStatusPage(ProgramRig& rig, const std::function<void(CReceiverStatusPS& sheet, Page& page)>& act) {
  ModalScript script(rig.env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window& w) {
        auto& sheet = dynamic_cast<CReceiverStatusPS&>(w);
        int index = -1;
        Page* page = FindPage<Page>(sheet, &index);
        ASSERT_NE(page, nullptr);
        sheet.SetActivePage(index);
        act(sheet, *page);
      })
      .End(qwl::IDCANCEL);
  ASSERT_TRUE(rig.Activate(L"Status"));
  EXPECT_EQ(script.Remaining(), 0u);
}

// The receiver streams its attitude and its level and compass unit's samples: the Attitude and
// ELC pages show a heading from the receiver's own stream, not dashes.
template <class Page>
float StreamedHeading(ProgramRig& rig, const char* shot) {
  float heading = std::nanf("");
  OnStatusPage<Page>(rig, [&](CReceiverStatusPS& sheet, Page& page) {
    rig.LetIn();
    rig.RunTo(rig.Now() + 2000);
    rig.Settle();
    heading = page.Compass().Snapshot().heading;
    ProgramRig::Screenshot(sheet, shot);
  });
  return heading;
}

TEST_P(ProgramStatus, TheAttitudeAndElcPagesShowTheStreamedHeading) {
  rig.Start();
  rig.Connect();
  EXPECT_FALSE(std::isnan(StreamedHeading<CStatusHeadingPP>(rig, "status-attitude")));
  EXPECT_FALSE(std::isnan(StreamedHeading<CStatusELCPP>(rig, "status-elc")));
}

// The Misc page names the feeds of both antennas the receiver reports, from its first poll on the
// test clock, and follows a feed that changes; the clock rows show what the receiver streams.
TEST_P(ProgramStatus, TheMiscPageShowsTheFeedsOfBothAntennas) {
  rig.Start();
  rig.Connect();
  std::wstring external, heading, overloaded;
  OnStatusPage<CStatusMiscPP>(rig, [&](CReceiverStatusPS& sheet, CStatusMiscPP& misc) {
    CStatusMiscPP* page = &misc;
    rig.Settle();
    const auto shown = [&](CStatusMiscPP::ERow row) {
      const int at = page->RowIndex(row);
      return at < 0 ? std::wstring(L"(no row)") : std::wstring(page->List().GetItemText(at, 1));
    };
    // One poll: a second of test time, then its answers in.
    const auto poll = [&] {
      rig.RunTo(rig.Now() + 1000);
      rig.Settle();
      ASSERT_TRUE(qwl::testing::RunUntil([&] { return !page->IsPolling(); }));
      rig.Settle();
    };
    poll();
    external = shown(CStatusMiscPP::EXTERNAL_ANTENNA);
    heading = shown(CStatusMiscPP::HD_ANTENNA);
    for (const auto row : {CStatusMiscPP::TRACKING_TIME, CStatusMiscPP::OSCILLATOR_OFFSET, CStatusMiscPP::CLOCK_OFFSET,
                           CStatusMiscPP::CLOCK_DERIVATIVE})
      EXPECT_FALSE(shown(row).empty()) << "row " << int(row);
    ProgramRig::Screenshot(sheet, std::string("status-misc-") + WireName(GetParam()));
    rig.sim.SetValue(L"/par/ant/rcv/dc", L"overload");
    poll();
    overloaded = shown(CStatusMiscPP::EXTERNAL_ANTENNA);
  });
  EXPECT_EQ(external, L"Normal");
  EXPECT_EQ(heading, L"No Overload");
  EXPECT_EQ(overloaded, L"Overload");
  EXPECT_TRUE(rig.env.boxes().Boxes().empty()) << rig.env.boxes().Boxes().front().text.toUtf8();
}

// The receiver's standalone solution uses the satellites it tracks: the page counts them as used,
// per constellation as the receiver reports them, each count beside its constellation's icon.
TEST_P(ProgramStatus, ThePositionPageShowsTheReceiversPositionAndTheSatellitesItUses) {
  rig.Start();
  rig.Connect();
  std::wstring lat, solution;
  int used = 0, notUsed = 0, withoutIcon = 0;
  ModalScript script(rig.env.boxes());
  script.OnDialog("CReceiverStatusPS")
      .Do([&](qwl::Window& w) {
        auto& sheet = dynamic_cast<CReceiverStatusPS&>(w);
        rig.RunTo(0);
        EpochsTo(sheet, 5000);
        QCoreApplication::processEvents();
        qwl::Window* page = sheet.GetActivePage();
        lat = page->GetDlgItemText(int(tessanlib::status::IDC_POS_COORD1));
        solution = page->GetDlgItemText(int(tessanlib::status::IDC_POS_SOLUTION));
        for (const auto& field : tessanlib::status::kCountFields) {
          used += int(page->GetDlgItemInt(int(field.used), nullptr, qwl::FALSE));
          notUsed += int(page->GetDlgItemInt(int(field.notUsed), nullptr, qwl::FALSE));
          for (const qwl::UINT id : {field.used, field.notUsed}) {
            auto* count = dynamic_cast<quilmet::CStaticEx*>(page->GetDlgItem(int(id)));
            withoutIcon += !count || count->GetImageCount() == 0;
          }
        }
        ProgramRig::Screenshot(sheet, std::string("status-position-") + WireName(GetParam()));
      })
      .End(qwl::IDCANCEL);
  ASSERT_TRUE(rig.Activate(L"Status"));
  EXPECT_FALSE(lat.empty());
  EXPECT_EQ(solution, L"Standalone");
  int skyUsed = 0, skyNotUsed = 0;
  for (const auto& [number, sat] : Sky(5000)) (sat.used ? skyUsed : skyNotUsed) += 1;
  EXPECT_GE(skyUsed, 4) << "the scenario's standalone solution";
  EXPECT_EQ(used, skyUsed);
  EXPECT_EQ(notUsed, skyNotUsed);
  EXPECT_EQ(withoutIcon, 0) << "count fields without their constellation's icon";
}

INSTANTIATE_TEST_SUITE_P(Wires, ProgramStatus, ::testing::Values(Wire::Tcp, Wire::Pty),
                         [](const auto& info) { return std::string(WireName(info.param)); });

}  // namespace
}  // namespace ferrox::testing
