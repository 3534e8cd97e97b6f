// A modem firmware loader against a simulated device on a pty: the image file, the loader on the
// rig's modem, and what its run showed (progress pairs, notices, the stored error).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "corvel/IFirmwareLoader.h"
#include "support_sim/modem_rig.h"
#include "pellard/file.h"
#include "sendrel/loaders/modemfirmwareloader.h"
#include "sendrel/modempyreloexception.h"
#include "support/loader_run.h"
#include "support/recording_notice.h"
#include "support/temp_dir.h"

namespace ferrox::test {

struct LoaderResult {
  std::uint32_t code = 0;  // 0: success
  bool pyrelo = false;     // code is a CModemPyreloException's
  std::vector<std::pair<unsigned, unsigned>> progress;
  std::vector<unsigned> events;  // the notices 1, 9 and 8 in the order they came
};

inline std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed = 7) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + seed + i / 251) & 0xFF);
  return bytes;
}

template <class Peer>
struct LoaderRig : PeerOnPty<Peer> {
  // The test radio on the line to the device.
  explicit LoaderRig(typename Peer::Options options = {}) : PeerOnPty<Peer>(TestRadio::Info(), std::move(options)) {}

  pellard::ustring WriteImage(const std::vector<std::uint8_t>& bytes, const std::string& name = "image.bin") {
    const pellard::ustring path = dir.wide(name);
    pellard::CFile::WriteReplacing(path, bytes);
    return path;
  }

  // Runs the loader of type L on the image file to its end.
  template <class L>
  LoaderResult Run(const pellard::ustring& imagePath) {
    auto loader = corvel::CModemFirmwareLoader::Share(std::make_shared<L>(this->radio, imagePath.c_str()));
    return RunLoader(*loader);
  }
  template <class L>
  LoaderResult Run(const std::vector<std::uint8_t>& image) {
    return Run<L>(WriteImage(image));
  }

  LoaderResult RunLoader(corvel::IFirmwareLoader& loader) {
    auto log = std::make_shared<ProgressLog>(loader, this->clock.clock());
    loader.Subscribe(log, corvel::IFirmwareLoader::EVENT_PROGRESS);
    auto notices = RecordingNotice::On(loader, {corvel::IFirmwareLoader::EVENT_PROGRESS,
                                                corvel::IFirmwareLoader::EVENT_FAILED,
                                                corvel::IFirmwareLoader::EVENT_THREAD_ENDED});
    LoaderResult result;
    result.code = RunLoaderAs<corvel::CModemPyreloException>(loader, this->clock.clock(), &result.pyrelo);
    loader.Unsubscribe(log, 0);
    loader.Unsubscribe(notices, 0);
    result.progress = log->Pairs();
    result.events = notices->Events();
    return result;
  }

  // Waits on the test clock until the loader's notices make done() true (a bound of virtual time
  // keeps a broken loader from hanging the test: the assertions after it then fail).
  template <class Done>
  void WaitUntil(corvel::IFirmwareLoader& loader, Done done) {
    auto notice = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
    for (unsigned e : {corvel::IFirmwareLoader::EVENT_PROGRESS, corvel::IFirmwareLoader::EVENT_FAILED,
                       corvel::IFirmwareLoader::EVENT_THREAD_ENDED}) {
      loader.Subscribe(notice, e);
    }
    this->clock->RegisterThisThread();
    for (;;) {
      notice->Reset();
      if (done() || pellard::WaitFor(*notice, kWaitBoundMs) != pellard::WAIT_OBJECT_0) break;
    }
    loader.Unsubscribe(notice, 0);
  }
  void WaitForStage(corvel::IFirmwareLoader& loader, unsigned stage) {
    WaitUntil(loader, [&] {
      unsigned percent = 0;
      return loader.GetProgress(percent) == stage;
    });
  }
  static constexpr std::uint32_t kWaitBoundMs = 600000;

  TempDir dir;
};

// The notices of a run: 1 for each progress change, then 9 when it failed, then 8.
inline std::vector<unsigned> Notices(std::size_t progress, bool failed) {
  std::vector<unsigned> events(progress, corvel::IFirmwareLoader::EVENT_PROGRESS);
  if (failed) events.push_back(corvel::IFirmwareLoader::EVENT_FAILED);
  events.push_back(corvel::IFirmwareLoader::EVENT_THREAD_ENDED);
  return events;
}

}  // namespace ferrox::test
