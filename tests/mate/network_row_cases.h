// The cases of the network sheet's rows: flags read from the cache while it is on, texts always
// asked afresh and written escaped in quotes, the IP version table's fallback for a text it lacks.
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// clang-format off
inline const RowCase kNetworkCases[] = {
    {L"ppp.debug", {}, Io{L"print,ppp/debug", 1, 1}, L" on ", true, L"yes", std::nullopt,
     Io{L"set,ppp/debug,off", 1, 1}, false},
    {L"net.mac.addr", {}, Io{L"print,net/mac/addr", 1, 1}, L"\"00:1a:2b:3c:4d:5e\"", S(L"00:1a:2b:3c:4d:5e"), L"", S(L""),
     std::nullopt, I(0)},
    {L"net.ip.hostname", {}, Io{L"print,net/ip/hostname", 1, 1}, L"\"rover\\\"1\"", S(L"rover\"1"), L"", S(L""),
     std::nullopt, I(0)},
    {L"net.ip.mode", {}, Io{L"print,net/ip/mode", 1, 1}, L"BOTH", I(3), L"dual", I(0),
     Io{L"set,net/ip/mode,IPv6", 1, 1}, I(2)},
    {L"net.ip.dhcp", {}, Io{L"print,net/ip/dhcp", 1, 1}, L"off", false, L"auto", std::nullopt,
     Io{L"set,net/ip/dhcp,on", 1, 1}, true},
    {L"net.ipv6.dhcp", {}, Io{L"print,net/ipv6/dhcp", 1, 1}, L"on", true, L"auto", std::nullopt,
     Io{L"set,net/ipv6/dhcp,off", 1, 1}, false},
    {L"net.ip.addr", {}, Io{L"print,net/ip/addr", 0, 1}, L"\"10.0.0.5\"", S(L"10.0.0.5"), L"", S(L""),
     Io{L"set,net/ip/addr,\"a\\\"b\\\\c\"", 0, 1}, S(L"a\"b\\c")},
    {L"net.ip.mask", {}, Io{L"print,net/ip/mask", 0, 1}, L"\"255.255.255.0\"", S(L"255.255.255.0"), L"", S(L""),
     Io{L"set,net/ip/mask,\"255.0.0.0\"", 0, 1}, S(L"255.0.0.0")},
    {L"net.ip.gw", {}, Io{L"print,net/ip/gw", 0, 1}, L"\"10.0.0.1\"", S(L"10.0.0.1"), L"", S(L""),
     Io{L"set,net/ip/gw,\"10.0.0.2\"", 0, 1}, S(L"10.0.0.2")},
    {L"net.ip.dns", {}, Io{L"print,net/ip/dns", 0, 1}, L"\"8.8.8.8\"", S(L"8.8.8.8"), L"", S(L""),
     Io{L"set,net/ip/dns,\"1.1.1.1\"", 0, 1}, S(L"1.1.1.1")},
    {L"net.ipv6.addr", {}, Io{L"print,net/ipv6/addr", 0, 1}, L"\"fe80::1\"", S(L"fe80::1"), L"", S(L""),
     Io{L"set,net/ipv6/addr,\"::1\"", 0, 1}, S(L"::1")},
    {L"net.ipv6.gw", {}, Io{L"print,net/ipv6/gw", 0, 1}, L"\"fe80::2\"", S(L"fe80::2"), L"", S(L""),
     Io{L"set,net/ipv6/gw,\"::2\"", 0, 1}, S(L"::2")},
    {L"net.ipv6.dns", {}, Io{L"print,net/ipv6/dns", 0, 1}, L"\"2001:db8::1\"", S(L"2001:db8::1"), L"", S(L""),
     Io{L"set,net/ipv6/dns,\"::3\"", 0, 1}, S(L"::3")},
    {L"net.ipv6.prefix", {}, Io{L"print,net/ipv6/prefix", 0, 1}, L"64", I(64), L"wide", std::nullopt,
     Io{L"set,net/ipv6/prefix,128", 0, 1}, I(128)},
};
// clang-format on

}  // namespace ferrox::test
