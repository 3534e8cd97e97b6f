// Each listener fed by the simulated receiver through a real receiver object and session: one case
// table per listener, each case a script of epochs with the records and the events (before any
// pull) it must give.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "corvel/IBluetoothDeviceDiscoveryListener.h"
#include "corvel/ICPULoadListener.h"
#include "corvel/IDataLinkListener.h"
#include "corvel/IHIMUListener.h"
#include "corvel/IPPPAndLBandListener.h"
#include "stream_rig.h"
#include "tavrin/listeners/status_bodies.h"

namespace {

using namespace ferrox::sim;
using corvel::bodies::Id;
using ferrox::test::StreamSession;
using Events = std::vector<unsigned>;

// Sends modelled epochs through a session and compares what the listener reports and what can then
// be pulled from it. Each test builds its models and the expected records, lists them as cases and
// hands them to RunCases with two functions, one that makes the listener for a capacity and one
// that pulls a single record. Events are compared first and records second, because the expected
// events are those from before any pull. The records need operator== for the comparison.
template <class Record>
struct Case {
  const char* name;
  unsigned capacity;
  std::vector<StreamsModel> epochs;
  std::vector<Record> records;
  Events events;  // before any pull
};

// Runs each case with its own session and listener, so no queue or open epoch carries over. The
// template arguments are named at the call, because lambdas would not let the compiler deduce them
// through std::function.
template <class Listener, class Record>
void RunCases(const std::vector<Case<Record>>& cases, std::function<std::shared_ptr<Listener>(unsigned)> make,
              std::function<bool(Listener&, Record&)> pull) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StreamSession session;
    auto listener = make(c.capacity);
    // The watch starts before the listener is attached, so no event of the session can be missed.
    auto events = ferrox::test::Watch(*listener);
    session.Attach(listener);
    session.Send(c.epochs);
    EXPECT_EQ(events->Events(), c.events);
    std::vector<Record> got;
    // One record serves all pulls of a case. A pull that failed to overwrite an old field or entry
    // would therefore show up as a wrong second record.
    for (Record r; pull(*listener, r);) got.push_back(r);
    EXPECT_EQ(got, c.records);
  }
}

// --- data links -------------------------------------------------------------------------------

using Table = std::vector<corvel::IDataLinkListener::DATA_LINK>;

// Builds an expected entry with its link part marked as present. The mark is 1 for a sent "D", 2
// for "E", and 0 when there is none or the text is something else.
corvel::IDataLinkListener::DATA_LINK Link(char id, char decoder, const wchar_t* station, int delay,
                                          int received, int corrupted, float quality, int mark) {
  corvel::IDataLinkListener::DATA_LINK l;
  l.id = id;
  l.link = {true, decoder, delay, received, corrupted, station, quality, mark};
  return l;
}

// Works on its own copy, so the entry passed in can be used again without the Bluetooth part.
corvel::IDataLinkListener::DATA_LINK WithBluetooth(corvel::IDataLinkListener::DATA_LINK l,
                                                   const wchar_t* address, int rssi, unsigned quality) {
  l.bluetooth = {true, address, rssi, quality};
  return l;
}

TEST(ListenersThroughSession, DataLinkTables) {
  const DataLinkModel rover{'A', 'R', "0001", 1, 120, 0, "99.5", "D"};
  const DataLinkModel radio{'C', 'M', "Base 2", 3, 40, 2, "80", std::nullopt};
  // The mark "DD" is no known mark, but the entry stays and its mark reads 0.
  const DataLinkModel odd{'D', 'R', "x", 0, 0, 0, "1", "DD"};
  // Too short to be an entry, so it is dropped while the one after it is still read.
  const DataLinkModel shortEntry{'E', 'R', "x", 0, 0, 0, "", std::nullopt};  // six items
  // The index picks the letter: 0 merges into link N, and 2 gives a P entry that has no link part.
  const BluetoothLinkModel btN{0, 'a', {0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC}, -60, 200};
  const BluetoothLinkModel btP{2, 'a', {1, 2, 3, 4, 5, 6}, 5, 50};
  // Neither this record nor the next may appear: one has 'x' where the others have 'a', the other
  // an index of 3.
  const BluetoothLinkModel notValid{1, 'x', {9, 9, 9, 9, 9, 9}, 1, 1};
  const BluetoothLinkModel badIndex{3, 'a', {9, 9, 9, 9, 9, 9}, 1, 1};
  const DataLinkModel linkN{'N', 'R', "bt", 0, 5, 0, "100", "E"};

  StreamsModel two;
  two.links = {rover, radio};
  StreamsModel bluetooth;
  bluetooth.links = {linkN};
  bluetooth.bluetooth = {btN, notValid, btP, badIndex};
  // Three links are announced and two sent, which gives both; below, one is announced and two
  // sent, which gives only the first.
  StreamsModel overAnnounced = two;
  overAnnounced.announcedLinks = 3;
  StreamsModel underAnnounced = two;
  underAnnounced.announcedLinks = 1;
  StreamsModel broken;
  broken.links = {shortEntry, odd};
  // The Bluetooth body announces 9 records and holds bytes for about one, and the link body breaks
  // off inside an entry. Neither adds anything to the table.
  broken.raw = {{Id('B', 's'), Bytes{9, 0, 'a', 1, 2, 3, 4, 5, 6, 7, 8}}, {Id('D', 'L'), Bytes{'{', ','}}};
  StreamsModel first;
  first.links = {radio};

  const auto A = Link('A', 'R', L"0001", 1, 120, 0, 99.5f, 1);
  const auto C = Link('C', 'M', L"Base 2", 3, 40, 2, 80, 0);
  // At capacity 1 the second table pushes out the first, so its loss (3) comes before its arrival
  // (1). At capacity 0 every table is lost at once, yet 1 still follows each 3, so a 1 does not
  // promise that a pull will succeed.
  const std::vector<Case<Table>> cases = {
      {"two links, one table for the three markers", 10, {two}, {{A, C}}, {1}},
      {"Bluetooth records merge by letter",
       10,
       {bluetooth},
       {{WithBluetooth(Link('N', 'R', L"bt", 0, 5, 0, 100, 2), L"00:11:22:AA:BB:CC", -60, 200),
         WithBluetooth({'P', {}, {}}, L"01:02:03:04:05:06", 5, 50)}},
       {1}},
      {"announced counts", 10, {overAnnounced, underAnnounced}, {{A, C}, {A}}, {1, 1}},
      {"an epoch without links queues nothing", 10, {StreamsModel{}, first, StreamsModel{}}, {{C}}, {1}},
      {"broken entries and bodies", 10, {broken}, {{Link('D', 'R', L"x", 0, 0, 0, 1, 0)}}, {1}},
      {"capacity 1 keeps the newest", 1, {two, first}, {{C}}, {1, 3, 1}},
      {"capacity 0 keeps none", 0, {two, first}, {}, {3, 1, 3, 1}},
  };
  RunCases<corvel::IDataLinkListener, Table>(
      cases, [](unsigned c) { return corvel::IDataLinkListener::CreateInstance(c, 0.0); },
      [](corvel::IDataLinkListener& l, Table& t) { return l.GetNextDataLink(t); });
}

// --- PPP and L-band ---------------------------------------------------------------------------

using PPP = corvel::IPPPAndLBandListener;

TEST(ListenersThroughSession, PPPAndLBandRecords) {
  std::array<std::uint8_t, 25> block{};
  // Counts from 1 to 25, so a block shifted by a byte cannot compare equal.
  for (std::uint8_t i = 0; i < 25; ++i) block[i] = static_cast<std::uint8_t>(i + 1);
  const ServiceModel full{1, 0x00010203, 4, 7, 1000, 3, -5, 14};
  // The last number is the length of the entry. The full layout has 14 bytes: 4 for the status and
  // 2 for each of the five fields behind it. With a length of 4 only the status is sent, and the
  // other fields keep their "not available" values, 0xFFFF or, for the signed one, 0x7FFF.
  const ServiceModel statusOnly{2, 0xA5A5A5A5, 1, 1, 1, 1, 1, 4};
  // Six bytes longer than the layout. They must be skipped, or the entry sent after it would be
  // read from the wrong place.
  const ServiceModel longer{3, 9, 8, 7, 6, 5, 4, 20};
  // The two bytes C3 A9 are UTF-8 for one character, U+00E9, in the expected record.
  const SubscriptionModel sub{2, 0x8000, 86400, "ID-\xC3\xA9", "2.1"};

  StreamsModel all;
  all.lband = block;
  all.services = {full, statusOnly};
  all.subscriptions = {sub};
  StreamsModel services;
  services.services = {longer, full};
  StreamsModel lbandOnly;
  lbandOnly.lband = block;
  StreamsModel broken;
  // The L-band block has 25 bytes, and a body one byte shorter or longer is ignored. The S2 entry
  // ends in a string that announces 3 bytes and has one, so no subscription comes of it.
  broken.raw = {{Id('L', 'B'), Bytes(24, 1)},
                {Id('L', 'B'), Bytes(26, 1)},
                {Id('S', '2'), Bytes{1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 'a', 'b', 3, 'x'}},
                {Id('S', '1'), Bytes{3, 1, 2, 0xAA, 0xBB, 2, 0}}};

  PPP::STATUS a;
  a.lbandValid = true;
  a.lband = block;
  a.services = {{1, 0x00010203, 4, 7, 1000, 3, -5}, {2, 0xA5A5A5A5, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF}};
  a.subscriptions = {{2, 0x8000, 86400, L"ID-\u00E9", L"2.1"}};
  PPP::STATUS s;
  s.services = {{3, 9, 8, 7, 6, 5, 4}, {1, 0x00010203, 4, 7, 1000, 3, -5}};
  PPP::STATUS l;
  l.lbandValid = true;
  l.lband = block;
  PPP::STATUS b;
  // The S1 body announces three entries and holds two. The first sends only AA BB, which replace
  // the low half of 0xFFFFFFFF and give 0xFFFFBBAA; the second sends nothing and keeps all its
  // defaults.
  b.services = {{1, 0xFFFFBBAA, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF},
                {2, 0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF}};

  const std::vector<Case<PPP::STATUS>> cases = {
      {"LB, S1 and S2 in one record", 10, {all}, {a}, {1}},
      {"an S1 entry longer than the layout", 10, {services}, {s}, {1}},
      {"epochs without PPP data queue nothing", 10, {StreamsModel{}, lbandOnly, StreamsModel{}}, {l}, {1}},
      {"wrong lengths and cut entries", 10, {broken}, {b}, {1}},
      {"capacity 1 keeps the newest", 1, {all, lbandOnly}, {l}, {1, 3, 1}},
      {"capacity 0 keeps none", 0, {all, lbandOnly}, {}, {3, 1, 3, 1}},
  };
  RunCases<PPP, PPP::STATUS>(
      cases, [](unsigned c) { return PPP::CreateInstance(c, 0.0); },
      [](PPP& listener, PPP::STATUS& r) { return listener.GetNextStatus(r); });
}

// --- CPU load ---------------------------------------------------------------------------------

using Load = corvel::ICPULoadListener::CPU_LOAD;

TEST(ListenersThroughSession, CPULoadMaps) {
  StreamsModel two;
  // Only the low byte of a load is kept: 300 - 256 = 44.
  two.cpu = {{{"core0", 12}, {"core1", 300}}};
  StreamsModel texts;
  // Reads "a:12, b : 7 ,c,d:1:2,e:x,a:5". Blanks around names and values are dropped, c has no
  // colon and d has two, x gives the value 0, and the second a replaces 12 with 5.
  texts.raw = {{Id('C', 'L'), Bytes{'a', ':', '1', '2', ',', ' ', 'b', ' ', ':', ' ', '7', ' ', ',', 'c',
                                    ',', 'd', ':', '1', ':', '2', ',', 'e', ':', 'x', ',', 'a', ':', '5'}}};
  StreamsModel one;
  one.cpu = {{{"dsp", 1}}};
  const std::vector<Case<Load>> cases = {
      {"one map per message, values by their low byte",
       10,
       {two, one},
       {{{L"core0", 12}, {L"core1", 44}}, {{L"dsp", 1}}},
       {1, 1}},
      {"items without exactly one colon are skipped", 10, {texts}, {{{L"a", 5}, {L"b", 7}, {L"e", 0}}}, {1}},
      {"capacity 1 keeps the newest", 1, {two, one}, {{{L"dsp", 1}}}, {1, 3, 1}},
      {"capacity 0 keeps none", 0, {two, one}, {}, {3, 1, 3, 1}},
  };
  RunCases<corvel::ICPULoadListener, Load>(
      cases, [](unsigned c) { return corvel::ICPULoadListener::CreateInstance(c, 0.0); },
      [](corvel::ICPULoadListener& l, Load& r) { return l.GetNextCPULoad(r); });
}

// --- Bluetooth discovery ----------------------------------------------------------------------

struct Device {
  std::uint64_t address = 0;
  std::uint32_t classOfDevice = 0;
  std::wstring name;
  std::int32_t rssi = 0;
  std::uint32_t quality = 0;
  bool operator==(const Device&) const = default;
};

// Copies the pulled address object into a plain record that can be compared. An object of another
// type fails the test and returns false, which also ends the pull loop.
bool PullDevice(corvel::IBluetoothDeviceDiscoveryListener& l, Device& d) {
  std::shared_ptr<const corvel::IPortAddr> a;
  if (!l.GetNextDevice(a)) return false;
  // Points into the object that a owns, so it is valid only while a lives; the values are copied
  // out before the return.
  const auto* bt = dynamic_cast<const corvel::CBluetoothPortAddr*>(a.get());
  EXPECT_NE(bt, nullptr);
  if (!bt) return false;
  d = {bt->GetAddress(), bt->GetProperty(L"ClassOfDevice").ulVal(),
       bt->GetProperty(L"FriendlyName").bstrVal(), bt->GetProperty(L"RSSI").lVal(),
       bt->GetProperty(L"SignalQuality").ulVal()};
  return true;
}

TEST(ListenersThroughSession, BluetoothDiscoveryDevices) {
  // The first address byte becomes the highest: 00 11 22 33 44 55 is expected as 0x001122334455.
  // The quality 0xB5 is 181.
  const BluetoothDeviceModel d1{1,   3,   {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, 0x5A020C, "Rover \xC3\xA9",
                                -75, 0xB5};
  // An empty name is a valid one, and the device must still be listed.
  const BluetoothDeviceModel d2{2, 3, {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA}, 0x1F00, "", 3, 9};
  const BluetoothDeviceModel d3{3, 3, {1, 2, 3, 4, 5, 6}, 7, "Base", -1, 100};
  StreamsModel inquiry;
  inquiry.devices = {d1, d2, d3};
  StreamsModel broken;
  broken.raw = {{Id('B', 'D'), body::BD(d3)}, {Id('B', 'D'), Bytes(14, 0)}};
  broken.raw[0].second.pop_back();  // one byte short of its name length

  const Device D1{0x001122334455, 0x5A020C, L"Rover \u00E9", -75, 181};
  const Device D2{0xFFEEDDCCBBAA, 0x1F00, L"", 3, 9};
  const Device D3{0x010203040506, 7, L"Base", -1, 100};
  // Event 8 marks the end of the inquiry. It comes once, after the last device, and also when the
  // capacity has let devices go or keeps none.
  const std::vector<Case<Device>> cases = {
      {"an inquiry's devices, the end code last", 10, {inquiry}, {D1, D2, D3}, {1, 1, 1, 8}},
      {"bodies of the wrong length", 10, {broken}, {}, {}},
      {"capacity 1 keeps the newest", 1, {inquiry}, {D3}, {1, 3, 1, 3, 1, 8}},
      {"capacity 0 keeps none", 0, {inquiry}, {}, {3, 1, 3, 1, 3, 1, 8}},
  };
  RunCases<corvel::IBluetoothDeviceDiscoveryListener, Device>(
      cases, [](unsigned c) { return corvel::IBluetoothDeviceDiscoveryListener::CreateInstance(c); },
      PullDevice);
}

// --- inertial unit ----------------------------------------------------------------------------

struct Sample {
  float heading = 0, tilt1 = 0, tilt2 = 0;
  std::int16_t word = 0;
  std::uint8_t byte = 0;
  bool operator==(const Sample&) const = default;
};

// The model lists its values in another order than the record: its first number is expected in
// byte, its third float goes into the heading, and its last number into word.
TEST(ListenersThroughSession, InertialSamples) {
  StreamsModel first;
  first.imu = ImuModel{7, 0.1f, -0.2f, 0.5f, -300};
  StreamsModel second;
  second.imu = ImuModel{1, 0, 0, 4.0f, 12};
  StreamsModel broken;
  // Bodies of 26 and 28 bytes, one on either side of 27, must give no sample and no event.
  broken.raw = {{Id('L', 'C'), Bytes(26, 0)}, {Id('L', 'C'), Bytes(28, 0)}};

  // The heading is pi minus the sent angle and both tilts change sign. The subtraction is done in
  // double and rounded to float once, because the records are compared for exact equality.
  const Sample s1{static_cast<float>(std::numbers::pi - double{0.5f}), -0.1f, 0.2f, -300, 7};
  // pi - 4 is about -0.858, and it stays negative instead of being turned into a full circle.
  const Sample s2{static_cast<float>(std::numbers::pi - 4.0), 0, 0, 12, 1};
  EXPECT_LT(s2.heading, 0.0f) << "not reduced to a range";
  const std::vector<Case<Sample>> cases = {
      {"samples in order", 10, {first, second}, {s1, s2}, {1, 1}},
      {"bodies of the wrong length", 10, {broken}, {}, {}},
      {"capacity 1 keeps the newest", 1, {first, second}, {s2}, {1, 3, 1}},
      {"capacity 0 keeps none", 0, {first, second}, {}, {3, 1, 3, 1}},
  };
  RunCases<corvel::IHIMUListener, Sample>(
      cases, [](unsigned c) { return corvel::IHIMUListener::CreateInstance(c); },
      [](corvel::IHIMUListener& l, Sample& s) {
        return l.GetNextHIMU(s.heading, s.tilt1, s.tilt2, s.word, s.byte);
      });
}

}  // namespace
