// The mate's commands on a port's routing table ("<port>/wyn").
#include <cwchar>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/splitat.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateRoutesCategory = L"ZqvReceiverMate";
constexpr std::uint32_t kBadArgument = 87;

[[noreturn]] void MateRoutesMalformed(const wchar_t* what) {
  throw pellard::CWinException(PELLARD_HERE, kMateRoutesCategory, kBadArgument, what);
}

// A whole decimal number (sign allowed); false for anything else.
bool ParseDecimal(const pellard::ustring& text, long long& out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  out = std::wcstoll(text.c_str(), &end, 10);
  return end && *end == L'\0';
}

zqv::AIM_Route ParseRoute(pellard::ustring text) {
  if (!zqv::StripBraces(text).first) MateRoutesMalformed(L"a route is no list");
  std::vector<pellard::ustring> items;
  if (!zqv::SplitList(text, items, L',')) MateRoutesMalformed(L"a route does not parse");
  zqv::AIM_Route route;
  unsigned seen = 0;
  for (const pellard::ustring& item : items) {
    pellard::ustring name, value;
    if (!mate::SplitNameValue(item, name, value)) continue;
    if (name == L"mode") {
      route.mode = zqv::CAIMModeWrapper(value).Get();
      seen |= 1;
    } else if (name == L"id") {
      long long id = 0;
      if (!ParseDecimal(value, id)) MateRoutesMalformed(L"a route's id is no number");
      route.id = id == -1 ? std::nullopt : std::optional<std::uint8_t>(static_cast<std::uint8_t>(id & 0xFF));
      seen |= 2;
    } else if (name == L"skip") {
      route.skip = zqv::ParseBool(value);
      seen |= 4;
    } else if (name == L"port") {
      const pellard::ustring path = zqv::UnquoteValue(value);
      // No path is the port the stream came in on.
      route.port = path.empty() ? zqv::DEV_THIS : zqv::MakeDevFromPath(path);
      seen |= 8;
    }
  }
  if (seen != 15) MateRoutesMalformed(L"a route lacks its mode, id, skip or port");
  return route;
}

}  // namespace

void CZqvReceiverMate::GetRoutes(zqv::EDev port, zqv::AIM_Routes& out) {
  out.clear();
  pellard::ustring reply =
      Execute(pellard::ustring::format(L"print,%ls/wyn:on", mate::PortPath(port)), ISession::CACHE_NEVER, 0, 0);
  if (!zqv::StripBraces(reply).first) MateRoutesMalformed(L"the routing table is no list");
  std::vector<pellard::ustring> items;
  if (!zqv::SplitList(reply, items, L',')) MateRoutesMalformed(L"the routing table does not parse");
  for (const pellard::ustring& item : items) {
    pellard::ustring name, value;
    if (!mate::SplitNameValue(item, name, value)) {
      if (item.empty()) continue;
      MateRoutesMalformed(L"a routing entry has no stream");
    }
    long long stream = 0;
    if (!ParseDecimal(name, stream) || stream < 0 || stream > 255) MateRoutesMalformed(L"a routing entry's stream is no number");
    out[static_cast<std::uint8_t>(stream)] = ParseRoute(value);
  }
}

void CZqvReceiverMate::SetRouteMode(zqv::EDev port, std::uint8_t stream, zqv::AIMMode::EAIMMode mode) {
  Execute(pellard::ustring::format(L"set,%ls/wyn/%u/mode,%ls", mate::PortPath(port), unsigned(stream),
                                   zqv::CAIMModeWrapper(mode).ToString()),
          ISession::CACHE_NEVER, 0, 0);
}

void CZqvReceiverMate::SetRouteId(zqv::EDev port, std::uint8_t stream, std::optional<std::uint8_t> id) {
  Execute(pellard::ustring::format(L"set,%ls/wyn/%u/id,%d", mate::PortPath(port), unsigned(stream),
                                   id ? int(*id) : -1),
          ISession::CACHE_NEVER, 0, 0);
}

void CZqvReceiverMate::SetRouteSkip(zqv::EDev port, std::uint8_t stream, bool skip) {
  Execute(pellard::ustring::format(L"set,%ls/wyn/%u/skip,%ls", mate::PortPath(port), unsigned(stream),
                                   skip ? L"y" : L"n"),
          ISession::CACHE_NEVER, 0, 0);
}

void CZqvReceiverMate::SetRoutePort(zqv::EDev port, std::uint8_t stream, zqv::EDev destination) {
  const pellard::ustring path = zqv::DevToPath(destination);
  Execute(pellard::ustring::format(L"set,%ls/wyn/%u/port,\"%ls%ls\"", mate::PortPath(port), unsigned(stream),
                                   path.empty() ? L"" : L"/", path),
          ISession::CACHE_NEVER, 0, 0);
}

}  // namespace corvel
