// Network texts, name resolution and a TCP reachability test.
//
// Address families use the platform's numbers: 2 for IPv4 and 23 for IPv6. Resolution and the
// connection test never block their caller without bound: both run on a worker and the caller
// waits for at most the time-out (on pellard's Clock) or until the cancel event is set, raising
// CWinException 1460 or 1223. An abandoned lookup finishes on its worker and is dropped.
//
// Thread safety: every function may be called from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "pellard/wait.h"

namespace pellard {

inline constexpr int ADDRESS_FAMILY_IPV4 = 2;
inline constexpr int ADDRESS_FAMILY_IPV6 = 23;

// Code raised when a name does not resolve (WSAHOST_NOT_FOUND).
inline constexpr std::uint32_t ERROR_HOST_NOT_FOUND = 11001;

// ADDRESS_FAMILY_IPV4 for four decimal numbers 0-255 joined by dots ("192.168.0.1"), else 0.
// Blanks, signs, leading zeros ("010", read as octal elsewhere) and the empty text are refused.
int ValidateIPv4(std::wstring_view text);
// ADDRESS_FAMILY_IPV6 for an address in one of the standard text forms (full, "::"-compressed,
// with a trailing dotted IPv4 part), else 0. No brackets, zones or prefixes.
int ValidateIPv6(std::wstring_view text);
// Orders two IPv4 texts by their numeric value: <0, 0 or >0. A text that is no IPv4 address
// counts as 0.0.0.0; callers check with ValidateIPv4 first.
int CompareIPv4(std::wstring_view a, std::wstring_view b);

// An IPv4 or IPv6 address.
struct SOCKET_ADDRESS_EX {
  int family = 0;                        // 0 (none), ADDRESS_FAMILY_IPV4 or ADDRESS_FAMILY_IPV6
  std::array<std::uint8_t, 16> bytes{};  // network order; IPv4 uses the first four

  // Parses an IPv4 address, an IPv6 address, or an IPv6 address in brackets ("[::1]"). On
  // failure family becomes 0 and false is returned.
  bool StringToAddress(std::wstring_view text);
  // The address as text ("192.168.0.1", "fe80::1"); empty for family 0.
  ustring ToString() const;
};

// Six bytes from "00:11:22:AA:bb:cc", "00-11-22-aa-bb-cc" or "001122AABBCC" (one separator kind
// throughout, two hex digits a byte); empty when the text does not parse.
std::vector<std::uint8_t> String2MAC(std::wstring_view text);
// The bytes as pairs of hex digits joined by separator; letterCase 1 upper case, 0 lower case.
// Empty for an empty span.
ustring MAC2String(std::span<const std::uint8_t> mac, wchar_t separator = L'-', int letterCase = 1);

// A name lookup: the first IPv4 address of the UTF-8 host name (network order) into out; false
// when the name does not resolve. The default asks the system resolver.
using HostLookup = std::function<bool(const std::string& host, std::array<std::uint8_t, 4>& out)>;

// The IPv4 address of host: a dotted address is taken as it is; a name is resolved on a worker.
// Raises ERROR_HOST_NOT_FOUND, 1460 after timeoutMs (INFINITE: no limit) or 1223 when cancel is
// set.
SOCKET_ADDRESS_EX ResolveHostIPv4(std::wstring_view host, std::uint32_t timeoutMs, Waitable* cancel = nullptr,
                                  const HostLookup& lookup = {});

// Opens a TCP connection to address:port and closes it again; nothing is sent. Returns when the
// connection was accepted. Raises the program's code of the failure (1225 refused, ...), 1460
// after timeoutMs or 1223 when cancel is set.
void TestTcpConnect(const SOCKET_ADDRESS_EX& address, std::uint16_t port, std::uint32_t timeoutMs,
                    Waitable* cancel = nullptr);

// The port as a list cell: "n (name)" with the services database's name for the protocol ("tcp"
// or "udp"), or the bare number when the database has none.
ustring FormatServicePort(std::uint16_t port, const char* protocol);

}  // namespace pellard
