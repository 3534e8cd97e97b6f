// Any settings file either loads or is moved aside byte for byte (nothing of the user's is
// lost); a file that loaded, written back, loads again to the same text.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pellard/store.h"

namespace {

// Made on the first call and shared by every later input of the process; mkdtemp fills in the
// XXXXXX, so fuzzers running side by side get separate folders.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferrox-fuzz-store-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) __builtin_trap();
    return std::filesystem::path(tmpl);
  }();
  return folder;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void Write(const std::filesystem::path& p, std::string_view bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a store opens it.
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::shared_ptr<pellard::SettingsStore> Open(const std::filesystem::path& file) {
  pellard::StoreOptions o;
  o.file = file;
  o.protector = pellard::MakeMemoryProtector();
  o.report = [](std::wstring_view) {};
  return std::make_shared<pellard::SettingsStore>(std::move(o));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Kind = pellard::StoreLoadStatus::Kind;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = Folder() / "settings.reg";
  std::error_code ec;
  // Whatever an earlier input left goes first, so the store finds only this input's file.
  for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove(e.path(), ec);
  Write(file, bytes);

  auto store = Open(file);
  const auto& status = store->loadStatus();
  if (status.kind == Kind::Corrupt) {
    if (std::filesystem::exists(file) || Read(status.movedTo) != bytes) __builtin_trap();
    return 0;
  }
  // The file was just written, so even empty input must count as loaded here.
  if (status.kind != Kind::Loaded) __builtin_trap();
  // Loading never rewrites the file.
  if (Read(file) != bytes) __builtin_trap();
  const std::string written = store->serialize();
  // The input may spell the same settings differently, so the first serialized text, not the
  // input, is what the second load must reproduce.
  Write(file, written);
  auto again = Open(file);
  if (again->loadStatus().kind != Kind::Loaded || again->serialize() != written) __builtin_trap();
  return 0;
}
