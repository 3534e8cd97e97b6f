// The mate's file listing and file-system readings against a recording session: the command
// texts, the listing's records in reply order with the items that do not parse skipped, the
// initialisation pair, and the text helpers the explorer reads its replies with.
#include <gtest/gtest.h>

#include "fakes.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace {

using corvel::CZqvReceiverMate;
using corvel::ISession;
using corvel::RECEIVER_FILE;
using ferrox::test::FakeReceiver;
using ferrox::test::Reply;
namespace zqv = corvel::zqv;

// Each test gets a new receiver and a mate on top of it. The receiver has to be declared before
// the mate, whose initialiser uses it.
class MateFileListing : public ::testing::Test {
 protected:
  void Answer(std::wstring reply) {
    // The script holds its own copy of the reply, as it runs long after this call has returned. It
    // answers every later command alike until it is replaced.
    receiver->session->SetScript([reply](const ISession::COMMAND&) { return Reply(reply); });
  }
  std::shared_ptr<FakeReceiver> receiver = std::make_shared<FakeReceiver>();
  CZqvReceiverMate mate{receiver};
};

TEST_F(MateFileListing, RecordsComeInReplyOrderAndItemsThatDoNotParseAreSkipped) {
  // Three of the seven items survive: "bad" has two fields, "n" a size that is not a number, "c"
  // four fields, and "loose" is not in braces.
  Answer(L"{{\"b \\\"x\\\", 1\",1024,86400},{\"a\",-1,0},{\"bad\",12},{\"n\",big,5},{\"c\",7,60,1},\"loose\",{\"d\",0,1}}");
  // Starts with two records to show that the old content is replaced: three come back, not five.
  std::vector<RECEIVER_FILE> files(2);
  mate.GetFiles(files, L"/log/", true);
  EXPECT_EQ(receiver->session->Texts(), (std::vector<std::wstring>{L"print,/log/&[name,size,time]:{qu}"}));
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].name, L"b \"x\", 1");
  EXPECT_EQ(files[0].size, 1024);
  // Times count seconds from the start of 1988, so 86400 is one day later, 2 January.
  EXPECT_EQ(files[0].time.wYear, 1988);
  EXPECT_EQ(files[0].time.wDay, 2);
  EXPECT_EQ(files[1].name, L"a");
  // The size is signed, and -1 comes through as it was sent.
  EXPECT_EQ(files[1].size, -1);
  EXPECT_EQ(files[2].name, L"d");
  EXPECT_EQ(files[2].time.wSecond, 1);

  // Drops the first command, so the next check sees only the listing with bare names, which lacks
  // the :{qu} suffix.
  receiver->session->Clear();
  Answer(L"{{site1,10,0}}");
  mate.GetFiles(files, L"/blk/b/", false);
  EXPECT_EQ(receiver->session->Texts(), (std::vector<std::wstring>{L"print,/blk/b/&[name,size,time]"}));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, L"site1");
}

TEST_F(MateFileListing, AnEmptyOrMalformedListingGivesNoRecordsAndADirectoryThatBreaksTheCommandIsRefused) {
  std::vector<RECEIVER_FILE> files(1);
  // In the third reply the inner item is whole but the outer brace is never closed, and that
  // discards the entire listing.
  for (const wchar_t* reply : {L"{}", L"", L"{{\"a\",1,2}", L"oops"}) {
    Answer(reply);
    mate.GetFiles(files, L"/log/", true);
    EXPECT_TRUE(files.empty()) << pellard::ustring(reply).toUtf8();
  }
  receiver->session->Clear();
  // The comma would turn the rest of the directory into further command fields. The refusal comes
  // before sending, which the empty log after it proves.
  EXPECT_THROW(mate.GetFiles(files, L"/log/,set,x", false), pellard::CWinException);
  EXPECT_TRUE(receiver->session->Texts().empty());
}

TEST_F(MateFileListing, FileSystemInitIsTwoNumbersInBracesOrNothing) {
  struct Case {
    const wchar_t* reply;
    std::uint64_t total, done;
  };
  // Blanks around the numbers are allowed. One number, three numbers, missing braces or letters
  // give 0 for both values rather than an exception.
  const Case cases[] = {{L"{100,40}", 100, 40}, {L"{ 100 , 100 }", 100, 100}, {L"{100}", 0, 0},
                        {L"100,40", 0, 0},      {L"{a,b}", 0, 0},            {L"{1,2,3}", 0, 0}};
  for (const Case& c : cases) {
    Answer(c.reply);
    EXPECT_EQ(mate.GetFileSystemInit(), std::make_pair(c.total, c.done)) << pellard::ustring(c.reply).toUtf8();
  }
  EXPECT_EQ(receiver->session->Sent().back().text, L"print,stat/fsinit");
  // Texts() would not show the cache mode, so the recorded command itself is looked at.
  EXPECT_EQ(receiver->session->Sent().back().cacheMode, 0);
}

TEST(MateFileTexts, BoolsAndReceiverSeconds) {
  EXPECT_EQ(zqv::BoolToText(true), L"on");
  EXPECT_EQ(zqv::BoolToText(false, L"y", L"n"), L"n");
  // Blanks are trimmed and case is ignored, but the whole word has to match: "yess" and "1" count
  // as false.
  for (const wchar_t* yes : {L"on", L" Y ", L"yes", L"TRUE"}) EXPECT_TRUE(zqv::ParseBool(yes));
  for (const wchar_t* no : {L"off", L"n", L"", L"1", L"yess"}) EXPECT_FALSE(zqv::ParseBool(no));
  // 1234567890 s is 14288 days and 84690 s. From 1 January 1988 the days lead to 13 February 2027,
  // and the rest is 23:31:30.
  const pellard::CSystemTime t = zqv::ReceiverSecondsToTime(L"1234567890");
  EXPECT_EQ(t.wYear, 2027);
  EXPECT_EQ(t.wMonth, 2);
  EXPECT_EQ(t.wDay, 13);
  EXPECT_EQ(t.wHour, 23);
  EXPECT_EQ(t.wMinute, 31);
  EXPECT_EQ(t.wSecond, 30);
  // Text that is not a number gives the same date as 0 seconds, not an all-zero time.
  EXPECT_EQ(zqv::ReceiverSecondsToTime(L"x").wYear, 1988);
}

}  // namespace

namespace {

TEST_F(MateFileListing, CopyCommandsEscapeBothNamesAndTheStatusReadsItsFieldsInAnyOrder) {
  Answer(L"");
  // The name holds one quote and one backslash; each gets a backslash in front in the command.
  // Without a second name the command ends after the first.
  mate.CopyFile(L"/log/a\"b\\c.zqv");
  mate.CopyFile(L"/log/x.zqv", std::wstring_view(L"/ms/y \"1\".zqv"));
  mate.CancelCopy();
  EXPECT_EQ(receiver->session->Texts(),
            (std::vector<std::wstring>{L"copy,\"/log/a\\\"b\\\\c.zqv\"", L"copy,\"/log/x.zqv\",\"/ms/y \\\"1\\\".zqv\"",
                                       L"copy,cancel,on"}));
  struct Case {
    const wchar_t* reply;
    std::uint32_t insize, outsize, status;
  };
  // Fields are found by name, so order and blanks do not matter. A field that is missing, not a
  // number or negative reads as 0, as does an empty reply.
  const Case cases[] = {{L"{insize=4096,outsize=512,status=0}", 4096, 512, 0},
                        {L"{status=12,insize=10}", 10, 0, 12},
                        {L"{ outsize=7 , status=40 }", 0, 7, 40},
                        {L"{status=x,insize=-1}", 0, 0, 0},
                        {L"", 0, 0, 0}};
  for (const Case& c : cases) {
    Answer(c.reply);
    const auto s = mate.GetCopyStatus();
    EXPECT_EQ(s.insize, c.insize) << pellard::ustring(c.reply).toUtf8();
    EXPECT_EQ(s.outsize, c.outsize) << pellard::ustring(c.reply).toUtf8();
    EXPECT_EQ(s.status, c.status) << pellard::ustring(c.reply).toUtf8();
  }
}

TEST_F(MateFileListing, ADriveWithoutRecoveryIsNeverInRecoveryMode) {
  std::wstring removed = L"on";
  bool present = false;
  // Both variables are captured by reference, so changing them below changes the next answers
  // without a new script.
  receiver->session->SetScript([&](const ISession::COMMAND& c) {
    // A search with rfind from position 0 is a prefix test; it tells the question whether the path
    // exists from the print of its value.
    if (c.text.rfind(L"list,", 0) == 0) return present ? Reply(L"{}") : ferrox::test::ErrorReply(L"{3,,wrong 1st parameter}");
    return Reply(removed);
  });
  // The value is already "on" here, so false can only come from the failed list, and the log shows
  // that no print followed it.
  EXPECT_FALSE(mate.IsDriveRemoved());
  EXPECT_EQ(receiver->session->Texts(), (std::vector<std::wstring>{L"list,/par/dev/blk/a/removed"}));
  present = true;
  EXPECT_TRUE(mate.IsDriveRemoved());
  removed = L"off";
  EXPECT_FALSE(mate.IsDriveRemoved());
}

}  // namespace

namespace {

// The stick's files: the same listing under "/ms/", sizes past 32 bits kept; its sizes from
// kilobytes to bytes in 64 bits.
TEST_F(MateFileListing, TheSticksFilesAndSizesComeFromItsOwnPaths) {
  // 3000000000 is above 2147483647, the largest signed 32-bit number. The second item has four
  // fields and is skipped.
  Answer(L"{{a.zqv,3000000000,0},{b.zqv,7,60,2}}");
  std::vector<RECEIVER_FILE> files;
  mate.GetMassStorageFiles(files);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].size, 3000000000);
  Answer(L"31250000");
  // 31250000 KB * 1024 is 32000000000 bytes; the one script answers both the size and the free
  // space.
  EXPECT_EQ(mate.GetMassStorageSize(), 32000000000);
  EXPECT_EQ(mate.GetMassStorageFree(), 32000000000);
  EXPECT_EQ(receiver->session->Texts(),
            (std::vector<std::wstring>{L"print,/ms/&[name,size,time]", L"print,dev/blk/ms/fs/size",
                                       L"print,dev/blk/ms/fs/free"}));
}

}  // namespace
