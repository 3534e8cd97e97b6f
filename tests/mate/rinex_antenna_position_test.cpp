// The RINEX header's antenna position as the mate reads and writes it: three numbers in braces,
// any other field count the zero position (never a refusal), written with four decimals whatever
// the locale.
#include <gtest/gtest.h>

#include <string>

#include "fakes.h"
#include "rcvlib/mate/mate.h"
#include "support/locale_guard.h"

namespace {

using corvel::CZqvReceiverMate;
using corvel::zqv::POS_XYZ;
using ferrox::test::FakeReceiver;
using ferrox::test::Reply;

TEST(RinexAntennaPosition, ThreeFieldsReadAnyOtherCountIsZero) {
  struct Case {
    const wchar_t* reply;
    POS_XYZ position;
  };
  const Case cases[] = {
      {L"{4075580.1234,931853.5,-4801568.25}", {4075580.1234, 931853.5, -4801568.25}},
      {L"{ 1 , 2 , 3 }", {1, 2, 3}},
      {L"{W84,1,2,3}", {}},
      {L"{1,2}", {}},
      {L"{}", {}},
      {L"", {}},
  };
  auto receiver = std::make_shared<FakeReceiver>();
  CZqvReceiverMate mate(receiver);
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.reply).toUtf8());
    receiver->session->SetScript([&](const corvel::ISession::COMMAND&) { return Reply(c.reply); });
    EXPECT_EQ(mate.GetRinexAntennaPosition(), c.position);
  }
}

TEST(RinexAntennaPosition, WrittenWithFourDecimalsInAnyLocale) {
  ferrox::test::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  auto receiver = std::make_shared<FakeReceiver>();
  CZqvReceiverMate mate(receiver);
  receiver->session->SetScript({});
  mate.SetRinexAntennaPosition({4075580.5, -1.23456, 0});
  const auto texts = receiver->session->Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], L"set,rinex/antpos,{4075580.5000,-1.2346,0.0000}");
}

}  // namespace
