/*
 * Checks the text operations of ustring and the free comparison functions: splitting, trimming,
 * replacing, unwrapping, case rules, ordering and wildcard masks. Most tests call an operation on
 * a small text and compare both the return value and the text left behind, since several
 * operations change the string in place. CheckCaseRule holds the case checks in one place, so that
 * they can run unchanged under two locales. Rules with many edge cases, such as split and masks,
 * are given as tables.
 */
#include <pellard/ustring.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/locale_guard.h"

namespace {

using pellard::ustring;
using Pieces = std::vector<std::wstring>;

// A text with n separators has n + 1 pieces, and one empty piece at the end is dropped unless
// keepTrailing is set. Thus "a;;" gives "a" and "", or with the flag one more "". An empty text
// has no pieces in either mode.
TEST(Split, EmptyPieceRules) {
  struct Case {
    std::wstring text;
    wchar_t sep;
    bool keepTrailing;
    Pieces want;
  };
  const std::vector<Case> cases = {
      {L"", L';', false, {}},
      {L"", L';', true, {}},
      {L"a", L';', false, {L"a"}},
      {L"a;b", L';', false, {L"a", L"b"}},
      {L";a", L';', false, {L"", L"a"}},
      {L"a;", L';', false, {L"a"}},
      {L"a;", L';', true, {L"a", L""}},
      {L";", L';', false, {L""}},
      {L";", L';', true, {L"", L""}},
      {L"a;;b", L';', false, {L"a", L"", L"b"}},
      {L"a;;", L';', false, {L"a", L""}},
      {L"a;;", L';', true, {L"a", L"", L""}},
      {L"desc|*.ldp||", L'|', false, {L"desc", L"*.ldp", L""}},
      {L"name=value", L'=', true, {L"name", L"value"}},
      {L"name=", L'=', true, {L"name", L""}},
      {L"=value", L'=', false, {L"", L"value"}},
      {L"a=b=c", L'=', true, {L"a", L"b", L"c"}},
  };
  for (const Case& c : cases) {
    // The old entry must vanish, which shows that split replaces the output vector and does not
    // append to it.
    std::vector<ustring> out{L"stale"};
    const std::size_t n = ustring(c.text).split(c.sep, out, c.keepTrailing);
    EXPECT_EQ(n, out.size());
    EXPECT_EQ(Pieces(out.begin(), out.end()), c.want)
        << testing::PrintToString(c.text) << " flag " << c.keepTrailing;
  }
}

TEST(Trim, CharacterAndSet) {
  EXPECT_EQ(ustring(L"  ab c  ").trim(), L"ab c");
  EXPECT_EQ(ustring(L"xxaxx").trim_left(L'x'), L"axx");
  EXPECT_EQ(ustring(L"xxaxx").trim_right(L'x'), L"xxa");
  EXPECT_EQ(ustring(L"    ").trim(), L"");
  EXPECT_EQ(ustring(L"\r\n\t value \r\n").trim(std::wstring_view(L" \t\r\n")), L"value");
  // The set form strips its characters in any order and mix, but only from the side that was asked
  // for.
  EXPECT_EQ(ustring(L"--==a=-").trim_left(std::wstring_view(L"-=")), L"a=-");
  EXPECT_EQ(ustring(L"").trim(std::wstring_view(L" ")), L"");
}

TEST(Replace, EveryOccurrenceCounted) {
  ustring s(L"aaa");
  EXPECT_EQ(s.replace(L"a", L"bb"), 3u);
  EXPECT_EQ(s, L"bbbbbb");
  s = L"aaaa";
  // The matches lie at 0 and 2, giving "aa". Scanning the result again would find another "aa" and
  // shrink it to "a".
  EXPECT_EQ(s.replace(L"aa", L"a"), 2u);  // no re-scan of replaced text
  EXPECT_EQ(s, L"aa");
  s = L"abab";
  EXPECT_EQ(s.replace(L"ab", L""), 2u);
  EXPECT_EQ(s, L"");
  s = L"keep";
  // An empty pattern counts as no match; otherwise it would match at every position.
  EXPECT_EQ(s.replace(L"", L"x"), 0u);
  EXPECT_EQ(s.replace(L"zz", L"x"), 0u);
  EXPECT_EQ(s, L"keep");
}

TEST(Unwrap, RemovesOneEnclosingPair) {
  ustring s(L"((a))");
  EXPECT_TRUE(s.unwrap(L'(', L')'));
  EXPECT_EQ(s, L"(a)");
  s = L"\"\"";
  EXPECT_TRUE(s.unwrap(L'"', L'"'));
  EXPECT_EQ(s, L"");
  // A lone quote cannot serve as both ends, so at least two characters are needed. A leading blank
  // also prevents a match, and a failed call must leave the text as it was.
  for (const wchar_t* text : {L"\"", L"a)", L"(a", L" (a)"}) {
    ustring t(text);
    // The marks follow from the first character: a quote selects a pair of quotes, anything else
    // the parentheses.
    EXPECT_FALSE(t.unwrap(text[0] == L'"' ? L'"' : L'(', text[0] == L'"' ? L'"' : L')'));
    EXPECT_EQ(t, text);
  }
}

TEST(ReplaceForbiddenSymbols, EveryFileNameBreakerBecomesUnderscore) {
  ustring s(L"a/b\\c:d*e?f\"g<h>i|j.zqv");
  EXPECT_EQ(s.replaceForbiddenSymbols(), L"a_b_c_d_e_f_g_h_i_j.zqv");
}

// The one fold rule, checked under the C locale and under a locale whose own rules differ.
void CheckCaseRule() {
  // Letters from U+00E0 on move down by 0x20. The signs and letters without an upper-case partner
  // inside Latin-1 (U+00FF, U+00DF, U+00B5) stay, as does U+0101, which lies beyond it.
  EXPECT_EQ(ustring(L"abz \u00e0\u00e9\u00fe \u00f7\u00ff\u00df\u00b5 \u0101").strupr(),
            L"ABZ \u00c0\u00c9\u00de \u00f7\u00ff\u00df\u00b5 \u0101");
  EXPECT_EQ(ustring(L"ABZ \u00c0\u00c9\u00de \u00d7").strlwr(), L"abz \u00e0\u00e9\u00fe \u00d7");
  EXPECT_EQ(pellard::CompareNoCase(L"Stra\u00dfe", L"STRA\u00dfE"), 0);
  EXPECT_EQ(ustring(L"\u00c9TAT").compareNoCase(L"\u00e9tat"), 0);
  // By code point 'a' (97) would come after 'B' (66); only folding puts it first.
  EXPECT_LT(ustring(L"a").compareNoCase(L"B"), 0);
  EXPECT_GT(ustring(L"ab").compareNoCase(L"A"), 0);
  // U+00D7 and U+00F7 are 0x20 apart just like the letter pairs around them, so a rule that
  // shifted the whole range would make them equal.
  EXPECT_NE(ustring(L"\u00d7").compareNoCase(L"\u00f7"), 0);  // signs, not letters
  // Upper-casing and folding agree on every character of the rule's range.
  for (wchar_t c = 0; c < 0x180; ++c) {
    EXPECT_EQ(pellard::FoldCase(pellard::ToUpper(c)), pellard::FoldCase(c)) << static_cast<int>(c);
  }
}

TEST(CaseRule, LatinOneFixedTable) {
  CheckCaseRule();
}

TEST(CaseRule, SameUnderAnotherLocale) {
  // C library case functions follow the process locale, so a rule built on them could change its
  // answers here.
  ferrox::test::CommaLocale other;
  ASSERT_TRUE(other.active());
  CheckCaseRule();
}

TEST(Compare, LengthAndMode) {
  const ustring s(L"abcdef");
  // The second argument limits how many characters are compared: three agree, and the fourth
  // decides by 'd' against 'x'.
  EXPECT_EQ(s.compare(L"abcxyz", 3), 0);
  EXPECT_LT(s.compare(L"abcxyz", 4), 0);
  // The third argument selects the mode: 0 compares exactly, 1 ignores case.
  EXPECT_NE(s.compare(L"ABC", 3, 0), 0);
  EXPECT_EQ(s.compare(L"ABCQ", 3, 1), 0);
  EXPECT_GT(s.compare(L"abc", ustring::npos), 0);
  EXPECT_EQ(s.compare(L"abcdef", ustring::npos), 0);
  // A limit beyond both ends is allowed; the shorter text then sorts first.
  EXPECT_LT(ustring(L"ab").compare(L"abc", 10), 0);
}

TEST(Compare, OrderOfMapsAndOfFileLists) {
  // operator< keeps keys that differ only by case apart, ordered by code point.
  std::map<ustring, int> keys{{L"b", 1}, {L"B", 2}, {L"a", 3}};
  EXPECT_EQ(keys.size(), 3u);
  // 'B' is 66, 'a' is 97 and 'b' is 98, so the capital comes first.
  EXPECT_EQ(keys.begin()->first, L"B");
  // File lists ignore case first, then break ties by code point.
  std::vector<std::wstring> names{L"b.txt", L"A.txt", L"a.txt", L"B.txt", L"\u00e4.txt", L"c.txt"};
  // "A.txt" and "a.txt" tie when case is ignored, and 65 before 97 settles it. U+00E4 sorts after
  // 'c' because the order goes by code point and not by a language's alphabet.
  std::sort(names.begin(), names.end(), pellard::LessStrWN);
  EXPECT_EQ(names,
            (std::vector<std::wstring>{L"A.txt", L"a.txt", L"B.txt", L"b.txt", L"c.txt", L"\u00e4.txt"}));
  // std::sort needs a strict order, in which no element is less than itself.
  EXPECT_FALSE(pellard::LessStrWN(L"a", L"a"));
}

// '*' stands for any run, even an empty one, while '?' is an ordinary character. Parts of a mask
// may not overlap in the text: "ab*ba" needs at least four characters, so "aba" does not match.
TEST(Mask, StarOnlyWildcards) {
  struct Case {
    const wchar_t* text;
    const wchar_t* mask;
    bool noCase;
    bool match;
  };
  const std::vector<Case> cases = {
      {L"GR5", L"GR*", false, true},
      {L"gr5", L"GR*", false, false},
      {L"gr5", L"GR*", true, true},
      {L"abc", L"a*c", false, true},
      {L"ac", L"a*c", false, true},
      {L"ab", L"a*c", false, false},
      {L"abcbc", L"*bc", false, true},
      {L"a?c", L"a?c", false, true},
      {L"abc", L"a?c", false, false},
      {L"", L"*", false, true},
      {L"", L"", false, true},
      {L"x", L"", false, false},
      {L"aXbXc", L"a*b*c", false, true},
      {L"abab", L"*ab*ab*", false, true},
      {L"aba", L"ab*ba", false, false},
      {L"MODEL-435", L"*435", false, true},
      {L"\u00c9t\u00e9", L"\u00e9*", true, true},
      {L"abc", L"**", false, true},
      {L"abcabd", L"*ab?", false, false},
      {L"xyz", L"x*y*z*", false, true},
  };
  for (const Case& c : cases) {
    const ustring text(c.text);
    // The mask functions return 0 for a match, as compare does for equality.
    const int r = c.noCase ? text.compareWithMaskNoCase(c.mask) : text.compareWithMask(c.mask);
    EXPECT_EQ(r == 0, c.match) << testing::PrintToString(std::wstring(c.text)) << " vs "
                               << testing::PrintToString(std::wstring(c.mask));
  }
}

TEST(Mask, ManyStarsOnALongMissDoNotBacktrack) {
  const ustring text(std::wstring(20000, L'a'));
  // The final 'b' never occurs. A matcher that retried every star at every position would try a
  // huge number of combinations before giving up, and the test would seem to hang.
  EXPECT_NE(text.compareWithMask(L"*a*a*a*a*a*a*a*a*a*a*b"), 0);
  EXPECT_EQ(text.compareWithMask(L"*a*a*a*a*a*a*a*a*a*a*"), 0);
}

}  // namespace
