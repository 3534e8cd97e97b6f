// What every modem firmware loader shares, shown with the CC2541 loader against its simulated
// boot loader: starting, stopping, restarting, the stored error and the reading of the image.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <thread>

#include "loader_rig.h"
#include "sendrel/loaders/bootloaderframe.h"
#include "sendrel/loaders/cc2541firmwareloader.h"
#include "sendrel/loaders/loadertable.h"
#include "sendrel/loaders/satelfirmwareloader.h"
#include "simulator/lib/modems/simbootloader.h"

namespace {

using corvel::CCC2541FirmwareLoader;
using corvel::CModemFirmwareLoader;
using corvel::CModemPyreloException;
using corvel::IFirmwareLoader;
using ferrox::sim::CSimBootLoader;
using ferrox::sim::CSimBootLoaderCore;
using ferrox::test::LoaderRig;
using ferrox::test::Notices;
using ferrox::test::Pattern;
using ferrox::test::RecordingNotice;
using ferrox::test::TestRadio;
using Bytes = std::vector<std::uint8_t>;

struct LoaderframeRig : LoaderRig<CSimBootLoader> {
  using LoaderRig::LoaderRig;
  std::shared_ptr<IFirmwareLoader> Loader(const pellard::ustring& path) {
    return CModemFirmwareLoader::Share(std::make_shared<CCC2541FirmwareLoader>(radio, path.c_str()));
  }
};

// A boot loader that never answers a write: the run waits in its tries until stopped.
CSimBootLoader::Options SilentWrites() {
  CSimBootLoader::Options options;
  options.faults.fault = CSimBootLoaderCore::FAULT_SILENT;
  options.faults.command = corvel::CBootLoaderFrame::CMD_WRITE;
  return options;
}

// A loader whose exchange fails with something that is no error of this system.
class ThrowingLoader final : public CModemFirmwareLoader {
 public:
  ThrowingLoader(std::shared_ptr<corvel::IModem> modem, const wchar_t* path)
      : CModemFirmwareLoader(std::move(modem), path) {}

 private:
  void CheckImage(std::vector<std::uint8_t>&) const override {}
  void Exchange(const std::vector<std::uint8_t>&) override { throw std::bad_alloc(); }
};

TEST(LoaderFrame, ConstructionNeedsAModemWithAPort) {
  auto unattached = std::make_shared<TestRadio>(TestRadio::Info());
  for (const std::shared_ptr<corvel::IModem>& modem : {std::shared_ptr<corvel::IModem>(), std::shared_ptr<corvel::IModem>(unattached)}) {
    try {
      CCC2541FirmwareLoader loader(modem, L"image.bin");
      ADD_FAILURE() << "constructed";
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
  }
}

TEST(LoaderFrame, StopOnALoaderNeverStartedReturnsAtOnce) {
  LoaderframeRig rig;
  auto loader = rig.Loader(rig.WriteImage(Pattern(64)));
  loader->Stop();
  EXPECT_FALSE(loader->IsRunning());
  unsigned percent = 7;
  EXPECT_EQ(loader->GetProgress(percent), 0u);
  EXPECT_EQ(percent, 0u);
  EXPECT_NO_THROW(loader->RethrowError());
}

TEST(LoaderFrame, StartTwiceRunsTheSecondAloneAfterTheFirstEnded) {
  LoaderframeRig rig;
  const Bytes image = Pattern(128);
  auto loader = rig.Loader(rig.WriteImage(image));
  auto notices = RecordingNotice::On(*loader, {IFirmwareLoader::EVENT_PROGRESS, IFirmwareLoader::EVENT_FAILED,
                                               IFirmwareLoader::EVENT_THREAD_ENDED});
  loader->Start();
  loader->Start();
  rig.WaitUntil(*loader, [&] {
    const auto events = notices->Events();
    return std::count(events.begin(), events.end(), IFirmwareLoader::EVENT_THREAD_ENDED) == 2;
  });
  rig.clock->Idle([&] { loader->Stop(); });
  EXPECT_NO_THROW(loader->RethrowError());
  const auto events = notices->Events();
  ASSERT_EQ(std::count(events.begin(), events.end(), IFirmwareLoader::EVENT_THREAD_ENDED), 2);
  // The first run's 8 comes before anything of the second.
  const auto first = std::find(events.begin(), events.end(), IFirmwareLoader::EVENT_THREAD_ENDED);
  EXPECT_EQ(std::vector<unsigned>(first + 1, events.end()), Notices(5, false));
  EXPECT_EQ(rig.modem.Flash(), image);
  loader->Unsubscribe(notices, 0);
}

TEST(LoaderFrame, StageIsZeroRightAfterStartUntilTheNewRunSetsOne) {
  LoaderframeRig rig;
  const pellard::ustring path = rig.WriteImage(Pattern(64));
  auto loader = rig.Loader(path);
  ASSERT_EQ(rig.RunLoader(*loader).code, 0u);
  unsigned percent = 0;
  ASSERT_EQ(loader->GetProgress(percent), 8u);
  // The next run's file is a pipe: its worker waits in the open until the test writes.
  const std::string native = rig.dir.native("image.bin");
  std::filesystem::remove(native);
  ASSERT_EQ(::mkfifo(native.c_str(), 0600), 0);
  auto ended = RecordingNotice::On(*loader, {IFirmwareLoader::EVENT_THREAD_ENDED});
  loader->Start();
  EXPECT_EQ(loader->GetProgress(percent), 0u);
  EXPECT_EQ(percent, 0u);
  const int fd = ::open(native.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ::close(fd);
  ASSERT_TRUE(ended->WaitFor(1));
  rig.clock->Idle([&] { loader->Stop(); });
  // A pipe reads as an empty image: refused before stage 1.
  EXPECT_EQ(loader->GetProgress(percent), 0u);
  EXPECT_THROW(loader->RethrowError(), CModemPyreloException);
  loader->Unsubscribe(ended, 0);
}

TEST(LoaderFrame, RethrowErrorRaisesTheSameTypeAndCodeOnTheCallersThread) {
  CSimBootLoader::Options options;
  options.faults.fault = CSimBootLoaderCore::FAULT_STATUS;
  options.faults.command = corvel::CBootLoaderFrame::CMD_HANDSHAKE;
  LoaderframeRig rig(options);
  auto loader = rig.Loader(rig.WriteImage(Pattern(64)));
  ASSERT_EQ(rig.RunLoader(*loader).code, 4u);
  for (int twice = 0; twice < 2; ++twice) {
    try {
      loader->RethrowError();
      ADD_FAILURE() << "no error";
    } catch (const CModemPyreloException& e) {
      EXPECT_EQ(e.GetCode(), 4u);
      EXPECT_EQ(e.GetMessage(), L"Invalid response from the device.");
      EXPECT_EQ(e.GetCategory(), L"Pyrelo");
    }
  }
}

TEST(LoaderFrame, StopMidUploadEndsAtOnceWith1223) {
  LoaderframeRig rig(SilentWrites());
  auto loader = rig.Loader(rig.WriteImage(Pattern(256)));
  auto notices = RecordingNotice::On(*loader, {IFirmwareLoader::EVENT_PROGRESS, IFirmwareLoader::EVENT_FAILED,
                                               IFirmwareLoader::EVENT_THREAD_ENDED});
  loader->Start();
  rig.WaitForStage(*loader, 3);  // the first write is out
  const std::uint64_t stopAt = rig.clock->NowMs();
  rig.clock->Idle([&] { loader->Stop(); });
  EXPECT_LT(rig.clock->NowMs() - stopAt, 1000u);
  EXPECT_EQ(notices->Events(), Notices(2, true));
  unsigned percent = 0;
  EXPECT_EQ(loader->GetProgress(percent), 3u);
  try {
    loader->RethrowError();
    ADD_FAILURE() << "no error";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1223u);
  }
  loader->Unsubscribe(notices, 0);
}

TEST(LoaderFrame, AForeignExceptionIsStoredAs1359AndNotified) {
  LoaderframeRig rig;
  auto loader = CModemFirmwareLoader::Share(std::make_shared<ThrowingLoader>(rig.radio, rig.WriteImage(Pattern(8)).c_str()));
  const auto result = rig.RunLoader(*loader);
  EXPECT_EQ(result.code, 1359u);
  EXPECT_FALSE(result.pyrelo);
  EXPECT_EQ(result.events, Notices(1, true));
}

TEST(LoaderFrame, AFileShorterOnReadingThanItsLengthGives1359) {
  // A kernel attribute file claims a page and reads as a few bytes.
  const char* path = "/sys/devices/system/cpu/online";
  struct stat st {};
  if (::stat(path, &st) != 0 || st.st_size < 64) GTEST_SKIP() << "no attribute file that claims more than it holds";
  LoaderframeRig rig;
  auto loader = rig.Loader(pellard::ustring::fromUtf8(path));
  const auto result = rig.RunLoader(*loader);
  EXPECT_EQ(result.code, 1359u);
  EXPECT_TRUE(result.progress.empty());
  EXPECT_EQ(rig.modem.ReadCount(), 0u);
}

TEST(LoaderFrame, AMissingFileSurfacesTheOpenError) {
  LoaderframeRig rig;
  auto loader = rig.Loader(rig.dir.wide("missing.bin"));
  const auto result = rig.RunLoader(*loader);
  EXPECT_NE(result.code, 0u);
  EXPECT_FALSE(result.pyrelo);
  EXPECT_EQ(result.events, Notices(0, true));
}

TEST(LoaderFrame, AVanishedPortSurfacesThePortsError) {
  LoaderframeRig rig(SilentWrites());
  auto loader = rig.Loader(rig.WriteImage(Pattern(256)));
  auto notices = RecordingNotice::On(*loader, {IFirmwareLoader::EVENT_PROGRESS});
  auto ended = RecordingNotice::On(*loader, {IFirmwareLoader::EVENT_THREAD_ENDED});
  loader->Start();
  rig.WaitForStage(*loader, 3);
  const std::uint64_t goneAt = rig.clock->NowMs();
  rig.Unplug();
  rig.WaitUntil(*loader, [&] { return ended->Count() == 1; });
  EXPECT_LT(rig.clock->NowMs() - goneAt, 10000u);
  rig.clock->Idle([&] { loader->Stop(); });
  try {
    loader->RethrowError();
    ADD_FAILURE() << "no error";
  } catch (const CModemPyreloException& e) {
    ADD_FAILURE() << "a loader error " << e.GetCode() << " instead of the port's";
  } catch (const pellard::CStdException& e) {
    EXPECT_NE(e.GetCategory(), L"CC2541FirmwareLoader");
  }
  loader->Unsubscribe(notices, 0);
  loader->Unsubscribe(ended, 0);
}

TEST(LoaderFrame, TheTableChoosesTheLoaderByModemId) {
  struct Case {
    const wchar_t* id;
    bool cc2541;
    bool satel;
  };
  const Case cases[] = {
      {L"Orvanta|CC2541_BLE", true, false}, {L"Orvanta|CC2541_BLE_S", true, false},
      {L"Orvanta|Quessa_SURV", false, true}, {L"Sim|R1", false, false}, {L"Orvanta|CC2541", false, false},
  };
  LoaderframeRig rig;
  for (const Case& c : cases) {
    auto info = TestRadio::Info();
    info.id = c.id;
    auto modem = std::make_shared<TestRadio>(info);
    modem->Attach(rig.port, nullptr, nullptr);
    const auto loader = corvel::CreateModemLoader(modem, L"image.bin");
    EXPECT_EQ(loader != nullptr, c.cc2541 || c.satel);
    EXPECT_EQ(dynamic_cast<CCC2541FirmwareLoader*>(loader.get()) != nullptr, c.cc2541);
    EXPECT_EQ(dynamic_cast<corvel::CSatelFirmwareLoader*>(loader.get()) != nullptr, c.satel);
  }
  EXPECT_EQ(corvel::CreateModemLoader(nullptr, L"image.bin"), nullptr);
}

}  // namespace
