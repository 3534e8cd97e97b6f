// A data folder for the registries: a fresh temporary folder (or the shipped data/ folder) that
// FERROX_DATA_DIR points at for the life of the object, with the old value put back afterwards.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace ferrox::test {

class DataFolder {
 public:
  // A fresh, empty folder.
  DataFolder() : DataFolder(std::string()) {}
  // An existing folder (the shipped data files).
  explicit DataFolder(std::string existing) : m_path(existing.empty() ? m_temp.path() : std::move(existing)) {
    if (const char* old = ::getenv("FERROX_DATA_DIR")) m_saved = old;
    ::setenv("FERROX_DATA_DIR", m_path.c_str(), 1);
  }
  ~DataFolder() {
    if (m_saved)
      ::setenv("FERROX_DATA_DIR", m_saved->c_str(), 1);
    else
      ::unsetenv("FERROX_DATA_DIR");
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Writes <name>.xml with the bytes given.
  void Write(const std::string& name, const std::string& xml) const {
    WriteWhole(m_path + "/" + name + ".xml", xml);
  }
  const std::string& path() const { return m_path; }

 private:
  TempDir m_temp;
  std::string m_path;
  std::optional<std::string> m_saved;
};

}  // namespace ferrox::test
