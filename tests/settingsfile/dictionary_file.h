// A settings dictionary loaded from a file the test writes.
#pragma once

#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "tessanlib/settingsfile/Dictionary.h"

namespace ferrox::test {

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
