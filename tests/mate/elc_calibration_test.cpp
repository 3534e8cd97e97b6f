// The level and compass sensor's calibration dates and need flags as the mate takes them apart:
// both date forms, replies that must not become a date, and need lists of every length.
#include <gtest/gtest.h>

#include <string>

#include "fakes.h"
#include "rcvlib/mate/mate.h"

namespace {

using corvel::CZqvReceiverMate;
using ferrox::test::FakeReceiver;
using ferrox::test::Reply;

// One scripted reply answers whatever the mate asks, and the tests look at what the mate makes of
// it. The two kinds of reply fail differently: a date that cannot be read raises an error, whereas
// a need list that is too short quietly yields three false flags.
class ElcCalibrationReplies : public ::testing::Test {
 protected:
  // The text is captured by value because the script outlives this call. It stays in force until
  // the next Answer.
  void Answer(const std::wstring& text) {
    receiver->session->SetScript([text](const corvel::ISession::COMMAND&) { return Reply(text); });
  }
  std::shared_ptr<FakeReceiver> receiver = std::make_shared<FakeReceiver>();
  CZqvReceiverMate mate{receiver};
};

TEST_F(ElcCalibrationReplies, DatesInEitherFormReadTheSame) {
  using Getter = pellard::SYSTEMTIME (CZqvReceiverMate::*)();
  // A pointer to member lets the same checks run over the three getters, which differ only in the
  // command they send.
  const struct {
    Getter get;
    const wchar_t* command;
  } kinds[] = {{&CZqvReceiverMate::GetLevelCalibrationDate, L"print,ins/elc/calib/date/level"},
               {&CZqvReceiverMate::GetCompassCalibrationDate, L"print,ins/elc/calib/date/compass"},
               {&CZqvReceiverMate::GetCompassACalibrationDate, L"print,ins/elc/calib/date/compassA"}};
  for (const auto& kind : kinds) {
    // The letter form carries no leading zeros, the dashed form does, and blanks around a date are
    // ignored.
    for (const wchar_t* reply : {L"2026Y3M4D5h6m7s", L"2026-03-04 05:06:07", L" 2026-03-04 05:06:07 "}) {
      SCOPED_TRACE(pellard::ustring(reply).toUtf8());
      Answer(reply);
      // The recording is emptied on each pass, as exactly one command is expected per call.
      receiver->session->Clear();
      const pellard::SYSTEMTIME t = (mate.*kind.get)();
      EXPECT_EQ(t.wYear, 2026);
      EXPECT_EQ(t.wMonth, 3);
      EXPECT_EQ(t.wDay, 4);
      EXPECT_EQ(t.wHour, 5);
      EXPECT_EQ(t.wMinute, 6);
      EXPECT_EQ(t.wSecond, 7);
      ASSERT_EQ(receiver->session->Sent().size(), 1u);
      EXPECT_EQ(receiver->session->Sent()[0].text, kind.command);
      EXPECT_EQ(receiver->session->Sent()[0].cacheMode, 0) << "asked afresh after every calibration";
    }
  }
}

TEST_F(ElcCalibrationReplies, ADateThatDoesNotParseIsRefusedNotGuessed) {
  // Each reply breaks one rule: no text, no date, a missing time, month 13, hour 24, something
  // after the end in either form, and a well-shaped date made of zeros.
  for (const wchar_t* reply : {L"", L"never", L"2026Y3M4D", L"2026-13-04 05:06:07", L"2026-03-04 24:00:00",
                               L"2026Y3M4D5h6m7sX", L"2026-03-04 05:06:07 UTC", L"0Y0M0D0h0m0s"}) {
    SCOPED_TRACE(pellard::ustring(reply).toUtf8());
    Answer(reply);
    try {
      mate.GetLevelCalibrationDate();
      // ADD_FAILURE does not leave the test, so the remaining replies are still tried.
      ADD_FAILURE() << "taken";
    } catch (const pellard::CWinException& e) {
      // Windows knows 13 as ERROR_INVALID_DATA.
      EXPECT_EQ(e.GetErrorCode(), 13u);
    }
  }
}

TEST_F(ElcCalibrationReplies, NeedFlagsComeFromThreeItemsOrNone) {
  // A flag is set by a lone lower-case y and by nothing else, so {Y,yes,y,y} gives false, false,
  // true and its fourth item is ignored. With {y,y} there are too few items, and even the two that
  // say y do not count. The braces may be absent.
  const struct {
    const wchar_t* reply;
    bool level, compass, compassA;
  } cases[] = {
      {L"{y,n,y}", true, false, true},   {L"{n,y,n}", false, true, false}, {L"{ y , y , y }", true, true, true},
      {L"{y,y}", false, false, false},   {L"{}", false, false, false},     {L"y,n,y", true, false, true},
      {L"{Y,yes,y,y}", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.reply).toUtf8());
    Answer(c.reply);
    const auto need = mate.GetElcCalibrationNeeded();
    EXPECT_EQ(need.level, c.level);
    EXPECT_EQ(need.compass, c.compass);
    EXPECT_EQ(need.compassA, c.compassA);
  }
}

}  // namespace
