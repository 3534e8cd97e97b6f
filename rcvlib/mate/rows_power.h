// The mate's rows for the receiver's power switches and consumers, and its sounds' volumes.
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
    {.key = L"pwr.pb.r2.mode", .path = L"pwr/pb/r2/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // The power board's other consumers.
    {.key = L"pwr.pb.cell.mode", .path = L"pwr/pb/cell/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pwr.pb.wifi.mode", .path = L"pwr/pb/wifi/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pwr.pb.bt.mode", .path = L"pwr/pb/bt/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pwr.charge.bat", .path = L"pwr/charge/bat", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CBatteryChargeModeLinuxWrapper>::Codec()},
    // One power switch ("slot") by its number: off, on or always.
    {.key = L"pwr.switch", .path = L"pwr/switch/%d", .arg = ArgKind::Index, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CSlotStateWrapper>::Codec()},
    // Whether the extension board runs its power-up script.
    {.key = L"ext.powerup.mode", .path = L"/ext/powerup/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // Resets the Bluetooth Smart module on serial D (write only).
    {.key = L"spc.ble.reset", .path = L"spc/ble/reset", .kind = ValueKind::Flag, .access = WRITE,
     .cacheMode = ISession::CACHE_NEVER},
    // The master volume of the receiver's sounds, 0 to 7 (write only: the receiver does not say it).
    {.key = L"ext.audio.vol", .path = L"/ext/audio/vol", .kind = ValueKind::Integer, .access = WRITE,
     .cacheMode = ISession::CACHE_NEVER},
    // One sound's volume by its number, 0 to 7, and playing it once.
    {.key = L"ext.audio.vol.n", .path = L"/ext/audio/vol/%d", .arg = ArgKind::Index, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"ext.audio.play", .path = L"/ext/audio/play/%d", .arg = ArgKind::Index, .kind = ValueKind::Flag,
     .access = WRITE, .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& CellPower = RowOf(kPowerRows, L"pwr.cell");
inline constexpr const PARAM& UhfPower = RowOf(kPowerRows, L"pwr.uhf");
inline constexpr const PARAM& PowerBoardRadioMode = RowOf(kPowerRows, L"pwr.pb.vq.mode");
inline constexpr const PARAM& PwrPbR2Mode = RowOf(kPowerRows, L"pwr.pb.r2.mode");
inline constexpr const PARAM& BleReset = RowOf(kPowerRows, L"spc.ble.reset");
inline constexpr const PARAM& AudioVolume = RowOf(kPowerRows, L"ext.audio.vol");
inline constexpr const PARAM& PbCellMode = RowOf(kPowerRows, L"pwr.pb.cell.mode");
inline constexpr const PARAM& PbWifiMode = RowOf(kPowerRows, L"pwr.pb.wifi.mode");
inline constexpr const PARAM& PbBtMode = RowOf(kPowerRows, L"pwr.pb.bt.mode");
inline constexpr const PARAM& ChargeBat = RowOf(kPowerRows, L"pwr.charge.bat");
inline constexpr const PARAM& PowerSwitch = RowOf(kPowerRows, L"pwr.switch");
inline constexpr const PARAM& PowerUpMode = RowOf(kPowerRows, L"ext.powerup.mode");
inline constexpr const PARAM& ExtAudioVolume = RowOf(kPowerRows, L"ext.audio.vol.n");
inline constexpr const PARAM& ExtAudioPlay = RowOf(kPowerRows, L"ext.audio.play");
}  // namespace P

}  // namespace corvel::mate
