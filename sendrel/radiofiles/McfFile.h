// Modem configuration files (".mcf"): a radio's channel plan and callsign as an XML document
// guarded by the system's MCF check value (pellard::xml::McfCheckValue).
//
// Layout: root "MCF" with "Version" then "CRC"; children "CallSign" (text) and "Channels" with
// one "Channel" per channel: "Number", then "Frequency" (version 1.0: every channel transmits and
// receives on one frequency) or "TXFrequency" and "RXFrequency" (version 1.1), "Spacing", "Power".
// The radio drivers' channel upload reads the same files, so this is the one codec of the format.
//
// WriteMCFFile raises pellard::ComError for every document or file failure; the file is replaced
// whole or not at all. ReadMCFFile returns false for a file that does not load as XML, has
// another root or lacks "Channels" or "CallSign", carries a version other than 1.0 or 1.1, fails
// its check value, or has a child of "Channels" not named exactly "Channel"; a value that does
// not convert to its field's type raises ComError. The callsign is assigned only once version and
// root have passed; the channels are cleared first and keep those read before a failure.
//
// Thread safety: pure functions over their arguments and the file.
#pragma once

#include <pellard/ustring.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace sendrel {

struct MCF_CHANNEL {
  std::int16_t nNumber = 0;
  std::uint32_t nTXFrequency = 0;  // Hz
  std::uint32_t nRXFrequency = 0;  // Hz
  std::uint16_t nSpacing = 0;      // Hz
  std::uint32_t nPower = 0;        // mW; 0 is "Undefined"
  bool operator==(const MCF_CHANNEL&) const = default;
};

void WriteMCFFile(std::wstring_view path, std::wstring_view callsign, const std::vector<MCF_CHANNEL>& channels);
bool ReadMCFFile(std::wstring_view path, pellard::ustring& callsign, std::vector<MCF_CHANNEL>& channels);
// The check value of the markup of an "MCF" element written without its "CRC" attribute.
std::uint32_t CalculateMCFChecksum(std::wstring_view mcfElementXml);

// The document bytes WriteMCFFile saves, and the reading of such bytes (the file functions are
// these over a file).
std::string BuildMCFDocument(std::wstring_view callsign, const std::vector<MCF_CHANNEL>& channels);
bool ParseMCFDocument(std::string_view bytes, pellard::ustring& callsign, std::vector<MCF_CHANNEL>& channels);

}  // namespace sendrel
