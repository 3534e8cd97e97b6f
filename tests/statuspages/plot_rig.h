// What the plot and attitude page tests share: positions a number of metres from a base point, a
// status record carrying one, and the status sheet run with one of its pages shown.
#pragma once

#include <functional>
#include <numbers>

#include "corvel/IStatusListener.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/sheet.h"
#include "support/data_folder.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/status/ReceiverStatusPS.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {

using GEO = corvel::IStatusListener::GEO_SOLUTION;
using STATUS = corvel::IStatusListener::STATUS;

inline constexpr double kBaseLatitude = 50.0 * std::numbers::pi / 180.0;
inline constexpr double kBaseLongitude = 14.0 * std::numbers::pi / 180.0;

// A point north, east and up of the base point (metres) as the plots measure them (the offset
// between two points, not the one that moved the point), with its solution type.
inline GEO At(double north, double east, double up = 0, int type = 1) {
  corvel::zqv::POS_GEO base{kBaseLatitude, kBaseLongitude, 200.0}, out;
  GeoAddNeh(base, out, corvel::zqv::POS_NEH{north, east, up});
  double n = 0, e = 0, h = 0;
  GeoDifference2Neh(base.latitude, base.longitude, base.height, out.latitude, out.longitude, out.height, n, e, h);
  GEO g;
  g.latitude = n != 0 ? base.latitude + (out.latitude - base.latitude) * north / n : base.latitude;
  g.longitude = e != 0 ? base.longitude + (out.longitude - base.longitude) * east / e : base.longitude;
  g.height = base.height + up;
  g.solutionType = corvel::IStatusListener::ESolutionType(type);
  return g;
}

inline STATUS Record(const GEO& geo) {
  STATUS s;
  s.position.geo = geo;
  return s;
}

// The status sheet on the simulated receiver, with one of its pages shown.
class SheetPageTest : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }

  // Runs the sheet with the page of tab index shown, hands page and sheet to body, then closes it.
  template <class Page>
  void WithPage(int tab, const std::function<void(Page&, qwl::PropertySheet&)>& body) {
    CReceiverStatusPS sheet(rig.receiver, nullptr);
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CReceiverStatusPS")
        .Do([&](qwl::Window& w) {
          auto& ps = dynamic_cast<qwl::PropertySheet&>(w);
          ps.SetActivePage(tab);
          auto* page = dynamic_cast<Page*>(ps.GetPage(tab));
          ASSERT_NE(page, nullptr);
          ASSERT_NE(page->m_hWnd, nullptr);
          body(*page, ps);
        })
        .End(qwl::IDCANCEL);
    sheet.DoModal();
  }

  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

}  // namespace tessanlib::testing
