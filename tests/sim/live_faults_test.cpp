// Faults given to the simulated receiver program on its command line: a block transfer fault
// spoils the next transfer only, a bad checksum every second frame leaves the SDK's frame
// detector every other frame, and the program ends at once on SIGTERM while a client streams.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "corvel/INotice.h"
#include "pellard/wait.h"
#include "sdk_client.h"
#include "simrcv_process.h"
#include "tavrin/transfer/IDataAccessor.h"
#include "tavrin/transfer/IFileCopier.h"

namespace {

using corvel::IFileCopier;
using ferrox::test::SimProcess;
using ferrox::test::WynClient;
using ferrox::test::WynFrame;

// Runs an upload to its end; true when it succeeded (false too when the guard ended the wait).
bool Upload(IFileCopier& copier, std::vector<std::uint8_t>& local) {
  auto ended = corvel::INoticeOverlapped::CreateInstance(corvel::INoticeOverlapped::Options{true, false});
  copier.Subscribe(ended, IFileCopier::EVENT_THREAD_ENDED);
  copier.Start(corvel::IDataAccessor::CreateInstance(local), L"/log/f.bin", 10, 1024, IFileCopier::TO_RECEIVER,
               IFileCopier::MODE_OVERWRITE);
  const bool done = pellard::WaitAny({ended.get()}, 60000) == pellard::WAIT_OBJECT_0;
  copier.Unsubscribe(ended, 0);
  if (!done) return false;
  try {
    copier.RethrowError();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TEST(SimLiveFaults, ABlockTransferFaultSpoilsTheNextTransferOnly) {
  SimProcess sim({"--quiet", "--no-tcp", "--fault", "dtp:abort:2"});
  ferrox::test::SdkClient sdk(sim.PtyPath());
  std::vector<std::uint8_t> data(8 * 1024, 0x5A);
  auto copier = IFileCopier::CreateInstance(sdk.receiver);
  EXPECT_FALSE(Upload(*copier, data)) << "the receiver aborted at the third block";
  EXPECT_TRUE(Upload(*copier, data)) << "the fault was used up";
  pellard::SYSTEMTIME time{};
  EXPECT_EQ(sdk.mate->GetFileInfo(L"f.bin", time, false), 8 * 1024);
}

TEST(SimLiveFaults, EverySecondFrameWithABadChecksumIsLostToTheDetector) {
  SimProcess sim({"--quiet", "--no-pty", "--fault", "badsum:2"});
  auto client = WynClient::Tcp(sim.TcpPort());
  client->Write("%sgl?1%em,/cur/term,wyn/RT:{0.1}\r\n%sgl?2%em,/cur/term,wyn/ET:{0.1}\r\n");
  WynFrame frame;
  ASSERT_TRUE(client->Reply("sgl?2", frame));
  // Each epoch is RT then ET; the second of every pair is spoilt, whichever comes first.
  std::vector<std::string> ids;
  while (ids.size() < 10 && client->Next(frame)) ids.push_back(frame.Id());
  ASSERT_EQ(ids.size(), 10u);
  for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[0]) << "only one of each pair arrives";
}

TEST(SimLiveProgram, PrintsEveryCommandAndStaysUpWhenAClientGoes) {
  SimProcess sim({"--no-pty"});
  WynFrame frame;
  for (int round = 1; round <= 2; ++round) {
    auto client = WynClient::Tcp(sim.TcpPort());
    const std::string tag = "sgl?" + std::to_string(round);
    client->Write("%" + tag + "%print,/par/rcv/model@00\r\n");
    ASSERT_TRUE(client->Reply(tag, frame));
    EXPECT_EQ(frame.Id(), "ER") << "a wrong checksum";
    // The port is dev/tcp/a, or b when the first client's connection has not ended yet.
    EXPECT_TRUE(sim.WaitForOutput(" <- %" + tag + "% print,/par/rcv/model  (checksum WRONG)"));
  }
}

TEST(SimLiveFaults, SigtermEndsTheProgramAtOnceWhileAClientStreams) {
  SimProcess sim({"--quiet"});
  auto client = WynClient::Tcp(sim.TcpPort());
  client->Write("%sgl?1%em,/cur/term,wyn/RT:{0.05}\r\n");
  WynFrame frame;
  ASSERT_TRUE(client->Reply("sgl?1", frame));
  ASSERT_TRUE(client->Next(frame));
  const int status = sim.Stop();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
