// The caster's source table as the "Source Table" dialog shows it: the stream (STR) records, one
// row each, their fields made readable (carrier, country, position, yes/no flags, the
// authentication), and the input mode the receiver's data port needs for a stream's format.
//
// Thread safety: no state of their own but the country list, built once on first use; any thread.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/fwversion.h"

namespace tessanlib::ntrip {

// The list's columns: field k + 1 of a stream record goes to column k.
inline constexpr const wchar_t* kSourceTableColumns[] = {
    L"Mountpoint", L"Identifier",    L"Format",        L"Format details", L"Carrier",        L"Nav-system",
    L"Network",    L"Country",       L"Latitude",      L"Longitude",      L"Requires Nmea",  L"Solution",
    L"Generator",  L"Compression",   L"Authentication", L"Fee",           L"Data rate, bps", L"Miscellaneous"};
inline constexpr std::size_t kSourceTableColumnCount = std::size(kSourceTableColumns);

using SourceTableRow = std::vector<pellard::ustring>;  // at most kSourceTableColumnCount texts

// The rows of the stream records in table order (lines split at LF, CR and blanks stripped); any
// other line is skipped. A short record fills only the columns it has; fields past the last
// column are dropped.
std::vector<SourceTableRow> ParseSourceTable(std::wstring_view table);
// One field of a record as its column shows it (column as above; the field already trimmed).
pellard::ustring RenderSourceTableField(std::size_t column, const pellard::ustring& field);

// The first firmware whose RTCM 3 streams of LUMENTA casters may be encrypted.
inline constexpr corvel::zqv::FW_VERSION kCryptFirmware{5, 5, 0, 0};

// The data port's input mode for a stream: CMR for "CMR" formats, RTCM for RTCM 2, RTCM 3 for RTCM
// 3 (the encrypted form for a LUMENTA stream without "+" on firmware from kCryptFirmware on; the
// firmware is asked only then); nothing for any other format.
std::optional<corvel::zqv::IMode::EIMode> InputModeForStream(
    const pellard::ustring& mountpoint, const pellard::ustring& identifier, const pellard::ustring& format,
    const std::function<corvel::zqv::FW_VERSION()>& firmware);

}  // namespace tessanlib::ntrip
