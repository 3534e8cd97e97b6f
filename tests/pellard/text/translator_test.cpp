/*
 * Checks two cooperating parts: CTranslator, which maps source texts to those of a replaceable
 * catalogue, and the string table registry, which finds texts by module name and id. They meet in
 * ustring::xload, which takes a registered text and passes it through the process-wide translator,
 * while ustring::load returns it as registered. The registry and that translator are shared state,
 * so tests use module names of their own and clear the catalogue when done. Other tests work on
 * local translators.
 */
#include <pellard/stringtable.h>
#include <pellard/translator.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using pellard::CTranslator;
using pellard::ustring;

TEST(Translator, IdentityUntilACatalogueIsInstalled) {
  CTranslator t;
  EXPECT_EQ(t.Xlate(L"Bytes"), L"Bytes");
  t.setCatalogue({{L"Bytes", L"Octets"}, {L"%ls: %d %ls", L"%ls : %d %ls"}});
  EXPECT_EQ(t.Xlate(L"Bytes"), L"Octets");
  EXPECT_EQ(t.Xlate(L"BLOB"), L"BLOB");  // not in the catalogue
  std::wstring fmt = L"%ls: %d %ls";
  // XlateEx translates in place. The result serves as a format string, so a translation has to
  // keep directives that suit the arguments.
  t.XlateEx(fmt);
  EXPECT_EQ(ustring::format(fmt, L"BLOB", 4, t.Xlate(L"Bytes")), L"BLOB : 4 Octets");
  t.clear();
  EXPECT_EQ(t.Xlate(L"Bytes"), L"Bytes");
}

TEST(Translator, CatalogueTextWithEscapesCommentsAndCrLf) {
  CTranslator t;
  // The comment and the blank line do not count as entries, which leaves 3. The doubled
  // backslashes are C++ escapes: the catalogue itself holds a backslash and an 'n', which the
  // loader turns into a line feed.
  const auto r = t.loadCatalogue(
      "# French\r\n"
      "\r\n"
      "Bytes\tOctets\r\n"
      "Line\\none\tLigne\\tun\n"
      "Path\\\\x\tChemin \xc3\xa9\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.entries, 3u);
  EXPECT_EQ(t.Xlate(L"Bytes"), L"Octets");
  EXPECT_EQ(t.Xlate(L"Line\none"), L"Ligne\tun");
  EXPECT_EQ(t.Xlate(L"Path\\x"), L"Chemin \u00e9");
}

TEST(Translator, MalformedCatalogueKeepsThePreviousOne) {
  CTranslator t;
  ASSERT_TRUE(t.loadCatalogue("Yes\tOui\n").ok);
  // The first text has a good line before the broken one, yet "Yes" must stay "Oui": a load takes
  // effect as a whole or not at all.
  for (const char* bad : {"Yes\tJa\nno tab here\n", "a\tb\tc\n", "\tempty source\n", "bad\\q\tx\n"}) {
    const auto r = t.loadCatalogue(bad);
    EXPECT_FALSE(r.ok) << bad;
    EXPECT_GE(r.badLine, 1u);
    EXPECT_EQ(t.Xlate(L"Yes"), L"Oui");
  }
  // Lines are numbered from 1, so the line without a tab is the second.
  EXPECT_EQ(t.loadCatalogue("Yes\tJa\nno tab\n").badLine, 2u);
}

TEST(Translator, ReadersSeeWholeCataloguesWhileOneIsSwapped) {
  CTranslator t;
  t.setCatalogue({{L"a", L"1"}, {L"b", L"1"}});
  std::atomic<bool> torn{false};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      for (int k = 0; k < 2000; ++k) {
        const ustring a = t.Xlate(L"a");
        // Three results are valid: either catalogue's text, or the source text itself just after a
        // clear. The threads only set an atomic flag, and the main thread checks it after joining
        // them.
        if (a != L"1" && a != L"2" && a != L"a") torn = true;
      }
    });
  }
  for (int k = 0; k < 500; ++k) {
    if (k % 3 == 2)
      t.clear();
    else
      t.setCatalogue({{L"a", k % 2 ? L"1" : L"2"}});
  }
  // The threads use t and torn by reference, so they must finish before those go out of scope;
  // destroying a joinable thread would also end the process.
  for (auto& th : readers) th.join();
  EXPECT_FALSE(torn);
}

TEST(Translator, OneProcessWideInstance) {
  // The xload test depends on this: it installs a catalogue through one Ref call and expects xload
  // to use the same object.
  EXPECT_EQ(&pellard::CTranslatorInstance::Ref(), &pellard::CTranslatorInstance::Ref());
}

// The registry lives as long as the process and keeps what a module registered: each run of a
// test (--gtest_repeat) registers under module names of its own.
std::string FreshModule(const char* base) {
  // All base names share the counter, so "TestLibA" followed by "TestLibB" in a new process gives
  // "TestLibA#1" and "TestLibB#2".
  static int runs = 0;
  return std::string(base) + "#" + std::to_string(++runs);
}

TEST(StringTable, SameIdsInDifferentModules) {
  static const pellard::StringRow kA[] = {{200, L"Open"}, {201, L"Close"}};
  static const pellard::StringRow kB[] = {{200, L"Modem"}};
  const std::string a = FreshModule("TestLibA"), b = FreshModule("TestLibB");
  EXPECT_EQ(pellard::RegisterStringTable(a, kA), 0u);
  EXPECT_EQ(pellard::RegisterStringTable(b, kB), 0u);
  EXPECT_EQ(ustring::load(a, 200), L"Open");
  EXPECT_EQ(ustring::load(a, 201), L"Close");
  EXPECT_EQ(ustring::load(b, 200), L"Modem");
  EXPECT_EQ(ustring::load(b, 201), L"");
  // FindString reports a missing text as an empty optional, whereas load returns an empty text for
  // an unknown id.
  EXPECT_FALSE(pellard::FindString("NoSuchLib", 200).has_value());
}

TEST(StringTable, RepeatedKeyKeepsTheFirstTextAndIsCounted) {
  static const pellard::StringRow kFirst[] = {{7, L"first"}};
  static const pellard::StringRow kAgain[] = {{7, L"second"}, {8, L"eight"}};
  const std::string c = FreshModule("TestLibC");
  pellard::RegisterStringTable(c, kFirst);
  // The return value counts refused rows: id 7 is taken, while id 8 is still added, hence 1.
  EXPECT_EQ(pellard::RegisterStringTable(c, kAgain), 1u);
  EXPECT_EQ(ustring::load(c, 7), L"first");
  EXPECT_EQ(ustring::load(c, 8), L"eight");
  // The second text is listed as a clash; a repeat of the same text is none.
  static const pellard::StringRow kSame[] = {{8, L"eight"}};
  pellard::RegisterStringTable(c, kSame);
  std::vector<pellard::StringClash> mine;
  // The clash list covers the whole process, so entries of other modules have to be filtered out
  // before counting.
  for (const auto& clash : pellard::StringClashes())
    if (clash.module == c) mine.push_back(clash);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].id, 7u);
  EXPECT_EQ(mine[0].kept, L"first");
  EXPECT_EQ(mine[0].refused, L"second");
}

TEST(StringTable, XloadTranslatesAndLoadDoesNot) {
  static const pellard::StringRow kRows[] = {{3283, L"Receiver"}};
  // The static registrar is built once per process, so a fixed module name is enough here even
  // when the test is repeated.
  static const pellard::StringTableRegistrar registrar("TestLibD", kRows);
  auto& tr = pellard::CTranslatorInstance::Ref();
  tr.setCatalogue({{L"Receiver", L"Empf\u00e4nger"}});
  EXPECT_EQ(ustring::load("TestLibD", 3283), L"Receiver");
  EXPECT_EQ(ustring::xload("TestLibD", 3283), L"Empf\u00e4nger");
  // The catalogue belongs to the whole process and would leak into later tests. Clearing it also
  // shows that xload translates at each call and does not keep an earlier result.
  tr.clear();
  EXPECT_EQ(ustring::xload("TestLibD", 3283), L"Receiver");
}

}  // namespace
