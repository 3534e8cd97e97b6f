// The mate's rows for the receiver's Bluetooth module.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kBluetoothRows[] = {
    // "{max,default}" in dBm; read from the device tree but written to spc/bttxpwr.
    {.key = L"bt.device.txpower", .path = L"bt/device/txpower", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"spc.bttxpwr", .path = L"spc/bttxpwr", .kind = ValueKind::Text, .access = WRITE,
     .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& BtDeviceTxPower = RowOf(kBluetoothRows, L"bt.device.txpower");
inline constexpr const PARAM& BtTxPower = RowOf(kBluetoothRows, L"spc.bttxpwr");
}  // namespace P

}  // namespace corvel::mate
