#include "tavrin/wyn/recorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "pellard/exception.h"
#include "pellard/file.h"
#include "support/temp_dir.h"
#include "wyn_frames.h"

namespace {

using corvel::CZQVFileRecorder;
using corvel::IZQVFileRecorder;
using ferrox::test::TempDir;
using ferrox::test::Frame;
using ferrox::test::ToString;

std::deque<std::uint8_t> Q(const std::string& s) {
  return std::deque<std::uint8_t>(s.begin(), s.end());
}
std::string Contents(const std::wstring& path) {
  return ToString(pellard::CFile::ReadAll(path));
}

class RecorderTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::wstring path = dir.wide("log.wyn");
};

TEST_F(RecorderTest, RepliesAndTheirLineEndsAreLeftOut) {
  CZQVFileRecorder r;
  r.Create(path.c_str());
  EXPECT_TRUE(r.IsOpen());
  const std::string pv = Frame("PV", "pos");
  r.Feed(Q("RE002ok\r\n" + pv), false);
  r.Feed(Q(Frame("ER", "{1,bad}") + "\r\n\r\nx" + Frame("JP", "j") + "\r\n"), false);
  r.Close();
  EXPECT_FALSE(r.IsOpen());
  EXPECT_EQ(Contents(path), pv + "x" + Frame("JP", "j") + "\r\n");
}

TEST_F(RecorderTest, FramesWithBadChecksumsAreKeptAsText) {
  CZQVFileRecorder r;
  r.Create(path.c_str());
  std::string bad = Frame("PV", "data");
  bad.back() ^= 0x55;
  r.Feed(Q(bad + "tail text"), false);
  r.Close();
  EXPECT_EQ(Contents(path), bad + "tail text");
}

TEST_F(RecorderTest, InsertedBytesFollowTheNextCompleteFrame) {
  CZQVFileRecorder r;
  r.Create(path.c_str());
  r.AddData({'1', '2'});
  r.Feed(Q("only text here"), false);
  r.Flush(true);
  EXPECT_EQ(Contents(path), "only text ");  // the last four bytes wait: they could begin a header
  const std::string f = Frame("SM", "bin");
  r.Feed(Q(f.substr(0, 6)), false);
  r.AddData({'3'});
  r.Feed(Q(f.substr(6) + "z"), false);
  r.Close();
  EXPECT_EQ(Contents(path), "only text here" + f + "123z");
}

TEST_F(RecorderTest, FlushWritesWholeBlocks) {
  CZQVFileRecorder r;
  r.Create(path.c_str());
  EXPECT_EQ(r.GetRecordedBytes(), 0u);
  r.Feed(Q(std::string(4099, '.')), false);  // 4095 pass, 4 wait
  r.Flush(false);
  EXPECT_EQ(r.GetRecordedBytes(), 0u);
  r.Feed(Q("."), false);
  r.Flush(false);
  EXPECT_EQ(r.GetRecordedBytes(), 4096u);
  EXPECT_EQ(Contents(path).size(), 4096u);
  r.Feed(Q("......"), false);
  r.Flush(true);
  EXPECT_EQ(r.GetRecordedBytes(), 4102u);
  r.Close();
  EXPECT_EQ(Contents(path), std::string(4106, '.'));
  r.Create(path.c_str());
  EXPECT_EQ(r.GetRecordedBytes(), 0u);
  EXPECT_EQ(Contents(path), "");
}

TEST_F(RecorderTest, DestructionWithoutCloseLosesNothing) {
  const std::string stream = "$GPGGA,1*00\r\n" + Frame("PV", "p") + "RE002ok\r\nend";
  {
    auto r = IZQVFileRecorder::CreateInstance();
    r->Create(path.c_str());
    r->Feed(Q(stream), false);
  }
  EXPECT_EQ(Contents(path), "$GPGGA,1*00\r\n" + Frame("PV", "p") + "end");
}

TEST_F(RecorderTest, ShortBodyHeaderDoesNotStallTheFilter) {
  CZQVFileRecorder r;
  r.Create(path.c_str());
  std::string expected = "AB002";  // a text message whose body cannot hold its checksum
  r.Feed(Q("AB002"), false);
  for (int i = 0; i < 2000; ++i) {
    const std::string f = Frame("PV", std::string(20, static_cast<char>('a' + i % 26)));
    r.Feed(Q(f), false);
    expected += f;
  }
  r.Flush(false);
  EXPECT_GE(r.GetRecordedBytes(), expected.size() - 4096);
  r.Close();
  EXPECT_EQ(Contents(path), expected);
}

TEST_F(RecorderTest, OpenAppendAddsToTheFile) {
  pellard::CFile::WriteReplacing(path, std::vector<std::uint8_t>{'o', 'l', 'd'});
  CZQVFileRecorder r;
  r.OpenAppend(path.c_str());
  r.Feed(Q(Frame("JP", "new")), false);
  r.Close();
  EXPECT_EQ(Contents(path), "old" + Frame("JP", "new"));
  EXPECT_EQ(r.GetRecordedBytes(), Frame("JP", "new").size());
  const std::wstring fresh = dir.wide("fresh.wyn");
  r.OpenAppend(fresh.c_str());
  r.Close();
  EXPECT_EQ(Contents(fresh), "");
}

TEST_F(RecorderTest, BytesFedWhileClosedNeverReachAFile) {
  CZQVFileRecorder r;
  r.Feed(Q(Frame("PV", "early") + "text"), false);
  r.AddData({'!'});
  r.Flush(true);
  r.Create(path.c_str());
  r.Feed(Q(Frame("JP", "late")), false);
  r.Close();
  EXPECT_EQ(Contents(path), Frame("JP", "late"));
}

TEST_F(RecorderTest, FailedOpenLeavesItClosed) {
  CZQVFileRecorder r;
  const std::wstring bad = dir.wide("missing/sub/log.wyn");
  EXPECT_THROW(r.Create(bad.c_str()), pellard::CWinException);
  EXPECT_FALSE(r.IsOpen());
  EXPECT_EQ(r.GetRecordedBytes(), 0u);
}

// A file that accepts nothing for a while.
class StuckRecorder : public CZQVFileRecorder {
 public:
  bool stuck = true;
  int calls = 0;

 protected:
  std::size_t WriteSome(const std::uint8_t* data, std::size_t size) override {
    ++calls;
    if (stuck) return 0;
    // A partial write: the rest stays at the front of the buffer for the next round.
    return CZQVFileRecorder::WriteSome(data, std::min<std::size_t>(size, 3));
  }
};

TEST_F(RecorderTest, WriteThatStoresNothingRaisesInsteadOfSpinning) {
  StuckRecorder r;
  r.Create(path.c_str());
  r.Feed(Q(Frame("JP", "keep me")), false);
  try {
    r.Flush(true);
    ADD_FAILURE() << "no error";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 112u);
  }
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.GetRecordedBytes(), 0u);
  r.stuck = false;
  r.Flush(true);
  EXPECT_EQ(Contents(path), Frame("JP", "keep me"));
  EXPECT_EQ(r.GetRecordedBytes(), Frame("JP", "keep me").size());
  r.Close();
}

// The whole stream, replies and their line ends aside, byte for byte, however it is cut.
TEST_F(RecorderTest, RandomStreamByteForByte) {
  std::mt19937 rng(4242);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::string inert = ferrox::test::InertChars();
  const char* ids[] = {"PV", "SI", "AB", "DL", "SM", "rC", "JP", "::", "~~"};
  std::string stream, expected;
  bool skip = false;
  for (int i = 0; i < 3000; ++i) {
    const std::size_t what = pick(6);
    if (what == 0) {  // a reply to one of our commands, with its line end
      stream += Frame(pick(2) ? "RE" : "ER", "{" + std::to_string(i) + "}") + (pick(2) ? "\r\n" : "\r\n\r\n");
      skip = true;
    } else if (what <= 2) {
      std::string payload(pick(200), '\0');
      for (char& c : payload) c = static_cast<char>(pick(256));
      const std::string f = Frame(ids[pick(std::size(ids))], payload);
      stream += f;
      expected += f;
      skip = false;
    } else {
      std::string text(1 + pick(40), '\0');
      for (char& c : text) c = pick(8) == 0 ? (pick(2) ? '\r' : '\n') : inert[pick(inert.size())];
      stream += text;
      for (char c : text) {
        const bool lineEnd = c == '\r' || c == '\n';
        if (!(skip && lineEnd)) expected.push_back(c);
        if (!lineEnd) skip = false;
      }
    }
  }
  stream += "rC";  // two bytes that could begin a header when the stream stops
  expected += "rC";
  CZQVFileRecorder r;
  r.Create(path.c_str());
  for (std::size_t done = 0; done < stream.size();) {
    const std::size_t n = std::min<std::size_t>(1 + pick(std::size_t{1} << pick(13)), stream.size() - done);
    EXPECT_TRUE(r.Feed(Q(stream.substr(done, n)), false));
    done += n;
    if (pick(10) == 0) r.Flush(false);
  }
  r.Close();
  EXPECT_EQ(Contents(path), expected);
  EXPECT_EQ(r.GetRecordedBytes(), expected.size());
}

}  // namespace
