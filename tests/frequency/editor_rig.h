// What the frequency editor tests share: the offscreen window environment with its scripted
// boxes and file choices, a temporary folder, the editors' remembered paths, and a list's rows.
#pragma once

#include <gtest/gtest.h>

#include <pellard/registry.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/listctrl.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tessanlib::frequency::testing {

using Rows = std::vector<std::vector<pellard::ustring>>;

inline qwl::ListCtrl& ListOf(qwl::Window& dialog, int id) {
  auto* list = dynamic_cast<qwl::ListCtrl*>(qwl::testing::FindControl(dialog, id));
  if (!list) throw std::runtime_error("no list");
  return *list;
}

inline Rows RowsOf(qwl::Window& dialog, int id) {
  qwl::ListCtrl& list = ListOf(dialog, id);
  Rows rows;
  for (int r = 0; r < list.GetItemCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < list.GetColumnCount(); ++c) rows.back().push_back(list.GetItemText(r, c));
  }
  return rows;
}

// The row as the user leaves it after a tap: focused and selected.
inline void SelectRow(qwl::Window& dialog, int id, int row) {
  ListOf(dialog, id).SetItemState(row, qwl::LVIS_FOCUSED | qwl::LVIS_SELECTED,
                                  qwl::LVIS_FOCUSED | qwl::LVIS_SELECTED);
}

inline std::string Bytes(std::span<const std::uint8_t> b) {
  return std::string(b.begin(), b.end());
}

inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class EditorTest : public ::testing::Test {
 protected:
  qwl::testing::WindowTestEnv env;
  ferrox::test::TempDir dir;

  // The editor's remembered path (empty when none).
  static pellard::ustring Remembered(const wchar_t* section, const wchar_t* value) {
    pellard::ustring key, path;
    pellard::RegGetDefaultKeyName(nullptr, nullptr, section, key);
    pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, value, path, L"");
    return path;
  }
  // The next file choice answers with this file of the folder.
  void Choose(const std::string& name) { env.files().answers.push_back(dir.wide(name)); }
  void Write(const std::string& name, const std::string& bytes) { ferrox::test::WriteWhole(dir / name, bytes); }
  std::string Read(const std::string& name) const { return ferrox::test::ReadWhole(dir / name); }
};

}  // namespace tessanlib::frequency::testing
