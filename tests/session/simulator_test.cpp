// The simulated receiver on its own: the exact bytes it answers with, its command log and its
// faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support_sim/capture_link.h"
#include "support_sim/plain_tree.h"
#include "rcvlib/zqv/checksum.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/frames.h"
#include "simulator/lib/simreceiver.h"

namespace {

using ferrox::sim::CSimReceiver;
using ferrox::sim::Fault;

using ferrox::test::CaptureLink;

// This works on one item, not on a whole line, since each item between ";" carries its own
// checksum. The "@" is included in the sum.
std::string Checked(const std::string& item) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::uint8_t sum = corvel::CChecksum8::Of(item + "@");
  return item + "@" + kHex[sum >> 4] + kHex[sum & 0xF];
}

// The line end follows the frame and is not counted in its length: Re("ok") is "RE002ok\r\n".
std::string Re(const std::string& body) {
  return ferrox::sim::Frame("RE", body) + "\r\n";
}
std::string Er(const std::string& body) {
  return ferrox::sim::Frame("ER", body) + "\r\n";
}

// The simulator holds on to the link from Attach to Detach. The destructor's body runs before the
// members are destroyed, so the link is detached while it still exists.
class SimulatorTest : public ::testing::Test {
 protected:
  SimulatorTest() {
    sim.Attach(link);
    // Files live in the receiver's memory, with their own write times.
    sim.Files().Write(L"/log/a0101.zqv", std::vector<std::uint8_t>(1024, 1), L"2024Y01M01D00h00m00s");
    sim.Files().Write(L"/log/a0102.zqv", std::vector<std::uint8_t>(2048, 2), L"2024Y01M02D00h00m00s");
  }
  ~SimulatorTest() override { sim.Detach(link); }
  // The simulator answers inside OnBytes, so the whole reply is there when Take is called and no
  // waiting is needed. Take also empties the link, which keeps one exchange out of the next.
  std::string Ask(const std::string& line) {
    sim.OnBytes(link, line + "\r\n");
    return link.Take();
  }
  CSimReceiver sim{ferrox::test::PlainTree()};
  CaptureLink link;
};

// The line is written without its line end, which Ask adds, while the reply includes the line
// ends.
struct Exchange {
  std::string line;
  std::string reply;
};

TEST_F(SimulatorTest, RepliesByteForByte) {
  // The rows share one simulator and run in order, so a set is seen by later rows. The refused 91
  // changes nothing: row 18 still prints 10. Paths without a leading "/" are taken below "/par",
  // and a request without a tag gets a reply without one. A ";" inside quotes does not split the
  // line. "cur/term" leads to the port the link is on, so the mode set through it is read back
  // under "/par/dev/ser/a".
  const Exchange exchanges[] = {
      {"%sgl?1%print,/par/pos/elev", Re("%sgl?1%10")},
      {"%sgl?2%print,pos/mode", Re("%sgl?2%rtk")},
      {"print,/par/pos/elev", Re("10")},
      {"%mul?3%list,/par/pos;%etx?3%", Re("%mul?3%{mode,elev,pdop,name}") + Re("%etx?3%")},
      {"%sgl?4%", Re("%sgl?4%")},
      {"%sgl?5%print,/par/rcv/model", Re("%sgl?5%\"ARVEX_Q4\"")},
      {"%sgl?6%print,/par/pos:on", Re("%sgl?6%{mode=rtk,elev=10,pdop=30,name=\"Base 1\"}")},
      {"%sgl?7%list,/par/dev/ser/a/rate", Re("%sgl?7%")},
      {"%sgl?8%list,/par/dev/blk", Re("%sgl?8%{}")},
      {"%sgl?9%list,/log", Re("%sgl?9%{a0101.zqv,a0102.zqv,old}")},
      {"%sgl?10%print,/cur/term", Re("%sgl?10%/dev/ser/a")},
      {"%sgl?11%print,/par/nothing", Er("%sgl?11%{2,,wrong 1st parameter}")},
      {"%sgl?12%set,/par/pos/elev", Er("%sgl?12%{2,,value missed}")},
      {"%sgl?13%set,/par/pos/elev,91", Er("%sgl?13%{2,,value out of range}")},
      {"%sgl?14%set,/par/pos/mode,fast", Er("%sgl?14%{2,,value out of range}")},
      {"%sgl?15%set,/par/rcv/sn,x", Er("%sgl?15%{2,,read only}")},
      {"%sgl?16%set,/par/pos,x", Er("%sgl?16%{2,,wrong 2nd parameter}")},
      {"%sgl?17%fly,/par/pos", Er("%sgl?17%{1,,wrong command}")},
      {Checked("%sgl?18%print,/par/pos/elev"), Re("%sgl?18%10")},
      {"%sgl?19%print,/par/pos/elev@00", Er("%sgl?19%{1,,wrong checksum}")},
      {"%abc%print,/par/pos/mode", Re("%abc%rtk")},
      {"%sgl?20%set,/par/pos/name,\"a;b\";%sgl?21%print,pos/name", Re("%sgl?20%") + Re("%sgl?21%\"a;b\"")},
      {"%sgl?22%set,cur/term/imode,echo;%sgl?23%print,/par/dev/ser/a/imode",
       Re("%sgl?22%") + Re("%sgl?23%echo")},
  };
  for (const Exchange& e : exchanges) {
    // Names the row in a failure message, since the rows all fail at the same line.
    SCOPED_TRACE(e.line);
    EXPECT_EQ(Ask(e.line), e.reply);
  }
}

TEST_F(SimulatorTest, LongRepliesComeInPiecesOnlyForMul) {
  // The limit counts the text without the tag: 21 characters come as 8, 8 and 5, each piece with
  // the tag repeated. The reply to "%etx" comes last and marks the end.
  sim.SetMaxPiece(8);
  EXPECT_EQ(Ask("%mul?1%list,/par/pos;%etx?1%"),
            Re("%mul?1%{mode,el") + Re("%mul?1%ev,pdop,") + Re("%mul?1%name}") + Re("%etx?1%"));
  EXPECT_EQ(Ask("%sgl?2%list,/par/pos"), Re("%sgl?2%{mode,elev,pdop,name}"));
}

TEST_F(SimulatorTest, LogKeepsEveryCommandInOrder) {
  Ask("%mul?1%list,/par/pos;%etx?1%");
  Ask(Checked("%sgl?2%set,/par/pos/elev,11"));
  Ask("bogus");
  const auto log = sim.GetLog();
  // Three lines make four entries, because "%mul" and "%etx" are logged separately. The text is
  // stored without its checksum, and a line that is no valid command is logged as well.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].tag, "mul?1");
  EXPECT_EQ(log[0].text, L"list,/par/pos");
  EXPECT_EQ(log[1].tag, "etx?1");
  EXPECT_EQ(log[1].text, L"");
  EXPECT_EQ(log[2].text, L"set,/par/pos/elev,11");
  EXPECT_TRUE(log[2].hasChecksum && log[2].checksumOk);
  EXPECT_EQ(log[3].tag, "");
  EXPECT_EQ(log[3].port, L"dev/ser/a");
  EXPECT_EQ(sim.GetValue(L"/par/pos/elev"), L"11");
}

TEST_F(SimulatorTest, FaultsPerPath) {
  Fault silence;
  silence.path = L"/par/pos";
  // The single count covers the "%mul" print together with its "%etx", so neither is answered and
  // the next print of that path is.
  silence.count = 1;
  sim.AddFault(silence);
  EXPECT_EQ(Ask("%mul?1%print,/par/pos/elev;%etx?1%;%sgl?2%print,/par/rcv/model"), Re("%sgl?2%\"ARVEX_Q4\""));
  EXPECT_EQ(Ask("%sgl?3%print,/par/pos/elev"), Re("%sgl?3%10"));  // the count is used up

  Fault error;
  error.kind = Fault::Kind::Error;
  error.path = L"/par/pos";
  // With a word given, the fault hits only that command: the print on the same line is answered,
  // and its 10 shows that the refused set stored nothing.
  error.word = L"set";
  error.errorText = L"{2,,busy}";
  sim.AddFault(error);
  EXPECT_EQ(Ask("%sgl?4%set,pos/elev,20;%sgl?5%print,pos/elev"), Er("%sgl?4%{2,,busy}") + Re("%sgl?5%10"));

  Fault garbage;
  garbage.kind = Fault::Kind::Garbage;
  garbage.path = L"/par/rcv";
  garbage.garbage = "noise";
  sim.AddFault(garbage);
  EXPECT_EQ(Ask("%sgl?6%print,/par/rcv/sn"), "noise");

  Fault drop;
  drop.kind = Fault::Kind::Drop;
  drop.path = L"/par/dev";
  sim.AddFault(drop);
  // The first item is answered before the line drops, the second triggers the drop without a
  // reply, and the third is not read.
  EXPECT_EQ(Ask("%sgl?7%;%sgl?8%print,/par/dev/ser/a/rate;%sgl?9%"), Re("%sgl?7%"));
  EXPECT_TRUE(link.dropped);
  // The asks so far logged 3, 1, 2, 1 and 2 commands.
  EXPECT_EQ(sim.LogSize(), 9u);  // the command after the drop never arrived

  sim.ClearFaults();
  EXPECT_EQ(Ask("%sgl?10%print,/par/rcv/sn"), Re("%sgl?10%\"SIM 00042\""));
}

TEST_F(SimulatorTest, LinesArriveInAnyChunks) {
  // The cuts fall inside a path and between "\r" and "\n". Nothing is answered before a line is
  // complete, and the second command shows that "\n" alone also ends a line.
  sim.OnBytes(link, "%sgl?1%print,/pa");
  EXPECT_EQ(link.Take(), "");
  sim.OnBytes(link, "r/pos/elev\r");
  sim.OnBytes(link, "\n%sgl?2%\n");
  EXPECT_EQ(link.Take(), Re("%sgl?1%10") + Re("%sgl?2%"));
}

TEST(SimulatorFrames, MessagesCarryTheChecksumOfTheirKind) {
  // RE: none; PG: one checksum byte; MS: ",", then two hex digits; >>: two hex digits.
  EXPECT_EQ(ferrox::sim::Frame("RE", "ok"), "RE002ok");
  const std::string pg = ferrox::sim::Frame("PG", "ab");
  EXPECT_EQ(pg.substr(0, 7), "PG003ab");
  // The sum runs over the id, the length and the body, and the length already counts the checksum:
  // "ab" and one byte make 003. The cast is needed because char may be signed.
  EXPECT_EQ(static_cast<std::uint8_t>(pg[7]), corvel::CChecksum8::Of("PG003ab"));
  EXPECT_EQ(ferrox::sim::Frame("MS", "ab").substr(0, 8), "MS005ab,");
  EXPECT_EQ(ferrox::sim::Frame(">>", "ab"), ">>004ab0E");
}

TEST(SimulatorTree, BadDataFilesAreReportedWithTheirName) {
  ferrox::sim::CParamTree tree;
  // Three kinds of bad data throw: a file that cannot be read, a param without a path and an
  // unknown type.
  EXPECT_THROW(tree.Load("/nonexistent/receiver.xml"), std::runtime_error);
  EXPECT_THROW(tree.LoadText("<receiver><param value=\"1\"/></receiver>"), std::runtime_error);
  EXPECT_THROW(tree.LoadText("<receiver><param path=\"/par/a\" type=\"color\"/></receiver>"),
               std::runtime_error);
  tree.LoadText("<receiver><param path=\"/par/a/b\" value=\"1\"/><folder path=\"/par/c\"/></receiver>");
  ASSERT_NE(tree.Find(L"/par/a/b"), nullptr);
  EXPECT_TRUE(tree.Find(L"/par/a/b")->IsLeaf());
  // An empty folder is still not a leaf.
  EXPECT_FALSE(tree.Find(L"/par/c")->IsLeaf());
}

}  // namespace
