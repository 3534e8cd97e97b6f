// Files for the firmware loaders and a recorder of their progress, on virtual time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "support/auto_clock.h"
#include "support/boot_files.h"
#include "support/loader_run.h"
#include "tavrin/transfer/pyreloexception.h"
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

// Runs the loader to its end; returns the error code it stored (0 when it succeeded; a
// CPyreloException's code, or a CWinException's).
inline std::uint32_t RunLoader(corvel::IFirmwareLoader& loader, AutoClock& clock, bool* pyrelo = nullptr) {
  return RunLoaderAs<corvel::CPyreloException>(loader, clock, pyrelo);
}

}  // namespace ferrox::test
