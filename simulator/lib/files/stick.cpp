#include "simulator/lib/files/stick.h"

#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/simreceiver.h"

namespace ferrox::sim {

namespace {

constexpr wchar_t kStickTree[] = L"/par/dev/blk/ms/";
constexpr wchar_t kStickMount[] = L"/par/dev/blk/ms/fs/mount";

// What a plugged stick tells about itself; hw/firmware is left out on purpose.
constexpr std::pair<const wchar_t*, const wchar_t*> kStickValues[] = {
    {L"hw/manufacturer", L"\"Kelvar\""}, {L"hw/product", L"\"Stick 32\""}, {L"hw/version", L"\"2.10\""},
    {L"hw/sn", L"\"0A1B2C\""},           {L"hw/model", L"\"K32\""},        {L"hw/type", L"\"flash\""},
    {L"fs/state", L"on"},                {L"fs/wp", L"off"},               {L"fs/type", L"\"FAT32\""},
    {L"fs/size", L"31260672"},           {L"fs/free", L"30408704"},
};

// "/ms/day1.zqv" becomes "/sim/ms/size/day1.zqv"; the path must begin with kStickFolder, whose
// length is cut off unchecked.
std::wstring SizePath(std::wstring_view path) {
  return L"/sim/ms/size/" + std::wstring(path.substr(kStickFolder.size()));
}

}  // namespace

void PlugStick(CSimReceiver& sim, const std::vector<STICK_FILE>& files) {
  for (const auto& [path, value] : kStickValues) sim.SetValue(std::wstring(kStickTree) + path, value);
  for (const STICK_FILE& file : files) AddStickFile(sim, file);
  // Mounted last, so whoever reads "on" finds the values and files already there.
  sim.SetValue(kStickMount, L"on");
}

const std::vector<STICK_FILE>& StartStickFiles() {
  static const std::vector<STICK_FILE> files = {
      {L"day1.zqv", 1048576, L"2026Y03M01D08h00m00s"},
      {L"archive.zqv", 3000000000ull, L"2026Y02M14D17h30m00s"},
  };
  return files;
}

void PullStick(CSimReceiver& sim) {
  sim.SetValue(kStickMount, L"off");
  for (const auto& [path, value] : kStickValues) sim.RemoveValue(std::wstring(kStickTree) + path);
}

void AddStickFile(CSimReceiver& sim, const STICK_FILE& file) {
  const std::wstring path = std::wstring(kStickFolder) + file.name;
  // A few bytes stand for a big file.
  const std::size_t held = std::size_t(std::min<std::uint64_t>(file.size, 64));
  sim.SetValue(SizePath(path), std::to_wstring(file.size));
  sim.Files().Write(path, std::vector<std::uint8_t>(held, 0x5A), file.time);
}

// A missing leaf counts as not mounted, as before the first plug.
bool IsStickMounted(const CParamTree& tree) {
  const CParamNode* mount = tree.Find(kStickMount);
  return mount && mount->IsLeaf() && mount->Value() == L"on";
}

std::uint64_t StickFileSize(const CParamTree& tree, std::wstring_view path, std::uint64_t held) {
  return std::uint64_t(TreeNumber(tree, SizePath(path), (long long)held));
}

// Were the leaf left behind, a later file of the same name could be listed with the old size.
void ForgetStickFile(CParamTree& tree, std::wstring_view path) {
  tree.Remove(SizePath(path));
}

}  // namespace ferrox::sim
