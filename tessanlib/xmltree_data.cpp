#include "tessanlib/xmltree_data.h"

#include "pellard/exception.h"
#include "pellard/module.h"

namespace tessanlib {

pellard::ustring DataFilePath(std::wstring_view name) {
  return pellard::GetDataPath(name, L"xml");
}

bool ReadDataFile(std::wstring_view name, std::wstring_view rootName,
                  const std::function<void(const pellard::xml::Node& root)>& read) {
  try {
    pellard::xml::Document document;
    if (!document.load(DataFilePath(name))) return false;
    const pellard::xml::Node root = document.documentElement();
    if (!root || !root.nameIs(rootName, pellard::xml::CaseMode::IgnoreCase)) return false;
    read(root);
    return true;
  } catch (const pellard::CStdException&) {
    // A bad record ends the read; the registry keeps what it stored before it.
    return false;
  }
}

}  // namespace tessanlib
