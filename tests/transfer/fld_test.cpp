#include <gtest/gtest.h>

#include "copier_rig.h"
#include "dtp_harness.h"
#include "loader_harness.h"
#include "simulator/lib/errors.h"
#include "support/boot_files.h"
#include "corvel/IFirmwareLoader.h"

namespace ferrox::test {
namespace {

using corvel::IFirmwareLoader;

class ReceiverLoaderTest : public ::testing::Test {
 protected:
  CopierRig rig;
  TempFolder folder;
  // An image for the simulated receiver's hardware (id 0x2A).
  const std::vector<std::uint8_t> image = ImageFile(0x2A, 6000);
  const std::wstring imagePath = folder.Write("rcv-4.3.ldp", image);
};

TEST_F(ReceiverLoaderTest, CopiesTheImageAndInstallsItForTheReceiverId) {
  // The receiver's answer to block 3 is lost: the copy stands still there for a tenth of its time
  // limit, so the loader sees it half done.
  rig.files().ArmFault({ferrox::sim::DtpFault::Kind::LostAck, 3, 1});
  auto loader = IFirmwareLoader::CreateInstance(rig.receiver(), imagePath.c_str(), 10, 512, false);
  auto log = std::make_shared<ProgressLog>(*loader, rig.clock());
  loader->Subscribe(log, IFirmwareLoader::EVENT_PROGRESS);
  EXPECT_EQ(RunLoader(*loader, rig.clock()), 0u);

  EXPECT_TRUE(rig.files().Read(L"/log/rcv-4.3.ldp") == image);
  const auto installs = rig.sim().Boot().Installs();
  ASSERT_EQ(installs.size(), 1u);
  EXPECT_EQ(installs[0].file, L"/log/rcv-4.3.ldp");
  EXPECT_EQ(installs[0].selector, L"SIM0000042");
  EXPECT_EQ(log->Stages(), (std::vector<unsigned>{1, 4, 6, 8}));
  EXPECT_TRUE(log->Monotone());
  // The copy's percentage while it runs, ending full.
  unsigned last = 0;
  bool sawCopy = false;
  for (const auto& e : log->Entries()) {
    if (e.stage != IFirmwareLoader::STAGE_COPY) continue;
    EXPECT_GE(e.percent, last);
    last = e.percent;
    sawCopy = sawCopy || (e.percent > 0 && e.percent < 100);
  }
  EXPECT_TRUE(sawCopy);
  EXPECT_EQ(last, 100u);

  // The probe came first, the install last.
  const auto commands = rig.Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.back(), L"fld,SIM0000042,\"/log/rcv-4.3.ldp\"");
  auto probe = std::find(commands.begin(), commands.end(), L"fld,1,\"/log/\"");
  auto put = std::find_if(commands.begin(), commands.end(),
                          [](const std::wstring& c) { return c.rfind(L"put", 0) == 0; });
  EXPECT_LT(probe, put);
}

TEST_F(ReceiverLoaderTest, InstallsWithoutIdByFileName) {
  auto loader = IFirmwareLoader::CreateInstance(rig.receiver(), imagePath.c_str(), 10, 512, true);
  auto log = std::make_shared<ProgressLog>(*loader, rig.clock());
  loader->Subscribe(log, IFirmwareLoader::EVENT_PROGRESS);
  EXPECT_EQ(RunLoader(*loader, rig.clock()), 0u);
  const auto installs = rig.sim().Boot().Installs();
  ASSERT_EQ(installs.size(), 1u);
  EXPECT_EQ(installs[0].selector, L"");
  EXPECT_EQ(rig.Commands().back(), L"fldi,\"/log/rcv-4.3.ldp\"");
  EXPECT_EQ(log->Stages(), (std::vector<unsigned>{1, 4, 6, 3, 8}));
}

TEST_F(ReceiverLoaderTest, ReceiverWithoutFirmwareLoadingFailsBeforeAnyCopy) {
  for (bool withoutId : {false, true}) {
    ferrox::sim::Fault fault;
    fault.kind = ferrox::sim::Fault::Kind::Error;
    fault.word = withoutId ? L"fldi" : L"fld";
    fault.errorText = ferrox::sim::errors::kWrongCommand;
    rig.sim().AddFault(fault);
    auto loader = IFirmwareLoader::CreateInstance(rig.receiver(), imagePath.c_str(), 10, 512, withoutId);
    EXPECT_EQ(RunLoader(*loader, rig.clock()), 50u);
    EXPECT_FALSE(rig.files().Size(L"/log/rcv-4.3.ldp"));
    rig.sim().ClearFaults();
  }
}

// A file that is no image for this receiver (a random one of 4 KB, named as firmware): the
// receiver refuses to install it, for either form of the command, and the load fails.
TEST_F(ReceiverLoaderTest, AFileThatIsNoImageForTheReceiverIsRefused) {
  const std::vector<std::uint8_t> bytes = Pattern(4096, 7);
  ASSERT_NE(bytes[19], 0x2A);
  ASSERT_NE(bytes[0], 0xFF);
  const std::wstring path = folder.Write("random.ldp", bytes);
  for (const bool withoutId : {false, true}) {
    SCOPED_TRACE(withoutId);
    auto loader = IFirmwareLoader::CreateInstance(rig.receiver(), path.c_str(), 10, 512, withoutId);
    try {
      RunLoader(*loader, rig.clock());
      ADD_FAILURE() << "installed";
    } catch (const pellard::CCommException& e) {
      EXPECT_NE(std::wstring(e.GetReply()).find(L"wrong"), std::wstring::npos) << e.what();
    }
    EXPECT_TRUE(rig.sim().Boot().Installs().empty());
  }
}

TEST_F(ReceiverLoaderTest, CopyErrorsPassThrough) {
  rig.files().SetLimits(1000, 10);
  auto loader = IFirmwareLoader::CreateInstance(rig.receiver(), imagePath.c_str(), 10, 512, false);
  EXPECT_EQ(RunLoader(*loader, rig.clock()), 112u);
  EXPECT_TRUE(rig.sim().Boot().Installs().empty());
}

// The port loader's capture by command: the receiver is reset into its boot stage, which then
// takes the loader and the image over the same link.
TEST(CommandCaptureTest, ResetsTheRunningReceiverIntoItsBootStage) {
  AutoClockScope clock;
  WatchedLink link(clock.clock());
  sim::CSimReceiver sim;
  sim::CSimPortLink simLink(sim, link.Peer(), L"dev/ser/a");
  TempFolder folder;
  const auto loaderBytes = LoaderFile(0x2A, 500);
  const auto imageBytes = ImageFile(0x2A, 4000);
  const std::wstring loaderPath = folder.Write("l.ldr", loaderBytes);
  const std::wstring imagePath = folder.Write("i.ldp", imageBytes);
  auto loader = IFirmwareLoader::CreateInstance(link.System(), false, 0, IFirmwareLoader::CAPTURE_BY_COMMAND,
                                                loaderPath.c_str(), imagePath.c_str());
  // The loader opens a receiver object of its own; time waits until its I/O thread runs.
  pellard::CEvent& reader = link.FirstReader(corvel::test::PortPair::A);
  const int starting = clock->AddBusyProbe([&] { return !reader.IsSet(); });
  EXPECT_EQ(RunLoader(*loader, clock.clock()), 0u);
  clock->RemoveBusyProbe(starting);

  // The boot stage records its run once its last byte has gone.
  clock->Idle([&] { EXPECT_TRUE(sim.Boot().WaitForBoots(1)); });
  const auto boots = sim.Boot().Boots();
  ASSERT_EQ(boots.size(), 1u);
  EXPECT_EQ(boots[0].outcome, ferrox::sim::CBootPeer::Outcome::Loaded);
  EXPECT_EQ(boots[0].loader, loaderBytes);
  EXPECT_EQ(boots[0].image, imageBytes);
  const auto log = sim.GetLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().text, L"set,reset,yes");
}

}  // namespace
}  // namespace ferrox::test
