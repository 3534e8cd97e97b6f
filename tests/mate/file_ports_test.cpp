// What the file explorer's pages ask the receiver about its files, over a pty to the simulated
// receiver: the file ports and the files they write, the listing of a folder in both name forms,
// and the drives' attributes in the parameter cache.
#include <gtest/gtest.h>

#include "corvel/IFirmwareCache.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/pty_rig.h"

namespace {

using corvel::RECEIVER_FILE;
using ferrox::test::PtyRig;

// The profile is loaded into a new simulated receiver for each test, so changes to the tree do not
// reach the next one.
class MateFilePorts : public ::testing::Test {
 protected:
  MateFilePorts() { rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile("profiles/explorer.xml")); }
  PtyRig rig;
};

TEST_F(MateFilePorts, ThePortsAreTheFileFamilyAndAnExtendedReceiverWithoutAnyHasTheFirst) {
  std::set<corvel::zqv::EDev> ports;
  rig.mate->GetFilePorts(ports);
  EXPECT_EQ(ports, (std::set<corvel::zqv::EDev>{corvel::zqv::EDev(1200), corvel::zqv::EDev(1201)}));

  // The tree is changed directly in the simulator, so whatever the receiver has kept is dropped
  // before the next reading.
  rig.sim.RemoveValue(L"/cur/file");
  rig.receiver->InvalidateCache(L"");
  rig.mate->GetFilePorts(ports);
  // The set still held two ports from the first call, so this also shows that the call replaces
  // its content.
  EXPECT_TRUE(ports.empty());
  // There are still no file entries; this value alone turns the empty result into port 1200.
  rig.sim.SetValue(L"/ext/rcv/ver/hw", L"3");
  rig.receiver->InvalidateCache(L"");
  rig.mate->GetFilePorts(ports);
  EXPECT_EQ(ports, (std::set<corvel::zqv::EDev>{corvel::zqv::EDev(1200)}));
}

TEST_F(MateFilePorts, APortsFileNameComesWithoutItsFolderAndItsSizeGrowsWithTime) {
  rig.sim.SetValue(L"/cur/file/a", L"day \"1\".zqv");
  rig.sim.SetValue(L"/sim/file/a/rate", L"512");
  const auto port = corvel::zqv::EDev(1200);
  struct Case {
    bool full, quoted;
    const wchar_t* command;
  };
  // The four cases cover both switches: full adds &full and quoted adds :{qu} after it. The
  // returned name is the same each time, without folder or outer quotes and with its inner quotes
  // kept.
  for (const Case c : {Case{false, false, L"print,/cur/file/a"}, Case{true, false, L"print,/cur/file/a&full"},
                       Case{true, true, L"print,/cur/file/a&full:{qu}"}, Case{false, true, L"print,/cur/file/a:{qu}"}}) {
    // Empties the record of commands, so that the Take after the call returns just the one it
    // sent.
    rig.Take();
    EXPECT_EQ(rig.mate->GetFilePortFileName(port, c.full, c.quoted), L"day \"1\".zqv") << c.command;
    EXPECT_EQ(rig.Take(), std::vector<std::wstring>{c.command});
  }
  // Only the growth is checked, as the starting size depends on the simulator. At 512 bytes a
  // second, 3000 ms add 1536 bytes.
  const std::int64_t start = rig.mate->GetFilePortFileSize(port);
  rig.clock->Advance(3000);
  EXPECT_EQ(rig.mate->GetFilePortFileSize(port), start + 3 * 512);
  rig.sim.SetValue(L"/cur/file/b", L"");
  // A port without a file gives an empty name, not an exception.
  EXPECT_EQ(rig.mate->GetFilePortFileName(corvel::zqv::EDev(1201), false, true), L"");
}

TEST_F(MateFilePorts, TheListingGivesTheFolderFilesWithQuotedOrBareNames) {
  // The time stamp is 86401 s after the start of 1988, which must come back as day 2, second 1.
  rig.sim.Files().Write(L"/log/a,\"b\".zqv", std::vector<std::uint8_t>(10, 0), L"1988Y01M02D00h00m01s");
  // Neither this file in a subfolder nor the next one on the stick may show up: the listing covers
  // the folder's own files only.
  rig.sim.Files().Write(L"/log/sub/skip.zqv", std::vector<std::uint8_t>(1, 0));
  rig.sim.Files().Write(L"/ms/elsewhere", std::vector<std::uint8_t>(1, 0));
  std::vector<RECEIVER_FILE> files;
  rig.mate->GetFiles(files, L"/log/", true);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, L"a,\"b\".zqv");
  EXPECT_EQ(files[0].size, 10);
  EXPECT_EQ(files[0].time.wDay, 2);
  EXPECT_EQ(files[0].time.wSecond, 1);

  rig.sim.Files().Write(L"/log/plain.zqv", std::vector<std::uint8_t>(4, 0));
  rig.mate->GetFiles(files, L"/log/", false);
  ASSERT_EQ(files.size(), 1u) << "a bare name with a comma splits into an item that is skipped";
  EXPECT_EQ(files[0].name, L"plain.zqv");
}

// The stick's files only while it is mounted; sizes past 32 bits come through whole.
TEST_F(MateFilePorts, TheSticksFilesAreListedWhileItIsMounted) {
  rig.sim.Files().Write(L"/ms/a.zqv", std::vector<std::uint8_t>(3, 0));
  std::vector<RECEIVER_FILE> files;
  // A try block instead of EXPECT_THROW, because the reply inside the exception is checked as
  // well.
  try {
    rig.mate->GetMassStorageFiles(files);
    ADD_FAILURE() << "a stick that is not there was listed";
  } catch (const pellard::CCommException& e) {
    EXPECT_NE(e.GetReply().find(L"file system not mounted"), pellard::ustring::npos) << e.GetReply().toUtf8();
  }
  // The file was written before mounting; mounting alone makes it visible.
  rig.sim.SetValue(L"/par/dev/blk/ms/fs/mount", L"on");
  rig.mate->GetMassStorageFiles(files);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, L"a.zqv");
  EXPECT_EQ(files[0].size, 3);
}

TEST_F(MateFilePorts, AttributePrintsAreCachedUnderTheirPathWithTheAttribute) {
  rig.receiver->EnableCache(true);
  // With :on the reply names its value, and that gives the cache a path to keep it under.
  // CACHE_NEVER does not stop the reply from being stored.
  rig.mate->Execute(L"print,/dev/blk/b&block_size:on", corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
  // A path without a leading slash is taken below /par/, and printing a branch fills the cache
  // with the values beneath it, such as cur/act and b/size.
  rig.mate->Execute(L"print,dev/blk:on", corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
  corvel::IFirmwareCache* cache = rig.receiver->GetFirmwareCache();
  ASSERT_NE(cache, nullptr);
  // With the "-" fallback a missing value fails as a readable mismatch instead of throwing.
  EXPECT_EQ(cache->GetRawParameterValue(L"/dev/blk/b&block_size").value_or(L"-"), L"4096");
  EXPECT_EQ(cache->GetRawParameterValue(L"/par/dev/blk/cur/act").value_or(L"-"), L"a");
  EXPECT_EQ(cache->GetRawParameterValue(L"/par/dev/blk/b/size").value_or(L"-"), L"8589934592");
  // A plain print is not what the cache keeps.
  rig.receiver->InvalidateCache(L"");
  rig.mate->Execute(L"print,/dev/blk/a&blocks", corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
  EXPECT_FALSE(cache->GetRawParameterValue(L"/dev/blk/a&blocks").has_value());
  rig.receiver->EnableCache(false);
}

}  // namespace
