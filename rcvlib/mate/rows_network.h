// The mate's rows for the receiver's wired network: the Ethernet identity, the IP versions and the
// IPv4 and IPv6 settings, and the PPP debug switch whose answer tells whether PPP is there.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"
#include "rcvlib/zqv/tables.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kNetworkRows[] = {
    {.key = L"ppp.debug", .path = L"ppp/debug", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"net.mac.addr", .path = L"net/mac/addr", .kind = ValueKind::Text, .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"net.ip.hostname", .path = L"net/ip/hostname", .kind = ValueKind::Text, .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"net.ip.mode", .path = L"net/ip/mode", .kind = ValueKind::TableValue, .cacheMode = ISession::CACHE_IF_ENABLED, .table = &zqv::IpVersionTable},
    {.key = L"net.ip.dhcp", .path = L"net/ip/dhcp", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"net.ipv6.dhcp", .path = L"net/ipv6/dhcp", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    // The addresses are asked afresh every time: a DHCP lease changes them behind the cache.
    {.key = L"net.ip.addr", .path = L"net/ip/addr", .kind = ValueKind::Text, .writeFormat = kQuoted},
    {.key = L"net.ip.mask", .path = L"net/ip/mask", .kind = ValueKind::Text, .writeFormat = kQuoted},
    {.key = L"net.ip.gw", .path = L"net/ip/gw", .kind = ValueKind::Text, .writeFormat = kQuoted},
    {.key = L"net.ip.dns", .path = L"net/ip/dns", .kind = ValueKind::Text, .writeFormat = kQuoted},
    {.key = L"net.ipv6.addr", .path = L"net/ipv6/addr", .kind = ValueKind::Text, .writeFormat = kQuoted},
    {.key = L"net.ipv6.gw", .path = L"net/ipv6/gw", .kind = ValueKind::Text, .writeFormat = kQuoted},
    {.key = L"net.ipv6.dns", .path = L"net/ipv6/dns", .kind = ValueKind::Text, .writeFormat = kQuoted},
    {.key = L"net.ipv6.prefix", .path = L"net/ipv6/prefix", .kind = ValueKind::Integer},
};
// clang-format on

namespace P {
inline constexpr const PARAM& PppDebug = RowOf(kNetworkRows, L"ppp.debug");
inline constexpr const PARAM& MacAddress = RowOf(kNetworkRows, L"net.mac.addr");
inline constexpr const PARAM& HostName = RowOf(kNetworkRows, L"net.ip.hostname");
inline constexpr const PARAM& IpMode = RowOf(kNetworkRows, L"net.ip.mode");
inline constexpr const PARAM& IpDhcp = RowOf(kNetworkRows, L"net.ip.dhcp");
inline constexpr const PARAM& Ipv6Dhcp = RowOf(kNetworkRows, L"net.ipv6.dhcp");
inline constexpr const PARAM& IpAddr = RowOf(kNetworkRows, L"net.ip.addr");
inline constexpr const PARAM& IpMask = RowOf(kNetworkRows, L"net.ip.mask");
inline constexpr const PARAM& IpGw = RowOf(kNetworkRows, L"net.ip.gw");
inline constexpr const PARAM& IpDns = RowOf(kNetworkRows, L"net.ip.dns");
inline constexpr const PARAM& Ipv6Addr = RowOf(kNetworkRows, L"net.ipv6.addr");
inline constexpr const PARAM& Ipv6Gw = RowOf(kNetworkRows, L"net.ipv6.gw");
inline constexpr const PARAM& Ipv6Dns = RowOf(kNetworkRows, L"net.ipv6.dns");
inline constexpr const PARAM& Ipv6Prefix = RowOf(kNetworkRows, L"net.ipv6.prefix");
}  // namespace P

}  // namespace corvel::mate
