// The mate's port and message commands against a recording session: port listings from the
// parameter cache, message lists, and the property sets of a receiver port.
#include <gtest/gtest.h>

#include "fakes.h"
#include "pellard/winconst.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace {

using corvel::CZqvReceiverMate;
using corvel::ISession;
using ferrox::test::Answer;
using ferrox::test::FakeReceiver;
using ferrox::test::kDefaultTimeout;
using ferrox::test::Reply;
namespace zqv = corvel::zqv;

// gtest builds a new fixture for each test, so the cache, the script and the list of sent commands
// start empty every time.
class PortCommands : public ::testing::Test {
 protected:
  std::shared_ptr<FakeReceiver> receiver = std::make_shared<FakeReceiver>();
  // Members are built in the order they are declared, and the mate takes the receiver, so it has
  // to stay below it.
  CZqvReceiverMate mate{receiver};
};

TEST_F(PortCommands, GetPortsListsOneFamilyInValueOrder) {
  // Names in the receiver's order, one not a port of the table, one twice across the sources.
  receiver->cache.children[L"/par/dev/ser"] = {L"d", L"a", L"x", L"b"};
  receiver->cache.children[L"/dev/ser"] = {L"c"};
  receiver->cache.children[L"/par/out/dev/ser"] = {L"b", L"c"};
  std::vector<zqv::EDev> ports;
  // With the default switches the names come from /par/dev/ser alone: d, a, x, b become A, B, D.
  // The x is dropped, and the c under /dev/ser does not show up because that source was not asked
  // for.
  mate.GetPorts(L"dev/ser", ports);
  EXPECT_EQ(ports, (std::vector<zqv::EDev>{zqv::DEV_SER_A, zqv::DEV_SER_B, zqv::DEV_SER_D}));
  EXPECT_EQ(receiver->session->Texts(), (std::vector<std::wstring>{L"list,/par/dev"}));
  const auto sent = receiver->session->Sent();
  EXPECT_EQ(sent[0].cacheMode, 2);
  EXPECT_EQ(sent[0].flags, 1u);

  receiver->session->Clear();
  std::set<zqv::EDev> set;
  // These switches read the other two sources and leave /par/dev out: c from /dev/ser, b and c
  // from /par/out/dev/ser. The c found twice is held once, and a and d are gone.
  mate.GetPorts(L"dev/ser", set, true, false, true);
  EXPECT_EQ(set, (std::set<zqv::EDev>{zqv::DEV_SER_B, zqv::DEV_SER_C}));
  EXPECT_EQ(receiver->session->Texts(),
            (std::vector<std::wstring>{L"list,/dev", L"list,/cur", L"list,/par/out"}));

  // The set still holds B and C from the call above, so finding it empty also proves that GetPorts
  // clears its output first.
  mate.GetPorts(L"dev/usb", set);
  EXPECT_TRUE(set.empty()) << "a family the cache lacks has no ports";
}

TEST_F(PortCommands, GetAllPortsGoesFamilyByFamily) {
  receiver->cache.children[L"/par/dev/tcp"] = {L"b", L"a"};
  receiver->cache.children[L"/par/dev/ser"] = {L"b"};
  receiver->cache.children[L"/par/cur/file"] = {L"a"};
  receiver->cache.children[L"/par/dev/usb"] = {L"a"};
  // The entry put in beforehand must be gone afterwards: the list is replaced, not added to.
  std::vector<zqv::EDev> ports = {zqv::DEV_BLE_A};
  mate.GetAllPorts(ports);
  // Serial, USB, TCP, then the current file, whatever order the cache was filled in. Inside a
  // family the ports are sorted, so tcp's b and a come out as 300 and 301.
  EXPECT_EQ(ports, (std::vector<zqv::EDev>{zqv::DEV_SER_B, zqv::DEV_USB_A, zqv::EDev(300), zqv::EDev(301),
                                           zqv::CUR_FILE_A}));
}

TEST_F(PortCommands, MessageCommands) {
  // The script answers this one command text with a list and everything else with an empty reply,
  // so a command worded differently would yield no messages below.
  receiver->session->SetScript([](const ISession::COMMAND& c) {
    if (c.text == L"print,out/dev/ser/c:on") {
      // The list mixes tight and spaced equal signs on purpose. An entry with no value and one
      // with two equal signs are skipped without an error, which leaves two messages out of four.
      return Reply(L"out={wyn/RT={1.00,0.00,0,0x0}, wyn/SI = {0.20,0.10,3,0x10},junk,x=y=z}");
    }
    return Reply(L"");
  });
  std::vector<zqv::MSG> messages = {zqv::MSG(L"old", {})};
  mate.GetPortMessages(zqv::DEV_SER_C, messages);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], zqv::MSG(L"wyn/RT", zqv::MSG_SCHEDULE(1.0f, 0.0f, 0, 0)));
  EXPECT_EQ(messages[1], zqv::MSG(L"wyn/SI", zqv::MSG_SCHEDULE(0.2f, 0.1f, 3, 0x10)));

  receiver->session->Clear();
  // The two messages just read are written back, so the texts below also check that a parsed
  // schedule is formatted again without loss: one dm, then one em for each message.
  mate.SetPortMessages(zqv::CUR_TERM, messages);
  mate.DisableMessages(zqv::DEV_SER_B);
  mate.EnableMessage(zqv::DEV_SER_B, L"wyn/ET");
  zqv::MSG_SCHEDULE_OPT period;
  // With just the period set, the schedule is cut after it and goes out as {0.50}; the call
  // without a schedule sends the bare message name.
  period.period = 0.5f;
  mate.EnableMessage(zqv::DEV_SER_B, L"wyn/PG", period);
  const auto sent = receiver->session->Sent();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].text, L"dm,/cur/term");
  EXPECT_EQ(sent[0].timeout, kDefaultTimeout);
  EXPECT_EQ(sent[1].text, L"em,/cur/term,wyn/RT:{1.00,0.00,0,0x0}");
  EXPECT_EQ(sent[2].text, L"em,/cur/term,wyn/SI:{0.20,0.10,3,0x10}");
  EXPECT_EQ(sent[3].text, L"dm,/dev/ser/b");
  // DisableMessages called directly waits 20000, while the dm that SetPortMessages sends first has
  // the default time-out.
  EXPECT_EQ(sent[3].timeout, 20000u);
  EXPECT_EQ(sent[4].text, L"em,/dev/ser/b,wyn/ET");
  EXPECT_EQ(sent[5].text, L"em,/dev/ser/b,wyn/PG:{0.50}");
  for (const auto& c : sent) {
    EXPECT_EQ(c.cacheMode, 0);
    EXPECT_EQ(c.flags, 1u);
  }

  // Here the entry does have a schedule, but its second field is not a number. Unlike the junk
  // entries above, that is an error and not something to skip.
  receiver->session->SetScript([](const ISession::COMMAND&) { return Reply(L"{wyn/RT={1.00,x}}"); });
  try {
    mate.GetPortMessages(zqv::CUR_TERM, messages);
    FAIL() << "a malformed schedule was taken";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
  }
}

TEST_F(PortCommands, PortPropertiesRoundTripIntoOneCommandLine) {
  pellard::DCB dcb{};
  dcb.DCBlength = pellard::DCB_LENGTH;
  dcb.BaudRate = 57600;
  dcb.ByteSize = 7;
  dcb.Parity = pellard::ODDPARITY;
  dcb.StopBits = pellard::TWOSTOPBITS;
  dcb.fOutxCtsFlow = 1;
  // The last argument is the highest rate the set will offer, not the current one, which comes
  // from the DCB.
  const auto set = mate.GetPortProperties(zqv::DEV_SER_C, dcb, 115200);
  // Six properties: the port itself and the five that turn up in the command line below.
  ASSERT_EQ(set->GetCount(), 6u);
  pellard::Variant v;
  ASSERT_TRUE(set->GetValueById(L"port", &v));
  EXPECT_EQ(v.bstrVal(), L"dev/ser/c");
  EXPECT_EQ(set->GetItemById(L"port")->GetAccess(), corvel::CProperty::ACCESS_READ_ONLY);
  const corvel::IOptionSet* rates = set->GetItemById(L"rate")->GetOptions();
  ASSERT_EQ(rates->GetCount(), 10u) << "300 up to the highest rate";
  EXPECT_EQ(rates->GetAt(9)->GetValue().ulVal(), 115200u);
  // 230400 is above the limit of 115200 given when the set was made, so it is refused and the rate
  // stays 57600, as the command text shows.
  EXPECT_FALSE(set->SetValueById(L"rate", pellard::Variant(static_cast<std::uint32_t>(230400))));

  // No port is named in the call, so the target is taken from the set's own port property, here
  // dev/ser/c. That is why the property is read-only.
  mate.ApplyPortProperties(zqv::DEV_NULL, set);
  const auto sent = receiver->session->Sent();
  ASSERT_EQ(sent.size(), 1u);
  // All five settings travel in one command, joined by semicolons. The DCB's constants are
  // translated on the way: odd parity to O, two stop bits to 2, the CTS flag to rtscts on.
  EXPECT_EQ(sent[0].text,
            L"set,dev/ser/c/rate,57600;set,dev/ser/c/rtscts,on;set,dev/ser/c/bits,7;set,dev/ser/c/parity,O;"
            L"set,dev/ser/c/stops,2");
  EXPECT_EQ(sent[0].flags, 1u);

  const auto modem = mate.GetPortProperties(zqv::DEV_MODEM_A, dcb, 921600, 1);
  EXPECT_EQ(modem->GetCount(), 1u) << "only a serial port has a frame";
  auto empty = std::make_shared<corvel::CPropertySet>();
  // With neither a port in the call nor one in the set there is no target, so the call throws; a
  // port name outside the table, tried next, ends the same way.
  EXPECT_THROW(mate.ApplyPortProperties(zqv::DEV_NULL, empty), pellard::CWinException);
  empty->Add(
      std::make_shared<corvel::CProperty>(L"port", 0, pellard::VT_BSTR, 0, 0, pellard::Variant(L"dev/none")));
  EXPECT_THROW(mate.ApplyPortProperties(zqv::DEV_NULL, empty), pellard::CWinException);
  // The count is still the 1 from the successful call: both refusals came before anything was
  // sent.
  EXPECT_EQ(receiver->session->Sent().size(), 1u);
}

}  // namespace
