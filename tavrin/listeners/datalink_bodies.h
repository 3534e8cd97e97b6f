// The receiver's data-link messages: the DL text ("<any>,DLINK,<count>,{entry},{entry}...", each
// entry "letter,decoder,station,delay,received,corrupted,quality[,mark]") and the Bs records of the
// Bluetooth links (a record-size byte of 10, then 10-byte records: link index, "a", six address
// bytes most significant first, RSSI, signal quality), and how Bs records merge into a table.
//
// Malformed input yields what is whole and never throws.
//
// Thread safety: pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "corvel/IDataLinkListener.h"

namespace corvel::bodies {

inline constexpr std::size_t kBsRecordLength = 10;
using BsRecord = std::array<std::uint8_t, kBsRecordLength>;

// The link entries of a DL text, in order; entries with fewer than 7 items are skipped, and no
// more are read than the text announces or carries.
std::vector<IDataLinkListener::DATA_LINK> ParseDL(std::wstring_view text);
// Appends the whole records of a Bs body to out; a body whose first byte is not 10 adds none.
void AppendBs(const std::uint8_t* body, std::size_t length, std::vector<BsRecord>& out);
// Writes each valid record (index 0, 1 or 2 with "a") into the entry of its letter N, O or P,
// appending the entry when the table has none.
void MergeBs(const std::vector<BsRecord>& records, std::vector<IDataLinkListener::DATA_LINK>& links);

}  // namespace corvel::bodies
