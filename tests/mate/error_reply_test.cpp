// Receiver error replies, braced ("{2,,wrong 1st parameter}") or bare ("wrong 1st parameter"):
// the one reading of both forms, and the mate's judgements of them through the wire of the
// simulated receiver.
#include <gtest/gtest.h>

#include <string>

#include "rcvlib/zqv/errorreply.h"
#include "sim_rig.h"
#include "simulator/lib/faults.h"

namespace {

using corvel::zqv::ParseErrorReply;
using ferrox::test::PtyRig;

std::string U(const std::wstring& s) {
  return pellard::ustring(s).toUtf8();
}

TEST(ErrorReply, BothFormsGiveClassAndText) {
  struct Case {
    const wchar_t* reply;
    int errorClass;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"{2,,wrong 1st parameter}", 2, L"wrong 1st parameter"},
      {L"wrong 1st parameter", 0, L"wrong 1st parameter"},
      {L" \t{1,,wrong command}\r\n", 1, L"wrong command"},
      {L"  value missed  ", 0, L"value missed"},
      {L"{2,17,value out of range}", 2, L"value out of range"},
      {L"{3,,no room, try later}", 3, L"no room, try later"},  // the text keeps its commas
      {L"{2,,\"quoted \\\"text\\\"\"}", 2, L"quoted \"text\""},
      {L"{2,, spaced }", 2, L"spaced"},
      {L"{2,,}", 2, L""},
      // Not the braced shape: the whole reply is the text.
      {L"{busy}", 0, L"{busy}"},
      {L"{x,,y}", 0, L"{x,,y}"},
      {L"{2,a,y}", 0, L"{2,a,y}"},
      {L"{2,,y", 0, L"{2,,y"},
      {L"", 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.reply));
    const corvel::zqv::ERROR_REPLY e = ParseErrorReply(c.reply);
    EXPECT_EQ(e.errorClass, c.errorClass);
    EXPECT_EQ(e.text, c.text);
  }
}

TEST(ErrorReply, TextsCompareWholeOrAsAPartIgnoringCase) {
  using corvel::zqv::ErrorTextContains;
  using corvel::zqv::IsErrorText;
  EXPECT_TRUE(IsErrorText(L"{2,,Value Missed}", L"value missed"));
  EXPECT_TRUE(IsErrorText(L"VALUE MISSED", L"value missed"));
  EXPECT_FALSE(IsErrorText(L"{2,,value missed twice}", L"value missed"));
  EXPECT_FALSE(IsErrorText(L"{2,,wrong 1st parameter}", L"value missed"));
  EXPECT_TRUE(ErrorTextContains(L"{1,,Wrong Command}", L"wrong command"));
  EXPECT_TRUE(ErrorTextContains(L"unknown: wrong command here", L"wrong command"));
  EXPECT_FALSE(ErrorTextContains(L"{2,,wrong 1st parameter}", L"wrong command"));
}

// An error the simulated receiver sends exactly as given, for the next command of the word.
void Refuse(PtyRig& rig, const wchar_t* word, const wchar_t* path, const wchar_t* text) {
  ferrox::sim::Fault fault;
  fault.kind = ferrox::sim::Fault::Kind::Error;
  fault.word = word;
  fault.path = path;
  fault.errorText = text;
  fault.count = 1;
  rig.sim.AddFault(fault);
}

TEST(ErrorReplyOnTheWire, ParameterPresenceReadsBothForms) {
  struct Case {
    const wchar_t* error;  // nullptr: the receiver answers
    bool present;
  };
  // An error reply stays out of the parameter cache, so each case asks the receiver; the answer
  // comes last, as it is cached.
  const Case cases[] = {
      {L"{2,,value missed}", true},         {L"value missed", true},         {L"Value Missed", true},
      {L"{2,,wrong 1st parameter}", false}, {L"wrong 1st parameter", false}, {nullptr, true},
  };
  PtyRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error ? U(c.error) : "answered");
    if (c.error) Refuse(rig, L"list", L"/par/pos", c.error);
    rig.Take();
    EXPECT_EQ(rig.mate->IsParameterPresent(L"pos"), c.present);
    EXPECT_EQ(rig.Take(), (std::vector<std::wstring>{L"list,/par/pos"}));
  }
}

TEST(ErrorReplyOnTheWire, AMissingFileReadsBothFormsAndOtherErrorsComeThroughAsSent) {
  struct Case {
    const wchar_t* error;
    bool missing;  // -1 with missingAsMinusOne, else the error comes out
  };
  const Case cases[] = {
      {L"{2,,wrong 1st parameter}", true},
      {L"wrong 1st parameter", true},
      {L"{2,,value out of range}", false},
      {L"value out of range", false},
  };
  PtyRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.error));
    Refuse(rig, L"print", L"/", c.error);
    pellard::SYSTEMTIME time{};
    if (c.missing) {
      EXPECT_EQ(rig.mate->GetFileInfo(L"a0101.zqv", time, true), -1);
      continue;
    }
    try {
      rig.mate->GetFileInfo(L"a0101.zqv", time, true);
      ADD_FAILURE() << "the error was taken for a missing file";
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(e.GetReply(), c.error) << "the receiver's reply, as it came";
      EXPECT_EQ(ParseErrorReply(e.GetReply()).text, L"value out of range");
    }
  }
}

}  // namespace
