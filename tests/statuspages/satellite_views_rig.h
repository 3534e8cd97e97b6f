// What the satellite list, sky plot and tooltip tests share: the status sheet on the simulated
// receiver with one of its pages active, satellites built by their fields, and the look of a
// tooltip's content.
#pragma once

#include <functional>
#include <map>

#include <QImage>
#include <QPainter>

#include "status_pages_rig.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/status/ReceiverStatusPS.h"
#include "tessanlib/status/SatelliteToolTip.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {

using SatelliteInfo = corvel::IStatusListener::SatelliteInfo;

inline SatelliteInfo Sat(std::uint8_t usi, int elevation, int azimuth, std::map<std::uint8_t, float> snr = {},
                         std::uint8_t status = 0, std::uint8_t slot = 255) {
  SatelliteInfo s;
  s.number = usi;
  s.elevation = static_cast<std::int8_t>(elevation);
  s.azimuth = static_cast<std::uint16_t>(azimuth);
  for (const auto& [slotIndex, value] : snr) s.snr[SatelliteInfo::ESlot(slotIndex)] = value;
  s.navigationStatus = status;
  s.systemNumber = slot;
  s.trackingTime = 120;
  return s;
}

// Lays the tooltip's content out on an image, as its paint does.
inline const CSatelliteToolTip::Drawing& DrawnContent(CSatelliteToolTip& tip) {
  QImage image(600, 600, QImage::Format_ARGB32);
  QPainter p(&image);
  qwl::SIZE size{0, 0};
  tip.DrawContent(p, size);
  return tip.LastDrawing();
}

class SatelliteViews : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    rig.sim.SetValue(L"/par/lock/elm", L"10");
    rig.sim.SetValue(L"/par/lock/galileo/sat/1", L"y");
  }

  // Runs the sheet with its first page of type Page active, hands both to the body, then closes.
  template <class Page>
  int WithPage(const std::function<void(Page&, CReceiverStatusPS&)>& body) {
    CReceiverStatusPS sheet(rig.receiver, nullptr);
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CReceiverStatusPS").Do([&](qwl::Window&) {
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        if (auto* page = dynamic_cast<Page*>(sheet.GetPage(i))) {
          sheet.SetActivePage(i);
          if (page->m_hWnd) body(*page, sheet);
          return;
        }
      }
      ADD_FAILURE() << "no such page";
    }).End(qwl::IDCANCEL);
    return static_cast<int>(sheet.DoModal());
  }

  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

}  // namespace tessanlib::testing
