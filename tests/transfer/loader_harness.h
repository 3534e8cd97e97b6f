// Files for the firmware loaders and a recorder of their progress, on virtual time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "support/auto_clock.h"
#include "corvel/INotice.h"
#include "corvel/IFirmwareLoader.h"

namespace ferrox::test {

// A folder of its own below the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes the file and returns its path.
  std::wstring Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// A loader program as the simulated boot stage reads it: its length at offset 4, the finish flag
// at 8 and the hardware id at 16 (big-endian), then `body` bytes.
std::vector<std::uint8_t> LoaderFile(std::uint32_t hardwareId, std::size_t body, bool finish = false);
// A firmware image whose hardware id byte sits at offset 19, or at offset 4 behind a first word
// of all ones.
std::vector<std::uint8_t> ImageFile(std::uint8_t hardwareId, std::size_t size, bool allOnesHeader = false);

// Every progress change of a loader, with the virtual time it came at.
class ProgressLog final : public corvel::INotice {
 public:
  struct Entry {
    unsigned stage;
    unsigned percent;
    std::uint64_t at;
  };
  ProgressLog(corvel::IFirmwareLoader& loader, AutoClock& clock) : m_loader(loader), m_clock(clock) {}
  void Signal(unsigned event, std::uint32_t code) override;
  std::vector<Entry> Entries() const;
  // The stages in the order they first appeared.
  std::vector<unsigned> Stages() const;
  // True when the stage never goes back and the percentage never falls within a stage.
  bool Monotone() const;

 private:
  corvel::IFirmwareLoader& m_loader;
  AutoClock& m_clock;
  mutable std::mutex m_mutex;
  std::vector<Entry> m_entries;
};

// Runs the loader to its end; returns the error code it stored (0 when it succeeded; a
// CPyreloException's code, or a CWinException's).
std::uint32_t RunLoader(corvel::IFirmwareLoader& loader, AutoClock& clock, bool* pyrelo = nullptr);

}  // namespace ferrox::test
