// The simulated receiver's USB stick, which tests plug in and pull out. Plugged, the stick is
// mounted, its hardware and file-system values are there (without a firmware version: not every
// stick gives one) and its files lie under "/ms/" in the file memory; a file may stand for more
// bytes than it holds, so a listing shows sizes above 2^31 without the memory holding them.
// Pulled, it is not mounted and its values are gone; the list and the removal of its files are
// answered "file system not mounted".
//
// Thread safety: PlugStick and PullStick take the simulated receiver's lock as SetValue does;
// the tree functions run under it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/lib/paramtree.h"

namespace ferrox::sim {

class CSimReceiver;

struct STICK_FILE {
  std::wstring name;
  std::uint64_t size = 0;  // the size listed; the memory holds at most a few bytes of it
  std::wstring time;       // "2026Y03M01D08h00m00s"
};

void PlugStick(CSimReceiver& sim, const std::vector<STICK_FILE>& files = {});
// The files the stick a receiver starts with holds: a day's log and one beyond 2^31 bytes.
const std::vector<STICK_FILE>& StartStickFiles();
void PullStick(CSimReceiver& sim);
// A file written onto a plugged stick (as the receiver's own copying does).
void AddStickFile(CSimReceiver& sim, const STICK_FILE& file);

inline constexpr std::wstring_view kStickFolder = L"/ms/";
inline constexpr const wchar_t* kStickNotMounted = L"{3,,file system not mounted}";
bool IsStickMounted(const CParamTree& tree);
// The size a stick file is listed with: the one it stands for, else the bytes it holds.
std::uint64_t StickFileSize(const CParamTree& tree, std::wstring_view path, std::uint64_t held);
// A stick file removed: its listed size goes with it.
void ForgetStickFile(CParamTree& tree, std::wstring_view path);

}  // namespace ferrox::sim
