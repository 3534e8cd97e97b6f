// The PPP and L-band page inside the status sheet, fed records directly: the texts of services,
// subscriptions and the L-band block, the shading of entries, the refresh limit and the ageing of
// each part on the test clock.
#include <cstring>

#include "status_pages_rig.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/status/StatusPPP_PP.h"

namespace tessanlib::testing {
namespace {

using PppStatus = CStatusPPP_PP::STATUS;
using SERVICE = corvel::IPPPAndLBandListener::SERVICE_STATUS;
using SUBSCRIPTION = corvel::IPPPAndLBandListener::SUBSCRIPTION;

SERVICE Service(std::uint8_t type, std::uint32_t status, std::uint16_t solution, std::uint16_t station,
                std::int16_t source = 0x7FFF) {
  SERVICE s;
  s.service = type;
  s.status = status;
  s.solutionMode = solution;
  s.stationId = station;
  s.goodMessages = 10;
  s.badMessages = 2;
  s.sourceId = source;
  return s;
}

SUBSCRIPTION Subscription(std::uint8_t type, std::uint16_t flags, std::uint32_t seconds) {
  SUBSCRIPTION s;
  s.service = type;
  s.flags = flags;
  s.expiration = seconds;
  s.identifier = L"12345";
  s.engineVersion = L"2.1";
  return s;
}

PppStatus LBand(std::uint16_t quality, std::uint16_t age, std::uint8_t active) {
  PppStatus s;
  s.lbandValid = true;
  auto put = [&](int offset, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) s.lband[std::size_t(offset + i)] = std::uint8_t(value >> (8 * i));
  };
  put(0, 1545500000, 4);
  put(4, 1200, 2);
  put(6, 0xABC, 2);
  put(14, quality, 2);
  put(18, age, 2);
  put(22, active, 1);
  put(24, 1, 1);
  return s;
}

class StatusPPPPage : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    rig.sim.SetValue(L"/par/pos/mode/cur", L"pr");
  }
  void WithPage(const std::function<void(CStatusPPP_PP&)>& body) {
    WithStatusPage<CStatusPPP_PP>(rig.receiver, env.boxes(), [&](CStatusPPP_PP& page, CReceiverStatusPS&) { body(page); });
  }
  // The value beside the first row of that label at or after row from.
  static std::wstring ValueOf(CStatusPPP_PP& page, const std::wstring& label, int from = 0) {
    for (int row = from; row < page.List().GetItemCount(); ++row) {
      if (page.List().GetItemText(row, 0) == label) return page.List().GetItemText(row, 1);
    }
    return L"<no row>";
  }
  static std::vector<std::wstring> Labels(CStatusPPP_PP& page) {
    std::vector<std::wstring> labels;
    for (int row = 0; row < page.List().GetItemCount(); ++row) labels.push_back(page.List().GetItemText(row, 0));
    return labels;
  }
};

struct TextCase {
  const char* name;
  std::function<PppStatus()> record;
  std::wstring label;
  std::wstring value;
};

PppStatus WithService(SERVICE s) {
  PppStatus r;
  r.services.push_back(s);
  return r;
}
PppStatus WithSubscription(SUBSCRIPTION s) {
  PppStatus r;
  r.subscriptions.push_back(s);
  return r;
}

const TextCase kTexts[] = {
    {"OmniServiceName", [] { return WithService(Service(1, 0, 61, 1000)); }, L"Service", L"OmniStar HP/XP/G2"},
    {"OmniSolution60", [] { return WithService(Service(1, 0, 60, 1000)); }, L"Solution Mode", L"VBS"},
    {"OmniStation", [] { return WithService(Service(3, 0, 60, 1021)); }, L"Station ID", L"HP_G2_GPS_GLONASS"},
    {"OmniStationGap", [] { return WithService(Service(1, 0, 60, 1006)); }, L"Station ID", L""},
    {"CalyraSolution65", [] { return WithService(Service(2, 0, 65, 1008)); }, L"Solution Mode", L"GPS+GLN"},
    {"CalyraSolution73Empty", [] { return WithService(Service(2, 0, 73, 1008)); }, L"Solution Mode", L""},
    {"CalyraStation", [] { return WithService(Service(2, 0, 65, 1018)); }, L"Station ID", L"FULL_WAVE"},
    {"UnknownType", [] { return WithService(Service(9, 0xFFFFFFFF, 61, 1000)); }, L"Service", L"Unknown"},
    {"UnknownTypeNoStatus", [] { return WithService(Service(9, 0xFFFFFFFF, 61, 1000)); }, L"Status", L""},
    {"StatusBitsInTableOrder", [] { return WithService(Service(3, 0x1 | 0x800000 | 0x80000000, 0, 0)); }, L"Status",
     L"WARN_NEED_UPDATE, WARN_WET, ERR_EXPIRATION"},
    {"Type4BothSourcesNtripOnly", [] { return WithService(Service(4, 0x20000 | 0x40000 | 0x3, 0, 0)); }, L"Status",
     L"Incorrect PPP Source Config, There is no SPPP OAF for Meridon"},
    {"Type4BothSourcesNtripName", [] { return WithService(Service(4, 0x20000 | 0x40000, 0, 0)); }, L"Service",
     L"Calyra Live via NTRIP"},
    {"Type4MadocaOrder", [] { return WithService(Service(4, 0x80000 | 0x7, 0, 0)); }, L"Status",
     L"Incorrect PPP Source Config, MADOCA Alert Flag, There is no SPPP OAF for CLAS"},
    {"Type4WithoutSource", [] { return WithService(Service(4, 0x7, 0, 0)); }, L"Service",
     L"Calyra Live via NTRIP / QZSS CLAS / QZSS MADOCA"},
    {"Type4WithoutSourceNoStatus", [] { return WithService(Service(4, 0x7, 0, 0)); }, L"Status", L""},
    {"AllBitsOfVbs", [] { return WithService(Service(3, 0xFFFFFFFF, 0xFFFF, 0xFFFF)); }, L"Status",
     L"WARN_NEED_UPDATE, WARN_DATUMS_UPDATED, WARN_ELLIPSOIDS_UPDATED, WARN_GLOBAL_BEAMS_UPDATED, "
     L"WARN_SATELLITES_UPDATED, WARN_WET, ERR_NO_TIME, ERR_NO_POSITION, ERR_NO_ALMANAC, ERR_NO_REMOTE_SITES, "
     L"ERR_LINK, ERR_WET, ERR_REGION, ERR_EXPIRATION"},
    {"SourceNone", [] { return WithService(Service(1, 0, 0, 0, 0x7FFF)); }, L"Source ID", L""},
    {"SourceNegative", [] { return WithService(Service(1, 0, 0, 0, -5)); }, L"Source ID", L"-5"},
    {"Counts", [] { return WithService(Service(1, 0, 0, 0)); }, L"Bad Messages", L"2"},
    {"SignalQuality", [] { return LBand(1234, 15, 1); }, L"Signal Quality, dB", L"12.34"},
    {"SignalQualityUnsigned", [] { return LBand(65535, 15, 1); }, L"Signal Quality, dB", L"655.35"},
    {"MessageAge", [] { return LBand(1234, 15, 1); }, L"Message Age, sec", L"1.5"},
    {"ServiceIdHex", [] { return LBand(0, 0, 1); }, L"Service ID, hex", L"ABC"},
    {"CarrierFrequency", [] { return LBand(0, 0, 1); }, L"Carrier Frequency, Hz", L"1545500000"},
    {"ActiveServiceCalyra", [] { return LBand(0, 0, 2); }, L"Active Service", L"Calyra Live via L-Band"},
    {"ActiveServiceOther", [] { return LBand(0, 0, 7); }, L"Active Service", L"Unknown"},
    {"TrackingOn", [] { return LBand(0, 0, 0); }, L"Tracking Status", L"On"},
    {"SubscriptionSolutionsCalyra", [] { return WithSubscription(Subscription(2, 0x3 | 0x100 | 0x10, 0)); },
     L"Solution Mode", L"PPP_FLOAT_GPS, PPP_FIX"},
    {"SubscriptionSolutionsOmni", [] { return WithSubscription(Subscription(1, 0x6, 0)); }, L"Solution Mode",
     L"HP, G2"},
    {"SubscriptionConstellationsInListOrder", [] { return WithSubscription(Subscription(1, 0x10 | 0x200 | 0x100, 0)); },
     L"Constellation", L"GPS, GLONASS, Wideray-D"},
    {"SubscriptionPacId", [] { return WithSubscription(Subscription(2, 0, 0)); }, L"PAC ID", L"12345"},
    {"SubscriptionFugroId", [] { return WithSubscription(Subscription(3, 0, 0)); }, L"Fugro ID", L"12345"},
    {"DisabledWins", [] { return WithSubscription(Subscription(1, 0xC000, 90)); }, L"Expiration Date",
     L"Subscription Disabled"},
    {"RemainingWithDays", [] { return WithSubscription(Subscription(1, 0x8000, 86400 + 3661)); }, L"Remaining Time",
     L"1.01:01:01"},
    {"RemainingWithoutDays", [] { return WithSubscription(Subscription(1, 0x8000, 3661)); }, L"Remaining Time",
     L"01:01:01"},
};

class StatusPPPText : public StatusPPPPage, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StatusPPPText, ShowsTheRecord) {
  WithPage([&](CStatusPPP_PP& page) {
    page.UpdatePPPStatus(GetParam().record());
    EXPECT_EQ(ValueOf(page, GetParam().label), GetParam().value) << ::testing::PrintToString(Labels(page));
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusPPPText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusPPPPage, AnExpirationOfZeroIsTheFirstOfJanuary2000) {
  WithPage([&](CStatusPPP_PP& page) {
    page.UpdatePPPStatus(WithSubscription(Subscription(1, 0, 0)));
    EXPECT_EQ(ValueOf(page, L"Expiration Date"),
              pellard::CSystemTime(2000, 1, 1).GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_LONGDATE));
  });
}

TEST_F(StatusPPPPage, BlocksHaveHeadingsSeparatorsAndEntriesAlternateTheirTint) {
  WithPage([&](CStatusPPP_PP& page) {
    PppStatus s = LBand(0, 0, 1);
    s.services = {Service(1, 0, 61, 1000), Service(2, 0, 65, 1008)};
    s.subscriptions = {Subscription(1, 0, 0)};
    page.UpdatePPPStatus(s);
    const auto labels = Labels(page);
    ASSERT_EQ(labels.size(), 1u + 14 + 1 + 1 + 6 + 1 + 1 + 12);
    EXPECT_EQ(labels[0], L"Status of Services") << "the first block has no separator";
    EXPECT_EQ(labels[15], L"");
    EXPECT_EQ(labels[16], L"Subscriptions");
    EXPECT_EQ(labels[24], L"L-Band Receiver Status");
    const qwl::COLORREF highlight = qwl::GetSysColor(qwl::COLOR_HIGHLIGHT);
    const qwl::COLORREF window = qwl::GetSysColor(qwl::COLOR_WINDOW);
    auto background = [&](int row) {
      quilmet::CListCtrlEx::CustomDrawInfo info;
      page.List().GetCustomDrawInfo(row, 0, 0, info);
      return info.crBk;
    };
    EXPECT_EQ(background(0), highlight);
    EXPECT_EQ(background(1), CStatusPPP_PP::MixColors(highlight, window, 32));
    EXPECT_EQ(background(8), CStatusPPP_PP::MixColors(highlight, window, 64)) << "the second service";
    EXPECT_NE(background(1), background(8));
    EXPECT_EQ(background(30), CStatusPPP_PP::MixColors(highlight, window, 32)) << "L-band rows";
    EXPECT_EQ(background(15), qwl::CLR_NONE) << "separators are plain";
  });
}

TEST_F(StatusPPPPage, RecordsWithTheSameShapeAreShownTwiceASecondAndAChangedShapeAtOnce) {
  WithPage([&](CStatusPPP_PP& page) {
    PppStatus s = LBand(100, 0, 1);
    s.services = {Service(1, 0, 61, 1000)};
    s.subscriptions = {Subscription(1, 0, 0)};
    page.UpdatePPPStatus(s);
    EXPECT_EQ(ValueOf(page, L"Signal Quality, dB"), L"1.00");
    rig.clock->Advance(200);
    PppStatus same = LBand(200, 0, 1);
    same.services = s.services;
    same.subscriptions = s.subscriptions;
    page.UpdatePPPStatus(same);
    EXPECT_EQ(ValueOf(page, L"Signal Quality, dB"), L"1.00") << "200 ms after with equal counts";
    PppStatus more = same;
    more.services.push_back(Service(3, 0, 60, 102));
    page.UpdatePPPStatus(more);
    EXPECT_EQ(ValueOf(page, L"Signal Quality, dB"), L"2.00") << "a service more is shown at once";
    EXPECT_EQ(ValueOf(page, L"Service", 8), L"OmniStar VBS");
  });
}

TEST_F(StatusPPPPage, EachPartVanishesMoreThanTenSecondsAfterItLastArrived) {
  WithPage([&](CStatusPPP_PP& page) {
    PppStatus s;
    s.services = {Service(1, 0, 61, 1000)};
    page.UpdatePPPStatus(s);
    rig.clock->Advance(5000);
    page.UpdatePPPStatus(WithSubscription(Subscription(1, 0, 0)));
    EXPECT_EQ(ValueOf(page, L"Good Messages"), L"10") << "a record without services keeps the services";
    EXPECT_EQ(ValueOf(page, L"Fugro ID"), L"12345");
    rig.clock->Advance(5000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusPPP_PP::kAgeTimer));
    EXPECT_EQ(ValueOf(page, L"Good Messages"), L"10") << "10000 ms is not yet old";
    rig.clock->Advance(1);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusPPP_PP::kAgeTimer));
    EXPECT_EQ(ValueOf(page, L"Good Messages"), L"<no row>");
    EXPECT_EQ(Labels(page).front(), L"Subscriptions") << "the subscriptions stay, now the first block";
    // Dropping the services counted the subscriptions as refreshed then.
    rig.clock->Advance(10000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusPPP_PP::kAgeTimer));
    EXPECT_EQ(ValueOf(page, L"Fugro ID"), L"12345");
    rig.clock->Advance(1);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusPPP_PP::kAgeTimer));
    EXPECT_EQ(page.List().GetItemCount(), 0);
    page.UpdatePPPStatus(PppStatus{});
    EXPECT_EQ(page.List().GetItemCount(), 0) << "an empty record leaves an empty list empty";
  });
}

}  // namespace
}  // namespace tessanlib::testing
