#include "tessanlib/ports/driver/TPLFile.h"

namespace tessanlib {

// The receiver's form: per block its id/count byte, its type, its 8 name bytes, then 3 bytes a
// branch. No header, length or checksum: the receiver walks the blocks by their counts.
std::vector<std::uint8_t> CTPLFile::SerializeProfile(const PROFILE& profile) {
  std::vector<std::uint8_t> bytes;
  for (const PROFILE_BLOCK& block : profile.blocks) {
    bytes.insert(bytes.end(), std::begin(block.head), std::end(block.head));
    bytes.insert(bytes.end(), std::begin(block.scriptName), std::end(block.scriptName));
    for (const PROFILE_BRANCH& branch : block.branches) {
      bytes.insert(bytes.end(), std::begin(branch.bytes), std::end(branch.bytes));
    }
  }
  return bytes;
}

}  // namespace tessanlib
