// COmniSTARRegistry: the OmniSTAR L-band correction satellites by region and sub-region, with
// their downlink frequency (Hz), symbol rate and data rate, from the data file OmniSTAR.xml.
//
//   <Regions> <Region XLATE_Name="..."> <Region XLATE_Name="...">
//     <Satellite XLATE_Name="..." Frequency="1557845000" SymbolRate="1200" DataRate="600"/> ...
//
// Numbers are signed integers under OLE Automation rules (absent is 0). A number that does not
// convert ends the load at that satellite: the region and sub-region being read are left out,
// earlier ones stay. Satellites directly in a top-level region, and anything nested deeper than a
// sub-region, are not read. Loaded at the first lookup, once.
//
// Thread safety: an instance is used by one thread at a time (its first lookup loads it).
#pragma once

#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/enums.h"

class COmniSTARRegistry {
 public:
  struct Satellite {
    pellard::ustring name;  // untranslated
    int frequency = 0;
    int symbolRate = 0;
    int dataRate = 0;
  };
  struct SubRegion {
    pellard::ustring name;
    std::vector<Satellite> satellites;
  };
  struct Region {
    pellard::ustring name;
    std::vector<SubRegion> subRegions;
  };

  COmniSTARRegistry() = default;

  // Every region, sub-region and satellite (out replaced).
  std::vector<Region>& GetRegions(std::vector<Region>& out);
  // The first satellite, in region, sub-region and file order, with this frequency and the symbol
  // rate's number (its command text: a value outside the enum counts as 2438).
  bool FindSatellite(int frequency, const corvel::zqv::OmniSymbolRate::EOmniSymbolRate& symbolRate,
                     Satellite& out);

 private:
  void Load();

  bool m_loaded = false;
  std::vector<Region> m_regions;
};
