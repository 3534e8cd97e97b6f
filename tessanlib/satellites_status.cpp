/*
 * Fills a map from id to status out of the data file at the first lookup and answers later lookups
 * from memory.
 */
#include "tessanlib/satellites_status.h"

#include "tessanlib/xmltree_data.h"

void CSatelliteNavigationStatusRegistry::Load() {
  if (m_loaded) return;
  m_statuses.clear();
  tessanlib::ReadDataFile(
      L"SatelliteNavigationStatusRegistry", L"SatelliteNavigationStatusRegistry",
      [this](const pellard::xml::Node& root) {
        tessanlib::ForEachElement(root, L"Status", [this](const pellard::xml::Node& node) {
          Status status;
          status.id = node.attrAs(L"ID", pellard::VT_UI1).bVal();
          status.wings = node.attrAs(L"Wings", pellard::VT_BOOL).boolVal() == pellard::VARIANT_TRUE;
          status.description = node.attrOr(L"XLATE_Description");
          m_statuses.emplace(status.id, std::move(status));
        });
      });
  // Set only after the read has returned, so a read that throws is tried again at the next lookup,
  // with the map cleared first.
  m_loaded = true;
}

bool CSatelliteNavigationStatusRegistry::Find(unsigned char id, Status& out) {
  Load();
  const auto it = m_statuses.find(id);
  // An unknown id leaves out untouched.
  if (it == m_statuses.end()) return false;
  out = it->second;
  return true;
}
