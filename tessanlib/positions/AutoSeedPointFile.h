// The auto seed point list file: the receiver's used reference-point slots as XML, to move them
// between receivers.
//
//   <?xml version="1.0" encoding="UTF-8"?><AutoSeedPointListFile><Point><Index>3</Index><Id>12</Id>
//   <Name>Hill</Name><L1PC_GEO>{W84,...}</L1PC_GEO><L1PC_XYZ>{W84,...}</L1PC_XYZ><ARP_GEO>...
//   </ARP_GEO><ARP_XYZ>...</ARP_XYZ></Point>...</AutoSeedPointListFile>
//
// The root's name is compared without regard to case, every other name exactly; other elements
// are ignored, and a "Point" that lacks one of Index, Id, Name, L1PC_GEO and ARP_GEO is skipped.
// The Cartesian forms are written for other programs and not read back. Writing replaces the file
// only once the new one is complete (an unwritable path leaves the old file whole).
//
// Thread safety: no state; the caller's data.
#pragma once

#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/positions.h"

namespace tessanlib::positions {

inline constexpr int kPointSlots = 100;

// One used slot as the file holds it.
struct POINT_FILE_ENTRY {
  int index = 0;
  int id = 0;
  pellard::ustring name;
  corvel::zqv::POS_GEO pcGeo;
  corvel::zqv::POS_XYZ pcXyz;
  corvel::zqv::POS_GEO arpGeo;
  corvel::zqv::POS_XYZ arpXyz;
};

// The texts of a "Point" the reader takes.
struct POINT_FILE_ITEM {
  pellard::ustring index, id, name, pcGeo, arpGeo;
};

// Raises pellard::ComError when the file cannot be written.
void WritePointFile(std::wstring_view path, const std::vector<POINT_FILE_ENTRY>& points);
// The points of the file, in document order; false when the file is no point list file (not
// XML, cut short, with a document type, another root).
bool ReadPointFile(std::wstring_view path, std::vector<POINT_FILE_ITEM>& items);
// The item's values (only the geodetic positions are filled); false when Index is not a slot
// number (0..99), Id is not a number or a position does not parse.
bool ConvertPointItem(const POINT_FILE_ITEM& item, POINT_FILE_ENTRY& out);

}  // namespace tessanlib::positions
