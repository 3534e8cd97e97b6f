// A whole file as bytes, read or written in one go (test data, files the code under test wrote).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace ferrox::test {

// Empty when the file cannot be read.
// Read in blocks: a character iterator costs a call per byte, which an unoptimised sanitizer build
// feels in tests that read a file in a loop.
inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char block[1 << 14];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Creates the folders on the way; false when the file could not be written.
inline bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace ferrox::test
