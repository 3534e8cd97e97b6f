// CBootStage: what the simulated receiver keeps about its firmware: how its boot stage behaves on
// the next reset by command ("set,reset,yes"), what each boot stage run received, and every
// firmware install ("fld", "fldi") it was told to do.
//
// Thread safety: every member may be called from any thread (one lock of its own).
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "simulator/lib/boot/bootpeer.h"

namespace ferrox::sim {

class CBootStage {
 public:
  struct Install {
    std::wstring file;      // absolute receiver path
    std::wstring selector;  // the receiver id given to "fld"; empty for "fldi"
  };

  void Configure(const BootConfig& config);
  BootConfig Config() const;

  void RecordBoot(const CBootPeer::Result& result);
  std::vector<CBootPeer::Result> Boots() const;
  // Blocks until `count` boot stage runs have ended; false after guardMs of real time (a hang guard).
  bool WaitForBoots(std::size_t count, unsigned guardMs = 10000) const;

  void RecordInstall(const Install& install);
  std::vector<Install> Installs() const;

 private:
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  BootConfig m_config;
  std::vector<CBootPeer::Result> m_boots;
  std::vector<Install> m_installs;
};

}  // namespace ferrox::sim
