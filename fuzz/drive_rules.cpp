// The drive data file (Drives.xml) against any bytes: a file that loads gives a tree whose drives
// and rules can be walked, and a file that does not load leaves the registry empty, not holding
// the tree of the file read before it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "pellard/ustring.h"
#include "temp_folder.h"
#include "tessanlib/explorer/DrivesRegistry.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr char kGoodFile[] =
    "<?xml version=\"1.0\"?><Drives><Drive Name=\"A\"><Icon>a.png</Icon><Rule "
    "Path=\"/log\"/></Drive></Drives>";

bool Write(const std::string& path, const void* data, std::size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Every element below node, each drive's name read as the explorer reads it.
std::size_t Walk(const CXmlElement& node) {
  std::size_t count = 1;
  for (const CXmlElement* drive : CDrivesRegistry::FindChildren(node, L"Drive")) {
    (void)CDrivesRegistry::GetAttribute(*drive, L"name", L"?");
  }
  for (const CXmlElement& child : node.children) count += Walk(child);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ferrox::fuzz::TempFolder folder("fuzz_drives");
  static const std::string good = [] {
    const std::string file = folder.File("Good.xml");
    Check(Write(file, kGoodFile, sizeof kGoodFile - 1));
    return file;
  }();
  const std::string path = folder.File("Drives.xml");
  Check(Write(path, data, size));

  CDrivesRegistry registry;
  Check(registry.Load(pellard::ustring::fromUtf8(good)) == pellard::S_OK);
  Check(!CDrivesRegistry::FindChildren(registry.Root(), L"drive").empty());
  if (registry.Load(pellard::ustring::fromUtf8(path)) != pellard::S_OK) {
    Check(registry.Root().name.empty() && registry.Root().children.empty() &&
          registry.Root().attributes.empty());
    Check(registry.Path().empty());
    return 0;
  }
  Check(registry.Path() == pellard::ustring::fromUtf8(path));
  Check(Walk(registry.Root()) >= 1);
  return 0;
}
