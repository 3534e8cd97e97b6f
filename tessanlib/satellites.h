// CSatellitesRegistry: satellite names, locations and regions by the receiver's one-byte
// satellite number (USI), from the data file Satellites.xml, and the satellite labels of the
// constellation pages.
//
//   <Constellations> <Constellation> <Satellite USI="5" XLATE_Name="...">
//     <Location>...</Location> <XLATE_Region>...</XLATE_Region> </Satellite> </Constellation>
//     </Constellations>
//
// Loaded at the first lookup, once (a failed load is not repeated). Duplicated USIs are stored as
// read; a lookup finds the first. A USI above 255 or not a number ends the load at that record.
//
// Labels: "<letter><number>: <name>" with the name translated, "<letter><number>" without an
// entry; GLONASS satellites (by frequency channel) are "<number>: <name>" with the name never
// translated, or "<number>". The constellation and the number come from the receiver's satellite
// number table (corvel::zqv::FromReceiverSatNumber); a USI outside it is "?" and the USI itself.
// A label by constellation and number takes the number whole (GLONASS channels are negative,
// SBAS numbers reach 192).
//
// Thread safety: an instance is used by one thread at a time (its first lookup loads it). The
// label functions keep their own instances, created once under the language's guarded static
// initialisation, and may be called from any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/convert.h"

class CSatellitesRegistry {
 public:
  struct Satellite {
    std::uint8_t usi = 0;
    pellard::ustring name;  // untranslated
    pellard::ustring location;
    pellard::ustring region;  // untranslated
  };

  CSatellitesRegistry() = default;

  bool Find(unsigned char usi, Satellite& out);

  static pellard::ustring GetSatelliteLabel(unsigned char usi);
  static pellard::ustring GetSatelliteLabel(corvel::zqv::Constellation::EConstellation constellation,
                                            int number);

  // The letter of a constellation in labels ('?' for none of the eight).
  static wchar_t ConstellationLetter(int constellation);

 private:
  void Load();

  bool m_loaded = false;
  std::vector<Satellite> m_satellites;
};
