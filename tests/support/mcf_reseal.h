// A channel file's bytes with their check value ("CRC") rewritten, so that a change a test makes
// to the file is what the reader judges, not the stale check value.
#pragma once

#include <regex>
#include <string>

#include "pellard/ustring.h"
#include "sendrel/radiofiles/McfFile.h"

namespace ferrox::test {

inline std::string Resealed(const std::string& bytes) {
  const auto start = bytes.find("<MCF");
  std::string markup = bytes.substr(start == std::string::npos ? bytes.find("<mcf") : start);
  const std::regex crcAttr(" CRC=\"[0-9]+\"");
  const auto crc = sendrel::CalculateMCFChecksum(pellard::ustring::fromUtf8(std::regex_replace(markup, crcAttr, "")));
  return std::regex_replace(bytes, crcAttr, " CRC=\"" + std::to_string(crc) + "\"");
}

}  // namespace ferrox::test
