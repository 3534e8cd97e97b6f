// A fresh folder below the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "pellard/ustring.h"

namespace ferrox::test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferrox-test-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) m_path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return m_path; }
  // A path inside the folder, as the wide text the file functions take.
  pellard::ustring wide(const std::string& name = {}) const {
    return pellard::ustring::fromUtf8(name.empty() ? m_path : m_path + "/" + name);
  }
  std::string native(const std::string& name) const { return m_path + "/" + name; }
  std::filesystem::path operator/(const std::string& name) const { return std::filesystem::path(m_path) / name; }

 private:
  std::string m_path;
};

}  // namespace ferrox::test
