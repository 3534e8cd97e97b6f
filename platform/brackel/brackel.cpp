#include "brackel/brackel.h"

#include <cstdlib>
#include <mutex>

#include "brackel/handheld.h"
#include "internal/simulated.h"
#include "pellard/keepawake.h"

namespace brackel {

namespace {

std::mutex g_mutex;
std::shared_ptr<IHandheld> g_installed;

std::shared_ptr<IHandheld> DefaultHandheld() {
  static const std::shared_ptr<IHandheld> backend = [] {
    const char* env = std::getenv("FERROX_HANDHELD");
    return MakeHandheld(HandheldProfile::Parse(env ? pellard::ustring::fromUtf8(env) : pellard::ustring()));
  }();
  return backend;
}

struct ModelName {
  const wchar_t* name;
  EModel model;
};
constexpr ModelName kModels[] = {{L"desktop", EModel::Desktop},
                                 {L"lumo", EModel::Lumo},
                                 {L"lumox", EModel::LumoX},
                                 {L"hc7400", EModel::HC7400},
                                 {L"corrin", EModel::Corrin}};

}  // namespace

// --- backends ---------------------------------------------------------------------------------

HandheldProfile HandheldProfile::Parse(std::wstring_view text) {
  HandheldProfile profile;
  std::vector<pellard::ustring> items;
  pellard::ustring(text).split(L';', items);
  for (auto& item : items) {
    const auto eq = item.find(L'=');
    if (eq == pellard::ustring::npos) continue;
    pellard::ustring key = item.substr(0, eq);
    pellard::ustring value = item.substr(eq + 1);
    key.trim(L" \t").strlwr();
    value.trim(L" \t");
    if (key == L"model") {
      for (const auto& m : kModels) {
        if (pellard::CompareNoCase(value, m.name) == 0) profile.model = m.model;
      }
    } else if (key == L"receiver") {
      profile.receiverPort = value;
    } else if (key == L"modem") {
      profile.modemPort = value;
    } else if (key == L"virtual") {
      std::vector<pellard::ustring> names;
      value.split(L',', names);
      for (auto& n : names) {
        n.trim(L" \t");
        if (!n.empty()) profile.virtualPorts.push_back(n);
      }
    } else if (key == L"power") {
      if (pellard::CompareNoCase(value, L"on") == 0) profile.receiverPowered = true;
      if (pellard::CompareNoCase(value, L"off") == 0) profile.receiverPowered = false;
    } else if (key == L"modem-model") {
      bool ok = false;
      const double v = pellard::strtod(value, &ok);
      if (ok && v >= 2 && v <= 7 && v == static_cast<int>(v)) {
        profile.modemModel = static_cast<CLumoBase::EModemModel>(static_cast<int>(v));
      }
    }
  }
  return profile;
}

std::shared_ptr<IHandheld> MakeHandheld(const HandheldProfile& profile) {
  return std::make_shared<detail::CProfileHandheld>(profile);
}

std::shared_ptr<IHandheld> GetHandheld() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_installed) return g_installed;
  }
  return DefaultHandheld();
}

std::shared_ptr<IHandheld> SetHandheld(std::shared_ptr<IHandheld> backend) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::swap(backend, g_installed);
  return backend;
}

pellard::ustring NormalizePortName(std::wstring_view name) {
  pellard::ustring s(name);
  s.trim(L" \t");
  constexpr std::wstring_view kPrefix = L"\\\\.\\";
  if (s.compare(0, kPrefix.size(), kPrefix) == 0) s.erase(0, kPrefix.size());
  if (!s.empty() && s.back() == L':') s.pop_back();
  return s;
}

// --- model tests and handles --------------------------------------------------------------------

EModel GetModel() {
  return GetHandheld()->GetModel();
}

CUniversalLumo::CUniversalLumo() : m_backend(GetHandheld()) {}
CUniversalLumo::~CUniversalLumo() = default;

bool CUniversalLumo::IsLumo() {
  const EModel m = GetModel();
  return m == EModel::Lumo || m == EModel::LumoX || m == EModel::HC7400;
}
bool CUniversalLumo::IsLumoX() {
  return GetModel() == EModel::LumoX;
}
bool CUniversalLumo::IsHC7400() {
  return GetModel() == EModel::HC7400;
}
bool CUniversalLumo::IsCorrin() {
  return GetModel() == EModel::Corrin;
}

bool CUniversalLumo::IsInternalReceiverPort(const wchar_t* name) {
  return name && GetHandheld()->IsInternalReceiverPort(name);
}
bool CUniversalLumo::IsInternalModemPort(const wchar_t* name) {
  return name && GetHandheld()->IsInternalModemPort(name);
}

CLumoBase& CUniversalLumo::Ref() {
  return m_backend->Hardware();
}

CLumoX::CLumoX() : m_backend(GetHandheld()) {}
CLumoX::~CLumoX() = default;
bool CLumoX::Modem_GetPowerState() {
  return m_backend->Hardware().Modem_GetPowerState();
}
void CLumoX::Modem_SetPowerState(bool on) {
  m_backend->Hardware().Modem_SetPowerState(on);
}
CLumoBase::EModemModel CLumoX::Modem_GetModemModel() {
  return m_backend->Hardware().Modem_GetModemModel();
}

bool CCorrin::DetectDevice() {
  return CUniversalLumo::IsCorrin();
}

bool IsVirtualSerialPort(const wchar_t* name) {
  return name && GetHandheld()->IsVirtualSerialPort(name);
}

void PlatformIdle() noexcept {
  pellard::KeepAwake();
}

// --- shell ------------------------------------------------------------------------------------

bool SHFullScreen(pellard::HWND window, std::uint32_t flags) {
  (void)window;
  (void)flags;
  return true;
}

void PressWindowsKey() {}

bool ShowInputPanel(bool show) {
  (void)show;
  return false;
}

bool IsTabletMode() {
  return false;
}

bool UseVirtualKeyboardByDefault() {
  return false;
}

}  // namespace brackel
