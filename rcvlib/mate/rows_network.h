// The mate's rows for the receiver's wired network: the Ethernet identity, the IP versions and the
// IPv4 and IPv6 settings, the PPP debug switch whose answer tells whether PPP is there, the TCP
// server and client, the accounts and ports of the receiver's web and FTP servers, its Wi-Fi and
// its PPP connection.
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
    {.key = L"net.tcp.port", .path = L"net/tcp/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"net.tcp.timeout", .path = L"net/tcp/timeout", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"net.tcp.idle", .path = L"net/tcp/idle", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    // The network password is asked afresh and written past the cache.
    {.key = L"net.passwd", .path = L"net/passwd", .kind = ValueKind::Text, .writeFormat = kQuoted},
    {.key = L"net.tcp.noauth", .path = L"net/tcp/noauth", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"net.tcp.nodelay", .path = L"net/tcp/nodelay", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"net.tcp.highprio", .path = L"net/tcp/highprio", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"net.tcpc.enable", .path = L"net/tcpc/enable", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED, .trueText = L"y", .falseText = L"n"},
    {.key = L"net.tcpc.addr", .path = L"net/tcpc/addr", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.tcpc.port", .path = L"net/tcpc/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"net.tcpc.timeout", .path = L"net/tcpc/timeout", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"net.http.adminpasswd", .path = L"net/http/adminpasswd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.http.userpasswd", .path = L"net/http/userpasswd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.http.login", .path = L"net/http/login", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.http.passwd", .path = L"net/http/passwd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.http.port", .path = L"net/http/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"net.http.sport", .path = L"net/http/sport", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"net.ftp.port", .path = L"net/ftp/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"net.ftp.timeout", .path = L"net/ftp/timeout", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"net.ftp.login", .path = L"net/ftp/login", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.ftp.passwd", .path = L"net/ftp/passwd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    // Wi-Fi: the MAC and the address the receiver holds as a client are asked afresh every time.
    {.key = L"wlan.mode", .path = L"wlan/mode", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CWlanModeReadWrapper>::Codec()},
    {.key = L"wlan.mac", .path = L"wlan/mac", .kind = ValueKind::Text, .access = READ},
    {.key = L"wlan.ap.name", .path = L"wlan/ap/name", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"wlan.ap.passwd", .path = L"wlan/ap/passwd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"wlan.ap.ip", .path = L"wlan/ap/ip", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"wlan.ap.mask", .path = L"wlan/ap/mask", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"wlan.ap.hidessid", .path = L"wlan/ap/hidessid", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"wlan.client.network", .path = L"wlan/client/network", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"wlan.client.username", .path = L"wlan/client/username", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"wlan.client.passwd", .path = L"wlan/client/passwd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"wlan.client.addr", .path = L"wlan/client/addr", .kind = ValueKind::Text, .access = READ},
    // PPP: the state is asked afresh every time; the manual switch dials or hangs up at once.
    {.key = L"ppp.mode", .path = L"ppp/mode", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CPPPModeReadWrapper>::Codec()},
    {.key = L"ppp.gprs.dial", .path = L"ppp/gprs/dial", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ppp.gprs.pdp.apn", .path = L"ppp/gprs/pdp/apn", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ppp.gprs.user", .path = L"ppp/gprs/user", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ppp.gprs.passwd", .path = L"ppp/gprs/passwd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ppp.manual", .path = L"ppp/manual", .kind = ValueKind::Enum, .access = WRITE, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::COnOffWrapper>::Codec()},
    {.key = L"ppp.state", .path = L"ppp/state", .kind = ValueKind::Text, .access = READ},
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
inline constexpr const PARAM& TcpServerPort = RowOf(kNetworkRows, L"net.tcp.port");
inline constexpr const PARAM& TcpServerTimeout = RowOf(kNetworkRows, L"net.tcp.timeout");
inline constexpr const PARAM& TcpServerIdle = RowOf(kNetworkRows, L"net.tcp.idle");
inline constexpr const PARAM& NetPassword = RowOf(kNetworkRows, L"net.passwd");
inline constexpr const PARAM& TcpServerNoAuth = RowOf(kNetworkRows, L"net.tcp.noauth");
inline constexpr const PARAM& TcpNoDelayMode = RowOf(kNetworkRows, L"net.tcp.nodelay");
inline constexpr const PARAM& TcpHighPriority = RowOf(kNetworkRows, L"net.tcp.highprio");
inline constexpr const PARAM& TcpClientEnable = RowOf(kNetworkRows, L"net.tcpc.enable");
inline constexpr const PARAM& TcpClientAddr = RowOf(kNetworkRows, L"net.tcpc.addr");
inline constexpr const PARAM& TcpClientPort = RowOf(kNetworkRows, L"net.tcpc.port");
inline constexpr const PARAM& TcpClientTimeout = RowOf(kNetworkRows, L"net.tcpc.timeout");
inline constexpr const PARAM& HttpAdminPasswd = RowOf(kNetworkRows, L"net.http.adminpasswd");
inline constexpr const PARAM& HttpUserPasswd = RowOf(kNetworkRows, L"net.http.userpasswd");
inline constexpr const PARAM& HttpLogin = RowOf(kNetworkRows, L"net.http.login");
inline constexpr const PARAM& HttpPasswd = RowOf(kNetworkRows, L"net.http.passwd");
inline constexpr const PARAM& HttpPort = RowOf(kNetworkRows, L"net.http.port");
inline constexpr const PARAM& HttpSport = RowOf(kNetworkRows, L"net.http.sport");
inline constexpr const PARAM& FtpPort = RowOf(kNetworkRows, L"net.ftp.port");
inline constexpr const PARAM& FtpTimeout = RowOf(kNetworkRows, L"net.ftp.timeout");
inline constexpr const PARAM& FtpLogin = RowOf(kNetworkRows, L"net.ftp.login");
inline constexpr const PARAM& FtpPassword = RowOf(kNetworkRows, L"net.ftp.passwd");
inline constexpr const PARAM& WlanMode = RowOf(kNetworkRows, L"wlan.mode");
inline constexpr const PARAM& WlanMac = RowOf(kNetworkRows, L"wlan.mac");
inline constexpr const PARAM& WlanApName = RowOf(kNetworkRows, L"wlan.ap.name");
inline constexpr const PARAM& WlanApPassword = RowOf(kNetworkRows, L"wlan.ap.passwd");
inline constexpr const PARAM& WlanApAddress = RowOf(kNetworkRows, L"wlan.ap.ip");
inline constexpr const PARAM& WlanApMask = RowOf(kNetworkRows, L"wlan.ap.mask");
inline constexpr const PARAM& WlanApHideSsid = RowOf(kNetworkRows, L"wlan.ap.hidessid");
inline constexpr const PARAM& WlanClientNetwork = RowOf(kNetworkRows, L"wlan.client.network");
inline constexpr const PARAM& WlanClientUsername = RowOf(kNetworkRows, L"wlan.client.username");
inline constexpr const PARAM& WlanClientPassword = RowOf(kNetworkRows, L"wlan.client.passwd");
inline constexpr const PARAM& WlanClientAddress = RowOf(kNetworkRows, L"wlan.client.addr");
inline constexpr const PARAM& PppMode = RowOf(kNetworkRows, L"ppp.mode");
inline constexpr const PARAM& PppDial = RowOf(kNetworkRows, L"ppp.gprs.dial");
inline constexpr const PARAM& PppApn = RowOf(kNetworkRows, L"ppp.gprs.pdp.apn");
inline constexpr const PARAM& PppUser = RowOf(kNetworkRows, L"ppp.gprs.user");
inline constexpr const PARAM& PppPassword = RowOf(kNetworkRows, L"ppp.gprs.passwd");
inline constexpr const PARAM& PppManual = RowOf(kNetworkRows, L"ppp.manual");
inline constexpr const PARAM& PppState = RowOf(kNetworkRows, L"ppp.state");
}  // namespace P

}  // namespace corvel::mate
