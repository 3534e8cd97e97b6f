// CSatelliteNavigationStatusRegistry: what each navigation status code that the receiver reports
// for a satellite means, and whether a satellite in that status is used, from the data file
// SatelliteNavigationStatusRegistry.xml.
//
//   <SatelliteNavigationStatusRegistry> <Status ID="0" Wings="1" XLATE_Description="..."/> ...
//
// "Wings" is a boolean under OLE Automation rules (a number is true when not 0; absent is false).
// An id given twice keeps its first entry. Loaded at the first lookup, once.
//
// Thread safety: an instance is used by one thread at a time (its first lookup loads it).
#pragma once

#include <cstdint>
#include <map>

#include "pellard/ustring.h"

class CSatelliteNavigationStatusRegistry {
 public:
  struct Status {
    std::uint8_t id = 0;
    bool wings = false;            // a satellite in this status is used
    pellard::ustring description;  // untranslated
  };

  CSatelliteNavigationStatusRegistry() = default;

  bool Find(unsigned char id, Status& out);

 private:
  void Load();

  bool m_loaded = false;
  std::map<std::uint8_t, Status> m_statuses;
};
