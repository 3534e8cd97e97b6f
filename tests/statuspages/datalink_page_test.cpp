// The data-link page inside the status sheet on the simulated receiver: its optional rows and
// icon follow the receiver's parameters, records fill one column per link, at most once a second,
// and more than ten seconds without one leave only the row names.
#include "qwl/draw.h"
#include "status_pages_rig.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/status/StatusDataLinkPP.h"

namespace tessanlib::testing {
namespace {

using DATA_LINK = CStatusDataLinkPP::DATA_LINK;
using DatalinkPageERow = CStatusDataLinkPP::ERow;

// One link's record with the data part valid and the Bluetooth part left at its defaults. Station,
// received and corrupted counts are fixed, so the tests can spell out a whole column.
DATA_LINK Link(char port, char decoder, float quality, int delay, int mark = 0) {
  DATA_LINK l;
  l.id = port;
  l.link.valid = true;
  l.link.decoder = decoder;
  l.link.referenceStation = L"0042";
  l.link.quality = quality;
  l.link.delay = delay;
  l.link.received = 120;
  l.link.corrupted = 3;
  l.link.mark = mark;
  return l;
}

// The counterpart of Link(): the Bluetooth part is valid and the data part is not, so the decoder,
// quality and count rows have nothing to show.
DATA_LINK RadioOnly(char port) {
  DATA_LINK l;
  l.id = port;
  l.bluetooth.valid = true;
  l.bluetooth.address = L"00:11:22:33:44:55";
  l.bluetooth.rssi = -71;
  l.bluetooth.signalQuality = 64;
  return l;
}

class StatusDataLinkPage : public ReceiverWindowTest {
 protected:
  // With this parameter present the page has its three Bluetooth rows. It is set before a page
  // opens; WithoutTheBluetoothParameterThereAreSevenRows takes it away again before opening its
  // own.
  void SetUp() override {
    qwl::testing::TestModule();
    rig.sim.SetValue(L"/par/bt/device/addr", L"\"00:11:22:33:44:55\"");
  }
  void WithPage(const std::function<void(CStatusDataLinkPP&)>& body) {
    WithStatusPage<CStatusDataLinkPP>(rig.receiver, env.boxes(), [&](CStatusDataLinkPP& page, CReceiverStatusPS&) {
      body(page);
    });
  }
  // The texts of a link's column, row by row.
  static std::vector<std::wstring> Column(CStatusDataLinkPP& page, int col) {
    std::vector<std::wstring> texts;
    // Reads as many rows as the list has now, so a comparison with a full vector also checks the
    // number of rows.
    for (int row = 0; row < page.List().GetItemCount(); ++row) texts.push_back(page.List().GetItemText(row, col));
    return texts;
  }
};

TEST_F(StatusDataLinkPage, ColumnsFollowTheLinksOfTheLastRecordAndValuesAreRounded) {
  WithPage([&](CStatusDataLinkPP& page) {
    EXPECT_EQ(page.List().GetItemCount(), 10) << "the Bluetooth rows";
    EXPECT_FALSE(page.HasMarkIcon()) << "no rover/mode/auto";
    // The qualities sit on either side of a half: 87.6 has to be shown as 88, not cut to 87.
    page.OnDataLink({Link('A', 'R', 87.6f, 3), Link('B', 'C', 12.4f, 1)});
    // Column 0 holds the row names, so two links make three columns.
    ASSERT_EQ(page.List().GetColumnCount(), 3);
    EXPECT_EQ(page.List().GetColumnText(1), L"1");
    EXPECT_EQ(page.List().GetColumnText(2), L"2");
    // The seven data rows come first, in the order port, decoder, station, quality, delay,
    // received and corrupted. The three Bluetooth rows stay empty because this link has no valid
    // Bluetooth part.
    EXPECT_EQ(Column(page, 1), (std::vector<std::wstring>{L"A", L"R", L"0042", L"88", L"3", L"120", L"3", L"", L"", L""}))
        << "unknown letters show themselves";
    rig.clock->Advance(999);
    page.OnDataLink({Link('C', 'R', 50, 0)});
    EXPECT_EQ(page.List().GetColumnCount(), 3) << "a record within a second is dropped";
    // This makes exactly 1000 ms since the last record that was taken. The dropped one at 999 ms
    // must not have restarted the second, or this record would be dropped too.
    rig.clock->Advance(1);
    page.OnDataLink({Link('C', 'R', 50, 0)});
    ASSERT_EQ(page.List().GetColumnCount(), 2) << "two links, then one: columns 0 and 1";
    EXPECT_EQ(page.List().GetItemText(DatalinkPageERow::PORT, 1), L"C");
    EXPECT_EQ(page.List().GetItemText(DatalinkPageERow::QUALITY, 1), L"50");
  });
}

TEST_F(StatusDataLinkPage, ARadioOnlyLinkShowsItsPortAndRadioRows) {
  WithPage([&](CStatusDataLinkPP& page) {
    page.OnDataLink({Link('A', 'R', 99, 2)});
    // Lets the one-second limit pass; without it the second record would be dropped and the column
    // would keep the data-link values.
    rig.clock->Advance(1000);
    page.OnDataLink({RadioOnly('A')});
    EXPECT_EQ(Column(page, 1),
              (std::vector<std::wstring>{L"A", L"", L"", L"", L"", L"", L"", L"-71", L"64", L"00:11:22:33:44:55"}));
    // The address came after the column was made: the column follows it, inside the small list.
    auto& list = page.List();
    // The text is measured in the list's own font, so the check does not depend on which fonts the
    // machine has.
    const int address = qwl::MeasureOf(list.GetFont()).width(L"00:11:22:33:44:55");
    qwl::RECT client{};
    list.GetClientRect(&client);
    EXPECT_GE(list.GetColumnWidth(1), address);
    // The name column and the address together have to fit the client width, so widening column 1
    // must take room from column 0 and not push the address out of view.
    EXPECT_LE(list.GetColumnWidth(0) + address, client.right - client.left) << "the row names give way";
  });
}

TEST_F(StatusDataLinkPage, ElevenSecondsWithoutRecordsLeaveOnlyTheRowNames) {
  WithPage([&](CStatusDataLinkPP& page) {
    page.OnDataLink({Link('A', 'R', 99, 2), Link('B', 'R', 99, 2)});
    // The timer is fired by hand, so the age check runs at known ages. At exactly 10,000 ms the
    // columns have to stay; at 11,000 ms they go.
    rig.clock->Advance(10000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusDataLinkPP::kStaleTimer));
    EXPECT_EQ(page.List().GetColumnCount(), 3) << "ten seconds are not yet stale";
    rig.clock->Advance(1000);
    ASSERT_TRUE(qwl::testing::FireTimerForTest(page, CStatusDataLinkPP::kStaleTimer));
    EXPECT_EQ(page.List().GetColumnCount(), 1);
    // The row names live in column 0, so removing the link columns must not clear the rows
    // themselves.
    EXPECT_EQ(page.List().GetItemText(DatalinkPageERow::DECODER, 0), L"Decoder");
    page.OnDataLink({Link('A', 'R', 99, 2)});
    EXPECT_EQ(page.List().GetColumnCount(), 2) << "the next record rebuilds the columns";
  });
}

TEST_F(StatusDataLinkPage, TheMarkIconOnlyWithAutomaticRoverModeAndOnlyForTheDMark) {
  // Set before the page opens, because the page has its icon from the start. The other tests leave
  // this parameter out, and the first one checks that there is no icon then.
  rig.sim.SetValue(L"/par/rover/mode/auto", L"on");
  WithPage([&](CStatusDataLinkPP& page) {
    ASSERT_TRUE(page.HasMarkIcon());
    // Three links with marks 1, 2 and 0 become columns 1, 2 and 3. Only mark 1 gets image 0; -1
    // means that the cell has no image, so mark 2 must not count as merely non-zero.
    page.OnDataLink({Link('A', 'R', 99, 2, 1), Link('B', 'R', 99, 2, 2), Link('C', 'R', 99, 2, 0)});
    EXPECT_EQ(page.List().GetItemImage(DatalinkPageERow::DECODER, 1), 0);
    EXPECT_EQ(page.List().GetItemImage(DatalinkPageERow::DECODER, 2), -1);
    EXPECT_EQ(page.List().GetItemImage(DatalinkPageERow::DECODER, 3), -1);
  });
}

TEST_F(StatusDataLinkPage, WithoutTheBluetoothParameterThereAreSevenRows) {
  rig.sim.RemoveValue(L"/par/bt/device/addr");
  rig.sim.SetValue(L"/par/rover/mode", L"{on,off}");
  WithPage([&](CStatusDataLinkPP& page) {
    // Ten rows less the three Bluetooth ones.
    EXPECT_EQ(page.List().GetItemCount(), 7);
    // The record has nothing but Bluetooth values, and the page has no rows for them. The link
    // must still get a column with its port.
    page.OnDataLink({RadioOnly('A')});
    EXPECT_EQ(page.List().GetItemText(DatalinkPageERow::PORT, 1), L"A");
  });
}

}  // namespace
}  // namespace tessanlib::testing
