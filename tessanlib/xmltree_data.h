// What the reference data registries share: how a data file is found and opened, how its
// records are picked out, and what a failure does.
//
// A data file is <name>.xml in the data folder (pellard::GetDataPath: --data-dir, FERROX_DATA_DIR,
// else DATA/ beside the program). Element names are compared ignoring letter case, attribute
// names exactly; typed attribute values go through VariantChangeType (pellard::xml::Node::attrAs),
// so a number that does not convert raises pellard::ComError and ends the read at that record.
// A missing, unreadable or malformed file, or one with another root element, reads nothing. No
// failure is shown or logged, and nothing leaves the reader: records stored before a failure stay.
//
// Thread safety: the functions keep no state; a read runs on the calling thread.
#pragma once

#include <functional>
#include <string_view>

#include "pellard/ustring.h"
#include "pellard/xml.h"

namespace tessanlib {

// The path of a data file.
pellard::ustring DataFilePath(std::wstring_view name);

// Loads the data file and, when its root element is named rootName (letter case ignored), hands
// the root to read. Every pellard exception raised while loading or reading is dropped; true when
// read ran to its end.
bool ReadDataFile(std::wstring_view name, std::wstring_view rootName,
                  const std::function<void(const pellard::xml::Node& root)>& read);

// Calls f for each child element of parent named name (letter case ignored), in document order;
// every other child (other elements, comments, texts) is passed over.
template <class F>
void ForEachElement(const pellard::xml::Node& parent, std::wstring_view name, F&& f) {
  for (pellard::xml::Node child = parent.firstChild(); child; child = child.nextSibling()) {
    if (child.type() == pellard::xml::NodeType::Element &&
        child.nameIs(name, pellard::xml::CaseMode::IgnoreCase))
      f(child);
  }
}

}  // namespace tessanlib
