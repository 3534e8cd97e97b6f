// The mate's rows for the receiver's power switches and its master volume.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kPowerRows[] = {
    {.key = L"pwr.cell", .path = L"pwr/cell", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"pwr.uhf", .path = L"pwr/uhf", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_NEVER},
    // The power board's radio switch.
    {.key = L"pwr.pb.vq.mode", .path = L"pwr/pb/vq/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    // The second power board's radio switch: its answer tells the board is there.
    {.key = L"pwr.pb.r2.mode", .path = L"pwr/pb/r2/mode", .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // Resets the Bluetooth Smart module on serial D (write only).
    {.key = L"spc.ble.reset", .path = L"spc/ble/reset", .kind = ValueKind::Flag, .access = WRITE,
     .cacheMode = ISession::CACHE_NEVER},
    // The master volume of the receiver's sounds, 0 to 7 (write only: the receiver does not say it).
    {.key = L"ext.audio.vol", .path = L"/ext/audio/vol", .kind = ValueKind::Integer, .access = WRITE,
     .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& CellPower = RowOf(kPowerRows, L"pwr.cell");
inline constexpr const PARAM& UhfPower = RowOf(kPowerRows, L"pwr.uhf");
inline constexpr const PARAM& PowerBoardRadioMode = RowOf(kPowerRows, L"pwr.pb.vq.mode");
inline constexpr const PARAM& PwrPbR2Mode = RowOf(kPowerRows, L"pwr.pb.r2.mode");
inline constexpr const PARAM& BleReset = RowOf(kPowerRows, L"spc.ble.reset");
inline constexpr const PARAM& AudioVolume = RowOf(kPowerRows, L"ext.audio.vol");
}  // namespace P

}  // namespace corvel::mate
