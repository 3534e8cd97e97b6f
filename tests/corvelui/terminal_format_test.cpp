// The terminal's view formatter and line framer, apart from the window: what the view shows for
// each batch of received bytes, and the bytes a command line sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvelui/TerminalLine.h"
#include "corvelui/TerminalView.h"
#include "tavrin/wyn/dispatcher.h"

namespace corvelui::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A plain literal is measured up to its first NUL, so bytes that contain one have to come in as a
// std::string with its length, as the NUL case below does.
Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The view after feeding the batches one by one.
std::wstring Show(CTerminalView& view, const std::vector<Bytes>& batches, std::wstring start = {}) {
  // Append returns only the change against what the view already shows, so the edits have to be
  // applied in order and to the same text. That text is a copy, and the caller's string stays as
  // it was.
  for (const auto& b : batches) ApplyViewEdit(start, view.Append(b));
  return start;
}

// The view has to carry state from one batch to the next. With "A\r" and then "\nB" it must
// remember the CR, or the LF would become a second CR LF. With E2 82 and then AC it holds back the
// unfinished character and shows the euro sign once the last byte is in.
TEST(TerminalViewText, BatchesShowAsText) {
  struct Case {
    const char* name;
    std::vector<Bytes> batches;
    std::wstring shown;
  } cases[] = {
      {"A LF B", {B("A\nB")}, L"A\r\nB"},
      {"CR LF kept", {B("A\r\nB")}, L"A\r\nB"},
      {"LF after a batch ending in CR", {B("A\r"), B("\nB")}, L"A\r\nB"},
      {"LF first of all", {B("\nB")}, L"\r\nB"},
      {"LF after a batch ending otherwise", {B("A"), B("\nB")}, L"A\r\nB"},
      {"NUL", {B(std::string("a\0b", 3))}, L"a b"},
      {"a three-byte character split", {B("x\xE2\x82"), B("\xAC" "y")}, L"x\u20ACy"},
      {"a character split over three batches", {B("\xF0\x9F"), B("\x98"), B("\x80")}, L"\U0001F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTerminalView view;
    EXPECT_EQ(Show(view, c.batches), c.shown);
    // The history is compared with the batches joined together: the added CRs and the blank shown
    // for a NUL belong to the view alone.
    Bytes all;
    for (const auto& b : c.batches) all.insert(all.end(), b.begin(), b.end());
    EXPECT_EQ(view.History(), all) << "the history holds the raw bytes";
  }
}

// The cut falls in the Append after the one that overran the limit, which is why a single "z" sets
// it off here and the edit replaces the whole text.
TEST(TerminalViewText, ALongHistoryIsCutBackAfterALineFeed) {
  CTerminalView view;
  Bytes first(CTerminalView::kTextHistoryLimit + 1, 'a');
  // The line feed stands 100 bytes behind the earliest cut, near enough to be found, so the kept
  // part starts on the byte after it.
  first[CTerminalView::kTextKeepFrom + 100] = '\n';
  std::wstring shown = Show(view, {first});
  const TerminalViewEdit edit = view.Append(B("z"));
  EXPECT_TRUE(edit.replace) << "the view is drawn anew from the kept part";
  ApplyViewEdit(shown, edit);
  // Everything up to and including the line feed goes, which is kTextKeepFrom + 101 bytes. What
  // stays has no line feed in it and shows as plain letters.
  const std::size_t kept = first.size() - (CTerminalView::kTextKeepFrom + 101);
  EXPECT_EQ(view.History().size(), kept + 1);
  EXPECT_EQ(shown, std::wstring(kept, L'a') + L"z");
  // Without a line feed near the cut the part is kept from the cut on.
  CTerminalView far;
  Bytes second(CTerminalView::kTextHistoryLimit + 1, 'b');
  // This is the first position beyond the search: the offsets looked at run from kTextKeepFrom to
  // kTextKeepFrom + kTextLineSearch - 1.
  second[CTerminalView::kTextKeepFrom + CTerminalView::kTextLineSearch] = '\n';
  Show(far, {second});
  far.Append(B("z"));
  EXPECT_EQ(far.History().size(), second.size() - CTerminalView::kTextKeepFrom + 1);
}

std::wstring Blanks(std::size_t n) { return std::wstring(n, L' '); }

// The bound is what a history one byte over the limit keeps after a cut at kTextKeepFrom, plus one
// whole batch. If a cut took away less than each batch adds, forty batches would go far past it.
TEST(TerminalViewText, BatchesLargerThanTheKeptPartStillBoundTheHistory) {
  CTerminalView view;
  const Bytes batch(100 * 1024, 'q');
  for (int i = 0; i < 40; ++i) view.Append(batch);
  EXPECT_LE(view.History().size(), CTerminalView::kTextHistoryLimit + 1 - CTerminalView::kTextKeepFrom + batch.size());
}

TEST(TerminalViewHex, RowsAndTheIncompleteRow) {
  CTerminalView view(true, 8);
  std::wstring shown = Show(view, {B("ABCDEFGHIJ")});
  const std::wstring firstRow = L"41 42 43 44 45 46 47 48   ABCDEFGH\r\n";
  // The character column starts at position 26 for eight bytes a row: three places for each byte
  // and two blanks. Two bytes fill six places, hence the 20 blanks.
  EXPECT_EQ(shown, firstRow + L"49 4A " + Blanks(20) + L"IJ");
  const TerminalViewEdit more = view.Append(B("KLMNOP"));
  EXPECT_TRUE(more.dropLastLine) << "the incomplete row is drawn again";
  ApplyViewEdit(shown, more);
  // Sixteen bytes fill both rows exactly, so the text ends with CR LF and no empty third row
  // follows.
  EXPECT_EQ(shown, firstRow + L"49 4A 4B 4C 4D 4E 4F 50   IJKLMNOP\r\n");
}

// The two forms of a row use different rules. While it is incomplete, bytes up to 0x20 are dots
// and those from 0x7F on show as the character of that code. Once complete, a blank stays a blank
// and everything from 0x7F on is a dot. The first case therefore turns from ".a" and 0x7F into "
// a.b".
TEST(TerminalViewHex, CharactersOfIncompleteAndCompleteRows) {
  struct Case {
    Bytes bytes;
    std::wstring incomplete;  // shown while the row has three of its four bytes
    std::wstring complete;
  } cases[] = {
      {{' ', 'a', 0x7F, 'b'}, L".a\u007F", L" a.b"},
      {{0x00, 0x1F, 0x21, 0x7E}, L"..!", L"..!~"},
      {{0xE9, 0x80, 0xFF, 0x41}, L"\u00E9\u0080\u00FF", L"...A"},
  };
  for (const auto& c : cases) {
    CTerminalView view(true, 4);
    std::wstring shown = Show(view, {Bytes(c.bytes.begin(), c.bytes.begin() + 3)});
    EXPECT_EQ(shown.substr(shown.size() - 3), c.incomplete);
    ApplyViewEdit(shown, view.Append(Bytes{c.bytes[3]}));
    // Six characters are the four of the row and its CR LF.
    EXPECT_EQ(shown.substr(shown.size() - 6), c.complete + L"\r\n");
  }
}

TEST(TerminalViewHex, ALongHistoryDropsWholeRowsFromTheTop) {
  CTerminalView view(true, 16);
  Bytes big(CTerminalView::kHexHistoryLimit + 10);
  // The counting bytes make neighbouring rows differ, so dropping one row too many or too few
  // shows up in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i);
  std::wstring shown = Show(view, {big});
  const TerminalViewEdit edit = view.Append(B("x"));
  // The division rounds down to whole rows. A cut inside a row would shift each later byte to
  // another column, and the lines on screen could no longer be kept.
  const std::size_t dropped = (big.size() - CTerminalView::kHexKeep) / 16;
  EXPECT_EQ(edit.dropHeadLines, dropped);
  ApplyViewEdit(shown, edit);
  CTerminalView fresh(true, 16);
  Bytes rest(big.begin() + static_cast<long>(dropped * 16), big.end());
  rest.push_back('x');
  EXPECT_EQ(shown, Show(fresh, {rest})) << "what stays reads as if only the kept bytes had come";
  EXPECT_EQ(view.History(), rest);
}

// The setters change only how the next text is built; Refresh then makes it from the raw history.
// The edit has to replace everything, because from the second call on the old text is still in the
// string. With four bytes a row the same four bytes fill a row, so a CR LF appears at its end.
TEST(TerminalView, RefreshRedrawsTheHistoryInTheNewForm) {
  CTerminalView view(false, 8);
  Show(view, {B("AB\nC")});
  view.SetHex(true);
  std::wstring shown;
  ApplyViewEdit(shown, view.Refresh());
  EXPECT_EQ(shown, L"41 42 0A 43 " + Blanks(14) + L"AB.C");
  view.SetBytesPerRow(4);
  ApplyViewEdit(shown, view.Refresh());
  EXPECT_EQ(shown, L"41 42 0A 43   AB.C\r\n");
  view.SetHex(false);
  ApplyViewEdit(shown, view.Refresh());
  EXPECT_EQ(shown, L"AB\r\nC");
}

TEST(TerminalView, StoredRowLengthsOutsideTheMenuGiveThirtyTwo) {
  for (const auto& [stored, used] : std::vector<std::pair<int, int>>{{4, 4}, {8, 8}, {16, 16}, {32, 32}, {0, 32}, {-8, 32}, {7, 32}, {64, 32}}) {
    EXPECT_EQ(CTerminalView::ValidBytesPerRow(stored), used) << stored;
  }
}

// Settings 0 to 3 are CR LF, CR, LF and nothing; the values outside that range tried here, 4 and
// -1, act as 0.
TEST(TerminalLine, SuffixesOfEachSetting) {
  const std::pair<int, std::string> cases[] = {{0, "\r\n"}, {1, "\r"}, {2, "\n"}, {3, ""}, {4, "\r\n"}, {-1, "\r\n"}};
  for (const auto& [suffix, ending] : cases) {
    EXPECT_EQ(terminal_line::Build(L"ab", suffix, false, false).bytes, "ab" + ending) << suffix;
  }
  EXPECT_EQ(terminal_line::Build(L"\u00E9", 3, false, false).bytes, "\xC3\xA9") << "UTF-8";
}

// The line's own CR LF goes inside the frame, ahead of the two checksum characters and the closing
// CR. The result is checked as text and also by the dispatcher that takes such frames apart.
TEST(TerminalLine, AltFramesTheLineForTheReceiversExtractor) {
  const auto line = terminal_line::Build(L"set,a,b", 0, false, true);
  EXPECT_EQ(line.bytes, ">>00Bset,a,b\r\nBD\r");
  corvel::CZQVMessageDispatcher dispatcher;
  dispatcher.Feed(Bytes(line.bytes.begin(), line.bytes.end()), false);
  std::uint16_t id = 0;
  corvel::CZQVMessageDispatcher::Bytes payload;
  ASSERT_TRUE(dispatcher.ExtractMessage(id, payload)) << "a frame with a good checksum";
  EXPECT_EQ(id, corvel::CZQVMessageDispatcher::kIdRouted);
}

// A frame takes at most 245 bytes, and the line ending counts towards them. A refused line comes
// back with no bytes at all, so that no part of it can be sent.
TEST(TerminalLine, AltRefusesWhatItsFrameCannotHold) {
  EXPECT_TRUE(terminal_line::Frame(std::string(245, 'x')).has_value());
  EXPECT_FALSE(terminal_line::Frame(std::string(246, 'x')).has_value());
  const auto line = terminal_line::Build(std::wstring(244, L'x'), 0, false, true);
  EXPECT_TRUE(line.tooLong) << "244 bytes and CR LF are 246";
  EXPECT_TRUE(line.bytes.empty());
}

// The typed text and the suffix setting play no part in this pattern. Record i carries n = i + 1
// as n / 24 and n % 24: record 22 is 0 and 23, record 23 is 1 and 00, record 47 is 2 and 00.
TEST(TerminalLine, CtrlSendsTheNumberedPattern) {
  const auto line = terminal_line::Build(L"ab", 0, true, false);
  std::vector<std::string> records;
  const std::string end = "\r\n\r\n\r\n\n";
  for (std::size_t at = 0; at < line.bytes.size();) {
    const std::size_t e = line.bytes.find(end, at);
    // Bytes left over without a full record end stop the test here.
    ASSERT_NE(e, std::string::npos);
    records.push_back(line.bytes.substr(at, e - at));
    at = e + end.size();
  }
  ASSERT_EQ(records.size(), 48u);
  EXPECT_EQ(records[0], "%000000|01%");
  EXPECT_EQ(records[22], "%000000|23%");
  EXPECT_EQ(records[23], "%000001|00%");
  EXPECT_EQ(records[24], "%000001|01%");
  EXPECT_EQ(records[47], "%000002|00%");
  // Each record is 11 characters and a 7-byte end, 18 in all, which makes 864 bytes.
  EXPECT_EQ(line.bytes.size(), 48 * (11 + end.size())) << "no suffix";
}

}  // namespace
}  // namespace corvelui::testing
