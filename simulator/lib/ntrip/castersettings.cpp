/*
 * Copies the caster's part of the parameter tree into a plain CASTER_CONFIG. Small readers turn
 * one leaf each into a text, number or time and accept a null folder, so ReadCasterConfig can walk
 * casters, streams and users without checking each level for presence. Bad values become defaults
 * and the reading goes on.
 */
#include "simulator/lib/ntrip/castersettings.h"

#include "pellard/systime.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/text.h"

namespace ferrox::sim::ntrip {

namespace {

constexpr std::wstring_view kCastersettingsFolder = L"/app/ntrip/caster/";

std::wstring CastersettingsValue(const CParamNode* folder, std::wstring_view leaf) {
  const CParamNode* node = folder ? folder->Child(leaf) : nullptr;
  return node && node->IsLeaf() ? std::wstring(corvel::zqv::UnquoteValue(node->Value())) : std::wstring();
}

std::string CastersettingsText(const CParamNode* folder, std::wstring_view leaf) {
  return pellard::ustring(CastersettingsValue(folder, leaf)).toUtf8();
}

double CastersettingsNumber(const CParamNode* folder, std::wstring_view leaf) {
  bool ok = false;
  const double value = pellard::ustring::strtod(pellard::ustring(CastersettingsValue(folder, leaf)), &ok);
  // -1 stands for a missing or unreadable number; it lies outside the port and group ranges, so
  // both end up as 0.
  return ok ? value : -1;
}

std::optional<std::int64_t> Time(const CParamNode* folder, std::wstring_view leaf) {
  pellard::SYSTEMTIME st{};
  if (!corvel::zqv::ParseDuration(CastersettingsValue(folder, leaf), st) || !pellard::CSystemTime::IsValid(st)) return std::nullopt;
  return pellard::CSystemTime(st).ToUnixMs();
}

}  // namespace

CASTER_CONFIG ReadCasterConfig(const CParamTree& tree) {
  CASTER_CONFIG config;
  // Find gets the folder's path without the trailing slash. When the folder is missing, the
  // default config is returned, which is off and has no users.
  const CParamNode* root = tree.Find(std::wstring(kCastersettingsFolder.substr(0, kCastersettingsFolder.size() - 1)));
  if (!root) return config;
  config.on = CastersettingsValue(root, L"mode") == L"on";
  config.name = CastersettingsText(root, L"name");
  config.country = CastersettingsText(root, L"country");
  config.auth = CastersettingsText(root, L"auth");
  for (std::size_t c = 0; c < kCasters; ++c) {
    const CParamNode* caster = root->Child(std::to_wstring(c + 1));
    const double port = CastersettingsNumber(caster, L"port");
    // The range is checked before the cast, since converting a double that does not fit is
    // undefined. 70000 gives 0.
    config.ports[c] = port >= 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
    for (std::size_t s = 0; s < kStreams; ++s) {
      const CParamNode* stream = caster ? caster->Child(std::to_wstring(s + 1)) : nullptr;
      pellard::ustring name(CastersettingsValue(stream, L"name"));
      config.mountpoints[c][s] = name.trim().toUtf8();
      config.msgsets[c][s] = CastersettingsText(stream, L"msgset");
    }
  }
  if (const CParamNode* users = root->Child(L"usr")) {
    for (const CParamNode& user : users->Children()) {
      if (user.IsLeaf()) continue;
      const double group = CastersettingsNumber(&user, L"grpnum");
      config.users.push_back({CastersettingsText(&user, L"name"), CastersettingsText(&user, L"passwd"),
                              group >= 1 && group <= kCasters ? static_cast<unsigned>(group) : 0u,
                              Time(&user, L"startat"), Time(&user, L"expireat")});
    }
  }
  return config;
}

std::wstring CasterStreamPort(std::size_t caster, std::size_t stream) {
  // Numbers run on across casters: caster 1, stream 2 gives 1 * 3 + 2 + 1 = 6, so "dev/ntrip/6".
  return L"dev/ntrip/" + std::to_wstring(caster * kStreams + stream + 1);
}

}  // namespace ferrox::sim::ntrip
