/*
 * Checks the text helpers for receiver commands and replies. For reading, lists are split,
 * brackets stripped and quoted values restored. For writing, values are escaped and composed so
 * that each stays inside one command, and the tests read them back to prove that nothing was lost.
 * The rest covers paths, on and off words, durations and time intervals. Quotes and braces rule
 * most of it: a separator inside them is plain text.
 */
#include "rcvlib/zqv/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pellard/exception.h"

namespace {

using pellard::ustring;
using namespace corvel::zqv;

struct SplitCase {
  const wchar_t* text;
  wchar_t separator;
  // Decides only about an empty item after the last separator: "a,b," gives two items or three.
  // Empty items elsewhere are kept either way, and an empty text gives none.
  bool keepTrailingEmpty;
  bool ok;
  std::vector<std::wstring> items;
};

TEST(SplitList, Cases) {
  // A text fails if a quote or brace stays open or a brace closes before it opens, as in "}{",
  // where the counts are equal. A quote or brace is refused as the separator too.
  const SplitCase cases[] = {
      {L"", L',', false, true, {}},
      {L"", L',', true, true, {}},
      {L"a,b,c", L',', false, true, {L"a", L"b", L"c"}},
      {L" a , b ", L',', false, true, {L"a", L"b"}},
      {L"a,,b", L',', false, true, {L"a", L"", L"b"}},
      {L",a", L',', false, true, {L"", L"a"}},
      {L"a,b,", L',', false, true, {L"a", L"b"}},
      {L"a,b,", L',', true, true, {L"a", L"b", L""}},
      {L" ", L',', false, true, {}},
      {L"{a,b},c", L',', false, true, {L"{a,b}", L"c"}},
      {L"x={a,{b,c}},y={}", L',', false, true, {L"x={a,{b,c}}", L"y={}"}},
      {L"\"a,b\",c", L',', false, true, {L"\"a,b\"", L"c"}},
      {L"\"a\\\",b\",c", L',', false, true, {L"\"a\\\",b\"", L"c"}},  // escaped quote inside quotes
      {L"\"a\\\\\",c", L',', false, true, {L"\"a\\\\\"", L"c"}},      // escaped backslash, then the close
      {L"\"{\",b", L',', false, true, {L"\"{\"", L"b"}},              // braces inside quotes do not count
      {L"a\\,b", L',', false, true, {L"a\\", L"b"}},                  // outside quotes a backslash is plain
      {L"rate=115200", L'=', false, true, {L"rate", L"115200"}},
      {L"{a=1}=2", L'=', false, true, {L"{a=1}", L"2"}},
      {L"name=", L'=', false, true, {L"name"}},
      {L"name=", L'=', true, true, {L"name", L""}},
      {L"{a,b", L',', false, false, {}},
      {L"a},{b", L',', false, false, {}},
      {L"}{", L',', false, false, {}},
      {L"\"abc", L',', false, false, {}},
      {L"\"abc\\", L',', false, false, {}},
      {L"\"abc\\\"", L',', false, false, {}},
      {L"a\"b", L'"', false, false, {}},
      {L"a{b", L'{', false, false, {}},
      {L"a}b", L'}', false, false, {}},
  };
  for (const SplitCase& c : cases) {
    // The old entry shows that the output is cleared first, so after a failure the list is empty.
    std::vector<ustring> out{L"stale"};
    EXPECT_EQ(SplitList(c.text, out, c.separator, c.keepTrailingEmpty), c.ok) << c.text;
    EXPECT_EQ(std::vector<std::wstring>(out.begin(), out.end()), c.items) << c.text;
  }
}

struct StripCase {
  const wchar_t* text;
  wchar_t open, close;
  // Two separate answers: a text without brackets is valid but not stripped, while an unmatched
  // bracket makes it invalid.
  bool valid, stripped;
  const wchar_t* result;
  const wchar_t* prefix;
};

TEST(StripBrackets, Cases) {
  // A closing bracket counts only at the end of the text, so "a}b" is plain. In "a{b" the prefix
  // has already been split off when the missing end is found, so a failed call changes the text as
  // well.
  const StripCase cases[] = {
      {L"{a,b}", L'{', L'}', true, true, L"a,b", L""},
      {L"  {a}  ", L'{', L'}', true, true, L"a", L""},
      {L"{{a},{b}}", L'{', L'}', true, true, L"{a},{b}", L""},
      {L"{}", L'{', L'}', true, true, L"", L""},
      {L"out/dev/ser/a={x,y}", L'{', L'}', true, true, L"x,y", L"out/dev/ser/a="},
      {L"x  { y } ", L'{', L'}', true, true, L" y ", L"x  "},
      {L"[1,2]", L'[', L']', true, true, L"1,2", L""},
      {L"", L'{', L'}', true, false, L"", L""},
      {L"   ", L'{', L'}', true, false, L"", L""},
      {L"abc", L'{', L'}', true, false, L"abc", L""},
      {L"a}b", L'{', L'}', true, false, L"a}b", L""},
      {L"{abc", L'{', L'}', false, false, L"{abc", L""},
      {L"abc}", L'{', L'}', false, false, L"abc}", L""},
      {L"a{b", L'{', L'}', false, false, L"{b", L"a"},
      {L"{", L'{', L'}', false, false, L"{", L""},
  };
  for (const StripCase& c : cases) {
    ustring text(c.text), prefix(L"stale");
    const auto r = StripBrackets(text, prefix, c.open, c.close);
    EXPECT_EQ(r.first, c.valid) << c.text;
    EXPECT_EQ(r.second, c.stripped) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
    EXPECT_EQ(prefix, c.prefix) << c.text;
  }
}

TEST(StripBraces, DiscardsPrefix) {
  ustring text(L"list={a,b}");
  EXPECT_EQ(StripBraces(text), std::make_pair(true, true));
  EXPECT_EQ(text, L"a,b");
  // The prefix version is not needed here, and the text is replaced in place, so the result has to
  // be looked at before the text is used.
  text = L"{a";
  EXPECT_FALSE(StripBraces(text).first);
}

TEST(UnquoteValue, Cases) {
  // Only an escaped quote and an escaped backslash are undone, from left to right: inside the
  // quotes, a\\\"b is a, one backslash, one quote, b.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"  abc  ", L"abc"},     {L"\"abc\"", L"abc"},     {L" \"x y\" ", L"x y"},
      {L"\"a\\\"b\"", L"a\"b"}, {L"\"a\\\\b\"", L"a\\b"}, {L"\"a\\\\\\\"b\"", L"a\\\"b"},
      {L"\"a\\nb\"", L"a\\nb"},  // other escapes are not the receiver's: kept
      {L"\"\"", L""},           {L"\"", L"\""},           {L"\"abc", L"\"abc"},
      {L"abc\"", L"abc\""},     {L"a\\\"b", L"a\\\"b"},  // not enclosed: untouched
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(UnquoteValue(in), out) << in;
}

TEST(EscapeValue, QuotesAndBackslashesRoundTrip) {
  EXPECT_EQ(EscapeValue(L"a\"b\\c"), L"a\\\"b\\\\c");
  EXPECT_EQ(EscapeValue(L""), L"");
  for (const wchar_t* s :
       {L"plain", L"\"", L"\\", L"\\\"", L"\"\\", L"end\\", L"a;set,x,y\"", L"\\\\\"\"", L"Grüße"}) {
    // A value ending in a backslash is the hard case: unescaped, that backslash would swallow the
    // closing quote.
    EXPECT_EQ(UnquoteValue(L"\"" + EscapeValue(s) + L"\""), s) << s;
  }
}

TEST(ComposeValue, TextsGoQuotedAndBareValuesThatWouldSplitAreRefused) {
  struct Case {
    // A std::wstring and not a pointer, because one value contains a zero character that would end
    // a plain string early.
    std::wstring value;
    // An empty optional means that the form refuses the value. An optional holding an empty string
    // means that an empty value is accepted.
    std::optional<std::wstring> bare;
    std::optional<std::wstring> text;
  };
  // Quotes rescue command splitters, braces and a tab, but not a line break or a zero character,
  // which are refused in both forms.
  const Case cases[] = {
      {L"on", L"on", L"\"on\""},
      {L"Grüße 1.5", L"Grüße 1.5", L"\"Grüße 1.5\""},
      {L"", L"", L"\"\""},
      {L"on;set,/par/lock/elm,77", std::nullopt, L"\"on;set,/par/lock/elm,77\""},
      {L"x\";set,a,1", std::nullopt, L"\"x\\\";set,a,1\""},
      {L"tail\\", std::nullopt, L"\"tail\\\\\""},
      {L"a,b", std::nullopt, L"\"a,b\""},
      {L"{x", std::nullopt, L"\"{x\""},
      {L"x}", std::nullopt, L"\"x}\""},
      {L"%t%", std::nullopt, L"\"%t%\""},
      {L"a@41", std::nullopt, L"\"a@41\""},
      {L"tab\there", std::nullopt, L"\"tab\there\""},
      {L"cr\rlf\n", std::nullopt, std::nullopt},
      {std::wstring(L"nul\0x", 5), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string shown = ustring(c.value).toUtf8();
    const auto bare = ComposeValue(std::wstring_view(c.value), ValueForm::Bare);
    const auto text = ComposeValue(std::wstring_view(c.value), ValueForm::Text);
    EXPECT_EQ(bare ? std::optional<std::wstring>(*bare) : std::nullopt, c.bare) << shown;
    EXPECT_EQ(text ? std::optional<std::wstring>(*text) : std::nullopt, c.text) << shown;
    // The narrow form decides alike.
    const auto narrow = ComposeValue(std::string_view(shown), ValueForm::Text);
    // The narrow version gets the same value as UTF-8, so both have to agree on refusing it and on
    // the escaped text.
    EXPECT_EQ(narrow.has_value(), text.has_value()) << shown;
    if (narrow && text) {
      EXPECT_EQ(*narrow, ustring(*text).toUtf8()) << shown;
    }
    if (text) {
      // The two promises of a composed text: the line still holds one command, and reading the
      // value back gives the input, quotes and backslashes included.
      EXPECT_TRUE(IsOneCommand(L"set,/par/x," + std::wstring(*text))) << shown;
      EXPECT_EQ(UnquoteValue(*text), c.value) << shown;
    }
  }
}

TEST(ComposeValue, AListGoesAsItIsWhenEveryItemStandsBare) {
  // The first brace has to close at the very end, so "{a}{b}" is no list. Braces may nest and an
  // item may be empty, but quotes, backslashes, tabs and splitters are refused inside.
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"{W84,1.0,-2.5,3}", true}, {L"{a,{b,c},}", true}, {L"{}", true},        {L"{N1d2m3s, E4d}", true},
      {L"{a;set,b,1}", false},     {L"{a,\"b\"}", false},  {L"{a}}", false},     {L"{a", false},
      {L"a", false},               {L"{a}x", false},        {L"{a}{b}", false},  {L"{a,b\\}", false},
      {L"{%t%}", false},           {L"{a@41}", false},      {L"{a\tb}", false},
  };
  for (const auto& [list, ok] : cases) {
    const auto composed = ComposeValue(std::wstring_view(list), ValueForm::List);
    EXPECT_EQ(composed.has_value(), ok) << ustring(list).toUtf8();
    if (composed) {
      EXPECT_EQ(*composed, list);
    }
  }
}

TEST(IsOneCommand, SplittersCountOnlyOutsideQuotes) {
  // A semicolon, percent sign, at sign or tab counts only outside quotes, and an escaped quote
  // does not end them. A carriage return is refused even inside, as is a quote left open.
  const std::pair<const char*, bool> cases[] = {
      {"set,a,1", true},        {"set,a,\"x;y\"", true},     {"set,a,\"x\\\";y\"", true},
      {"set,a,1;set,b,2", false}, {"set,a,\"x\";set,b,2", false}, {"set,a,\"x\\\"", false},
      {"%t%set,a,1", false},    {"set,a,1@41", false},       {"set,a,\"open", false},
      {"set,a,\"a\rb\"", false},  {"set,a,\"a\tb\"", true},   {"set,a,a\tb", false},
      {"", true},
  };
  for (const auto& [line, one] : cases) EXPECT_EQ(IsOneCommand(std::string_view(line)), one) << line;
}

TEST(MakeAbsolutePath, Cases) {
  // A name that starts with a slash is already absolute and ignores the folder. An empty name
  // gives the folder itself.
  EXPECT_EQ(MakeAbsolutePath(L"site1.zqv", L"/log/"), L"/log/site1.zqv");
  EXPECT_EQ(MakeAbsolutePath(L"/blk/b/x", L"/log/"), L"/blk/b/x");
  EXPECT_EQ(MakeAbsolutePath(L"", L"/log/"), L"/log/");
}

TEST(ParseBoolValue, MatchesIgnoringCaseAndRefusesTheRest) {
  EXPECT_TRUE(ParseBoolValue(L"on"));
  EXPECT_FALSE(ParseBoolValue(L"  OFF "));
  // The caller can name its own pair of words, and on and off apply when none are given.
  EXPECT_TRUE(ParseBoolValue(L"Y", L"y", L"n"));
  EXPECT_FALSE(ParseBoolValue(L"n", L"y", L"n"));
  for (const wchar_t* bad : {L"", L"onn", L"1", L"o n"}) {
    try {
      ParseBoolValue(bad);
      // Reached only when the call did not throw. Returning false for an unknown word would make
      // it look like a real "off".
      ADD_FAILURE() << "accepted " << std::wstring(bad).size();
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(e.GetReply(), L"{2,,value out of range}");
      EXPECT_EQ(e.GetDevice(), L"Receiver");
    }
  }
}

TEST(ParseDuration, AllSixFieldsOrFalse) {
  pellard::SYSTEMTIME t;
  // The preset 7 shows that a successful read also clears the milliseconds, which the text does
  // not carry.
  t.wMilliseconds = 7;
  ASSERT_TRUE(ParseDuration(L"2024Y03M15D10h20m30s", t));
  EXPECT_EQ(t.wYear, 2024);
  EXPECT_EQ(t.wMonth, 3);
  EXPECT_EQ(t.wDay, 15);
  EXPECT_EQ(t.wHour, 10);
  EXPECT_EQ(t.wMinute, 20);
  EXPECT_EQ(t.wSecond, 30);
  EXPECT_EQ(t.wMilliseconds, 0);
  EXPECT_FALSE(ParseDuration(L"2024Y03M15D", t));
  EXPECT_FALSE(ParseDuration(L"", t));
  EXPECT_FALSE(ParseDuration(L"2024-03-15 10:20:30", t));
}

TEST(ParseTimeInterval, Cases) {
  // Days may be left out, but hours, minutes and seconds are needed, so "3m4s" fails. In the first
  // case 1 day and 2 hours are 26 hours, with 3 minutes 1563 minutes, and in all 93784500 ms.
  const struct {
    const wchar_t* text;
    bool ok;
    std::uint64_t ms;
  } cases[] = {
      {L"1d 2h 3m 4.5s", true, ((1ull * 24 + 2) * 60 + 3) * 60000 + 4500},
      {L"2h3m4s", true, (2ull * 60 + 3) * 60000 + 4000},
      {L"0h0m0.0005s", true, 1},  // half a millisecond rounds away from zero
      {L"0d0h0m0s", true, 0},
      {L"3m4s", false, 0},
      {L"abc", false, 0},
      {L"", false, 0},
      {L"-1h0m0s", false, 0},
  };
  for (const auto& c : cases) {
    // The 99 tells a written 0 from an untouched output: a refused text sets the interval to 0.
    std::uint64_t ms = 99;
    EXPECT_EQ(ParseTimeInterval(c.text, ms), c.ok) << c.text;
    EXPECT_EQ(ms, c.ms) << c.text;
  }
}

}  // namespace
