// The plots' strings share the library's table with every other window's: with the information
// window's strings registered first, as when a person opened it before Status, the first
// position-in-time plot is still titled by its own string.
#include <gtest/gtest.h>

#include <pellard/ustring.h>

#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/receiver/ReceiverInfoStrings.h"
#include "tessanlib/status/res/PlotResources.h"

namespace {

TEST(PlotStrings, TheTitlesKeepTheirTextsWhateverWindowRegisteredFirst) {
  tessanlib::info::EnsureInfoStrings();
  tessanlib::status::EnsurePlotResources();
  using namespace tessanlib::status;
  const struct {
    unsigned id;
    const wchar_t* text;
  } titles[] = {{IDS_LATITUDE, L"Latitude"}, {IDS_LONGITUDE, L"Longitude"}, {IDS_ALTITUDE, L"Altitude"}};
  for (const auto& t : titles) EXPECT_EQ(pellard::ustring::load(tessanlib::kModuleName, t.id), t.text);
}

}  // namespace
