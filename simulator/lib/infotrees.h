// The parameter trees of simulated receivers for the receiver information readings: a full
// receiver (data/simulator/receiver_info.xml) and its variants, each the full tree with a few
// parameters taken out or set.
//
// Thread safety: pure data; LoadInfoTree uses the receiver's own lock.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ferrox::sim {

class CSimReceiver;

enum class InfoTree {
  Full,          // boards, operating system, HIMU, cell modem, four cores, storage, batteries, clocks
  Minimal,       // none of the optional groups: no auxiliary or power board, no operating system,
                 // no HIMU, inertial unit or cell modem, no cores, one battery
  CoreBooting,   // core 1 says "boot" (the test sets "run" when the system is up)
  BladeImu,      // the machine-control blade unit
  BladeBodyImu,  // blade and body units
  AllImus,       // blade, body and frame units; the frame's firmware revision is -1
};

// One change of the full tree: the parameter set to the value, or taken out with its subtree
// when the value is null.
struct TreeEdit {
  const wchar_t* path;
  const wchar_t* value;
};

std::string InfoTreeFile();
std::span<const TreeEdit> InfoTreeEdits(InfoTree tree);
// The free space of the file memory (dev/blk/a/free) of every variant: 5 GiB.
inline constexpr std::uint64_t kFreeBytes = 5ull << 30;

// Replaces the receiver's tree with the variant and gives its file memory kFreeBytes.
void LoadInfoTree(CSimReceiver& receiver, InfoTree tree);

}  // namespace ferrox::sim
