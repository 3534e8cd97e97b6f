// The mate's rows of the receiver's own conversion of its logs into RINEX: the observations it
// adds, the file format, naming and compression, the folders it writes to, the mask of the logs it
// converts, the header fields, and the conversion's state. Whether the conversion is on
// ("rinex/start") is the file explorer's row, as the explorer asks it before it shows the page.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kRinexRows[] = {
    // "off", "pending" or "running"; polled, so always asked afresh.
    {.key = L"rinex.state", .path = L"rinex/state", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"rinex.snr", .path = L"rinex/snr", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"rinex.smooth", .path = L"rinex/smooth", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // Hatanaka compression on: "rinexc".
    {.key = L"rinex.format", .path = L"rinex/format", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED, .trueText = L"rinexc", .falseText = L"rinex"},
    // Version 3 (long) file names.
    {.key = L"rinex.lfname", .path = L"rinex/lfname", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"rinex.zip", .path = L"rinex/zip", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED,
     .codec = EnumCodecOf<zqv::CRinexZIPWrapper>::Codec()},
    {.key = L"rinex.path.local", .path = L"rinex/path/local", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"rinex.path.ftp", .path = L"rinex/path/ftp", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    // The mask of the log files the receiver converts ("*.zqv").
    {.key = L"rinex.file", .path = L"rinex/file", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED,
     .writeFormat = kQuoted},
    // The header: the three-letter country code, then texts the receiver writes as they are.
    {.key = L"rinex.country", .path = L"rinex/country", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"rinex.agency", .path = L"rinex/agency", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"rinex.observer", .path = L"rinex/observer", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"rinex.mrkname", .path = L"rinex/mrkname", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"rinex.mrknum", .path = L"rinex/mrknum", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"rinex.antnum", .path = L"rinex/antnum", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    // "{X,Y,Z}" in metres, never from the cache; the mate reads and writes it as a position.
    {.key = L"rinex.antpos", .path = L"rinex/antpos", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& RinexState = RowOf(kRinexRows, L"rinex.state");
inline constexpr const PARAM& RinexSnr = RowOf(kRinexRows, L"rinex.snr");
inline constexpr const PARAM& RinexSmooth = RowOf(kRinexRows, L"rinex.smooth");
inline constexpr const PARAM& RinexFormat = RowOf(kRinexRows, L"rinex.format");
inline constexpr const PARAM& RinexLongFileNames = RowOf(kRinexRows, L"rinex.lfname");
inline constexpr const PARAM& RinexZip = RowOf(kRinexRows, L"rinex.zip");
inline constexpr const PARAM& RinexLocalPath = RowOf(kRinexRows, L"rinex.path.local");
inline constexpr const PARAM& RinexFtpPath = RowOf(kRinexRows, L"rinex.path.ftp");
inline constexpr const PARAM& RinexFileMask = RowOf(kRinexRows, L"rinex.file");
inline constexpr const PARAM& RinexCountry = RowOf(kRinexRows, L"rinex.country");
inline constexpr const PARAM& RinexAgency = RowOf(kRinexRows, L"rinex.agency");
inline constexpr const PARAM& RinexObserver = RowOf(kRinexRows, L"rinex.observer");
inline constexpr const PARAM& RinexMarkerName = RowOf(kRinexRows, L"rinex.mrkname");
inline constexpr const PARAM& RinexMarkerNumber = RowOf(kRinexRows, L"rinex.mrknum");
inline constexpr const PARAM& RinexAntennaNumber = RowOf(kRinexRows, L"rinex.antnum");
inline constexpr const PARAM& RinexAntennaPosition = RowOf(kRinexRows, L"rinex.antpos");
}  // namespace P

}  // namespace corvel::mate
