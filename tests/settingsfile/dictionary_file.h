// A settings dictionary loaded from a file the test writes.
#pragma once

#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Object.h"

namespace ferrox::test {

// Selects the element and everything below it.
inline void SelectAll(MIVO2JSON::Element& e) {
  e.SetSelected(true);
  if (auto* o = dynamic_cast<MIVO2JSON::Object*>(&e)) {
    for (const auto& child : o->GetChildren()) SelectAll(*child);
  }
}

struct DictionaryFile {
  explicit DictionaryFile(const std::string& xml) {
    std::ofstream(dir.native("d.xml"), std::ios::binary) << xml;
    ok = dictionary.Load(dir.wide("d.xml"), errorText);
  }
  // A file whose root holds one Object "R" with these elements.
  static std::string Wrapped(const std::string& inside) {
    return "<Objects><Object Name=\"R\">" + inside + "</Object></Objects>";
  }

  TempDir dir;
  MIVO2JSON::Dictionary dictionary;
  pellard::ustring errorText;
  bool ok = false;
};

}  // namespace ferrox::test
