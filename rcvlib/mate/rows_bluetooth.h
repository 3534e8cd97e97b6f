// The mate's rows for the receiver's Bluetooth modules: the three device trees (the local module
// under "/app/bt/device" or "bts/device", the long-range module under "bt/device"), the
// long-range module's service, client and inquiry, and the extension board's module under
// "/ext/bt".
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
    // The local module, in the application's tree or in the system's.
    {.key = L"app.bt.device.mode", .path = L"/app/bt/device/mode", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CLocalBluetoothModeWrapper>::Codec()},
    {.key = L"app.bt.device.name", .path = L"/app/bt/device/name", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"app.bt.device.pincode", .path = L"/app/bt/device/pincode", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"app.bt.device.addr", .path = L"/app/bt/device/addr", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"bts.device.mode", .path = L"bts/device/mode", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CLocalBluetoothModeWrapper>::Codec()},
    {.key = L"bts.device.name", .path = L"bts/device/name", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"bts.device.pincode", .path = L"bts/device/pincode", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"bts.device.addr", .path = L"bts/device/addr", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // The long-range module.
    {.key = L"bt.device.name", .path = L"bt/device/name", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"bt.device.pincode", .path = L"bt/device/pincode", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"bt.device.addr", .path = L"bt/device/addr", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"bt.svc.a.type", .path = L"bt/svc/a/type", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CRyvexSvcTypeWrapper>::Codec()},
    // A rover's client connection to its base.
    {.key = L"bt.client.enable", .path = L"bt/client/enable", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED, .trueText = L"y", .falseText = L"n"},
    // The text form of the port layer ("00:11:22:AA:BB:CC").
    {.key = L"bt.client.addr", .path = L"bt/client/addr", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"bt.client.mode", .path = L"bt/client/mode", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CRyvexClientModeWrapper>::Codec()},
    {.key = L"bt.client.pincode", .path = L"bt/client/pincode", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    // The receiver's own search for devices: its length in seconds, and its start.
    {.key = L"bt.inquiry.timeout", .path = L"bt/inquiry/timeout", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"bt.inquiry.run", .path = L"bt/inquiry/run", .kind = ValueKind::Flag, .access = WRITE,
     .cacheMode = ISession::CACHE_NEVER, .trueText = L"y", .falseText = L"n"},
    // The extension board's module.
    {.key = L"ext.bt.name", .path = L"/ext/bt/name", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ext.bt.pincode", .path = L"/ext/bt/pincode", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ext.bt.bdaddr", .path = L"/ext/bt/bdaddr", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ext.bt.ver.main", .path = L"/ext/bt/ver/main", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS},
    {.key = L"ext.bt.mux", .path = L"/ext/bt/mux", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ext.bt.power", .path = L"/ext/bt/power", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ext.bt.reset", .path = L"/ext/bt/reset", .kind = ValueKind::Flag, .access = WRITE,
     .cacheMode = ISession::CACHE_NEVER, .trueText = L"yes", .falseText = L"no"},
};
// clang-format on

namespace P {
inline constexpr const PARAM& BtDeviceTxPower = RowOf(kBluetoothRows, L"bt.device.txpower");
inline constexpr const PARAM& BtTxPower = RowOf(kBluetoothRows, L"spc.bttxpwr");
inline constexpr const PARAM& BtSvcType = RowOf(kBluetoothRows, L"bt.svc.a.type");
inline constexpr const PARAM& BtClientEnable = RowOf(kBluetoothRows, L"bt.client.enable");
inline constexpr const PARAM& BtClientAddress = RowOf(kBluetoothRows, L"bt.client.addr");
inline constexpr const PARAM& BtClientMode = RowOf(kBluetoothRows, L"bt.client.mode");
inline constexpr const PARAM& BtClientPincode = RowOf(kBluetoothRows, L"bt.client.pincode");
inline constexpr const PARAM& BtInquiryTimeout = RowOf(kBluetoothRows, L"bt.inquiry.timeout");
inline constexpr const PARAM& BtInquiryRun = RowOf(kBluetoothRows, L"bt.inquiry.run");
inline constexpr const PARAM& ExtBtName = RowOf(kBluetoothRows, L"ext.bt.name");
inline constexpr const PARAM& ExtBtPincode = RowOf(kBluetoothRows, L"ext.bt.pincode");
inline constexpr const PARAM& ExtBtAddress = RowOf(kBluetoothRows, L"ext.bt.bdaddr");
inline constexpr const PARAM& ExtBtMainVersion = RowOf(kBluetoothRows, L"ext.bt.ver.main");
inline constexpr const PARAM& ExtBtMux = RowOf(kBluetoothRows, L"ext.bt.mux");
inline constexpr const PARAM& ExtBtPower = RowOf(kBluetoothRows, L"ext.bt.power");
inline constexpr const PARAM& ExtBtReset = RowOf(kBluetoothRows, L"ext.bt.reset");
}  // namespace P

// One Bluetooth device tree: where it is listed and its rows (mode is null for the long-range
// module, whose tree has none). Thread safety: constant data.
struct BT_DEVICE_TREE {
  const wchar_t* listPath;
  const PARAM* mode;
  const PARAM& name;
  const PARAM& pincode;
  const PARAM& addr;
};
inline constexpr BT_DEVICE_TREE kAppBtDevice = {L"/app/bt/device", &RowOf(kBluetoothRows, L"app.bt.device.mode"),
                                                RowOf(kBluetoothRows, L"app.bt.device.name"),
                                                RowOf(kBluetoothRows, L"app.bt.device.pincode"),
                                                RowOf(kBluetoothRows, L"app.bt.device.addr")};
inline constexpr BT_DEVICE_TREE kBtsDevice = {L"bts/device", &RowOf(kBluetoothRows, L"bts.device.mode"),
                                              RowOf(kBluetoothRows, L"bts.device.name"),
                                              RowOf(kBluetoothRows, L"bts.device.pincode"),
                                              RowOf(kBluetoothRows, L"bts.device.addr")};
inline constexpr BT_DEVICE_TREE kBtDevice = {L"bt/device", nullptr, RowOf(kBluetoothRows, L"bt.device.name"),
                                             RowOf(kBluetoothRows, L"bt.device.pincode"),
                                             RowOf(kBluetoothRows, L"bt.device.addr")};

}  // namespace corvel::mate
