// The mate's drive and serial-settings members against a recording session: the drive letters
// with and without an extension board, the mount command texts, a receiver port's settings read
// into a property set, and the handheld's DCB settings written to a receiver port as one line.
#include <gtest/gtest.h>

#include "fakes.h"
#include "pellard/variant.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace {

using corvel::CZqvReceiverMate;
using corvel::ISession;
using ferrox::test::ErrorReply;
using ferrox::test::FakeReceiver;
using ferrox::test::Reply;
namespace zqv = corvel::zqv;

// Scripts decide what the fake session answers, and its recording shows what the mate sent for
// each call. Most checks therefore come in pairs: the value handed back, and the exact command
// text behind it. gtest builds the fixture anew for each test, so nothing carries over between
// tests, but within one test the recording grows until Clear empties it.
class DrivesAndSerial : public ::testing::Test {
 protected:
  std::shared_ptr<FakeReceiver> receiver = std::make_shared<FakeReceiver>();
  // Members are initialised in declaration order, so receiver has to stand above the mate that
  // takes it.
  CZqvReceiverMate mate{receiver};
};

TEST_F(DrivesAndSerial, DriveLettersAreTheOneLetterChildrenUnlessAnExtensionBoardHasOnlyA) {
  // The letters come from these cached children, as the list command itself is answered with an
  // empty text. Of the four, usb is dropped for its length and the rest come back as the ordered
  // set a, b, c.
  receiver->cache.children[L"/par/dev/blk"] = {L"c", L"a", L"usb", L"b"};
  receiver->session->SetScript([](const ISession::COMMAND& c) {
    if (c.text == L"print,/ext/rcv/ver/hw") return ErrorReply(L"{2,,wrong 1st parameter}");
    return Reply(L"");
  });
  EXPECT_EQ(mate.GetDriveLetters(), (std::set<wchar_t>{L'a', L'b', L'c'}));
  const auto sent = receiver->session->Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].text, L"list,/par/dev/blk");
  EXPECT_EQ(sent[1].cacheMode, 2);

  // The cached children are still in place here. Only the answered hardware probe can narrow the
  // result to a, and it also spares the list command.
  receiver->session->Clear();
  receiver->session->SetScript([](const ISession::COMMAND&) { return Reply(L"\"2.0\""); });
  EXPECT_EQ(mate.GetDriveLetters(), (std::set<wchar_t>{L'a'}));
  EXPECT_EQ(receiver->session->Texts(), (std::vector<std::wstring>{L"print,/ext/rcv/ver/hw"}));
}

TEST_F(DrivesAndSerial, MountStatesAreWrittenWithTheirCommandTexts) {
  // A state outside 0 to 2 is not refused: 7 and -1 are written as off, just like 0.
  for (int state : {0, 1, 2, 7, -1}) mate.SetDriveMount(L'b', state);
  EXPECT_EQ(receiver->session->Texts(),
            (std::vector<std::wstring>{L"set,dev/blk/b/mount,off", L"set,dev/blk/b/mount,on",
                                       L"set,dev/blk/b/mount,export", L"set,dev/blk/b/mount,off",
                                       L"set,dev/blk/b/mount,off"}));
}

TEST_F(DrivesAndSerial, SerialPropertySetHoldsThePortsFrameWithDefaultsForWhatIsMissing) {
  // The expected numbers follow the Windows DCB coding and not the receiver's words: parity=E
  // reads as 2 and parity=N as 0, while stops=2 reads as 2 and stops=1 as 0.
  struct Case {
    const wchar_t* reply;
    std::uint32_t rate;
    std::uint8_t bits, parity, stops;
    bool rtscts;
  };
  // The second row carries none of the settings, so it pins every default at once: 115200, 8 bits,
  // no parity, one stop bit, no flow control.
  const Case cases[] = {
      {L"{rate=57600,rtscts=on,bits=7,parity=E,stops=2,imode=cmd}", 57600, 7, 2, 2, true},
      {L"{imode=cmd}", 115200, 8, 0, 0, false},
      {L"{rate=9600,rtscts=off,bits=8,parity=N,stops=1}", 9600, 8, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.reply).toUtf8());
    receiver->session->Clear();
    // The script holds c by reference, which is enough because the next pass, or the error script
    // after the loop, replaces it before another command is sent.
    receiver->session->SetScript([&](const ISession::COMMAND&) { return Reply(c.reply); });
    std::shared_ptr<corvel::IPropertySet> set;
    mate.GetSerialPropertySet(zqv::DEV_SER_B, set);
    const auto sent = receiver->session->Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, L"print,dev/ser/b:on");
    EXPECT_EQ(sent[0].cacheMode, 0);
    EXPECT_EQ(sent[0].flags, 1u);
    ASSERT_TRUE(set);
    pellard::Variant v;
    ASSERT_TRUE(set->GetValueById(L"port", &v));
    // No reply above names a port, so this value can only come from the port argument.
    EXPECT_EQ(v.bstrVal(), L"dev/ser/b");
    ASSERT_TRUE(set->GetValueById(L"rate", &v));
    EXPECT_EQ(v.ulVal(), c.rate);
    ASSERT_TRUE(set->GetValueById(L"bits", &v));
    EXPECT_EQ(v.bVal(), c.bits);
    ASSERT_TRUE(set->GetValueById(L"parity", &v));
    EXPECT_EQ(v.bVal(), c.parity);
    ASSERT_TRUE(set->GetValueById(L"stops", &v));
    EXPECT_EQ(v.bVal(), c.stops);
    ASSERT_TRUE(set->GetValueById(L"rtscts", &v));
    // Tested against zero and not against 1, since COM stores a true variant as -1.
    EXPECT_EQ(v.boolVal() != 0, c.rtscts);
    const corvel::IOptionSet* rates = set->GetItemById(L"rate")->GetOptions();
    // This has to be an ASSERT: index 13 is the last entry only when there are 14.
    ASSERT_EQ(rates->GetCount(), 14u) << "300 up to 921600";
    EXPECT_EQ(rates->GetAt(13)->GetValue().ulVal(), 921600u);
  }
  // Defaults fill in for missing items only. An error reply must come out as an exception and not
  // as a set full of defaults.
  receiver->session->SetScript([](const ISession::COMMAND&) { return ErrorReply(L"{2,,wrong 1st parameter}"); });
  std::shared_ptr<corvel::IPropertySet> set;
  EXPECT_THROW(mate.GetSerialPropertySet(zqv::DEV_SER_B, set), pellard::CCommException);
}

TEST_F(DrivesAndSerial, DcbSettingsGoToTheCurrentPortAsOneJoinedLine) {
  auto set = std::make_shared<corvel::CPropertySet>();
  auto add = [&](const wchar_t* id, pellard::VARTYPE vt, pellard::Variant value) {
    set->Add(std::make_shared<corvel::CProperty>(id, 0, vt, 0, 0, value));
  };
  add(L"BaudRate", pellard::VT_INT, pellard::Variant::Int(230400));
  add(L"fOutxCtsFlow", pellard::VT_BOOL, pellard::Variant(true));
  // This field and fOutxCtsFlow both concern hardware flow control, and together they yield the
  // single item rtscts,on.
  add(L"fRtsControl", pellard::VT_INT, pellard::Variant::Int(2));
  add(L"ByteSize", pellard::VT_INT, pellard::Variant::Int(8));
  add(L"Parity", pellard::VT_INT, pellard::Variant::Int(0));
  // The reverse of the coding read above: StopBits 0 goes out as stops,1 and Parity 0 as parity,N.
  add(L"StopBits", pellard::VT_INT, pellard::Variant::Int(0));
  mate.ApplySerialSettings(zqv::CUR_TERM, set);
  EXPECT_EQ(receiver->session->Texts(),
            (std::vector<std::wstring>{L"set,cur/term/rate,230400;set,cur/term/rtscts,on;set,cur/term/bits,8;"
                                       L"set,cur/term/parity,N;set,cur/term/stops,1"}));

  receiver->session->Clear();
  auto rateOnly = std::make_shared<corvel::CPropertySet>();
  rateOnly->Add(std::make_shared<corvel::CProperty>(L"BaudRate", 0, pellard::VT_INT, 0, 0,
                                                    pellard::Variant::Int(9600)));
  // Writing fills in no defaults: a set with just a rate changes the rate and leaves the port's
  // other settings alone.
  mate.ApplySerialSettings(zqv::DEV_SER_A, rateOnly);
  EXPECT_EQ(receiver->session->Texts(), (std::vector<std::wstring>{L"set,dev/ser/a/rate,9600"}));
  EXPECT_THROW(mate.ApplySerialSettings(zqv::DEV_SER_A, nullptr), pellard::CWinException);
}

}  // namespace
