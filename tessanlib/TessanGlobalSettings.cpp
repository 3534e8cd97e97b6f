/*
 * Keeps the user's choices in memory under one mutex and mirrors them in the settings store.
 * Construction reads the store, getters return copies, and a persistent setter changes the member
 * and writes it before it releases the lock; destruction writes the values once more. The free
 * helpers find a value's key and default by its name in the defaults table. The mutex is not
 * recursive, so the private writers expect it to be held and must not call a public getter or
 * setter.
 */
#include "tessanlib/TessanGlobalSettings.h"

#include <brackel/brackel.h>
#include <pellard/registry.h>
#include <pellard/store.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

namespace pellard {
// The window layer's keyboard choice (qwl/screen.h), named here so that the settings need no
// window header.
extern std::atomic<bool> g_bUseCustomVirtualKeyboard;
}  // namespace pellard

namespace {

using pellard::HKEY_CURRENT_USER;
using pellard::SettingDefault;
using pellard::ustring;

// Lies above every 24-bit colour, so as a read default it tells a missing colour from a stored
// one.
constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;
constexpr CTessanGlobalSettings::COLORREF kUnknownTypeColor = 0x808080;
// Stored form of an optional bool.
constexpr std::uint32_t kTessanGlobalSettingsUnset = 2;
constexpr double kMinStartupRatio = 1.0;
constexpr double kMaxStartupRatio = 4.0;

// The row of a persistent value; an empty row for a name the table lacks (the colour of a type
// beyond the built-in ones, whose key ColorKey gives).
const SettingDefault& TessanGlobalSettingsRow(std::wstring_view name) {
  for (const SettingDefault& row : pellard::GlobalSettingsDefaults()) {
    if (pellard::CompareNoCase(row.name, name) == 0) return row;
  }
  // Static, because the caller gets a reference that must outlive this call.
  static const SettingDefault kNone{};
  return kNone;
}

ustring KeyPath(std::wstring_view key) {
  ustring path;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, key, path);
  return path;
}

// Takes only the key from the table; the default is the caller's. The result of the call is not
// looked at: the caller gets what value holds afterwards, and that starts as def.
std::uint32_t ReadDword(std::wstring_view name, std::uint32_t def) {
  std::uint32_t value = def;
  pellard::RegGetValue(HKEY_CURRENT_USER, KeyPath(TessanGlobalSettingsRow(name).key), name, value, def);
  return value;
}
std::uint32_t ReadDword(std::wstring_view name) {
  return ReadDword(name, TessanGlobalSettingsRow(name).dword);
}
bool ReadFlag(std::wstring_view name) {
  return ReadDword(name) != 0;
}
// Uses the row for its key alone: a missing text reads as empty, whatever default the table has.
ustring TessanGlobalSettingsReadText(std::wstring_view name) {
  ustring value;
  pellard::RegGetValue(HKEY_CURRENT_USER, KeyPath(TessanGlobalSettingsRow(name).key), name, value, {});
  return value;
}
// A stored optional bool: 0 false, 1 true, anything else unset.
std::optional<bool> ReadOptionalFlag(std::wstring_view name) {
  const std::uint32_t v = ReadDword(name);
  if (v > 1) return std::nullopt;
  return v == 1;
}

// Every change is saved to disk at once, so a value that the store holds already is not written
// again: the exit write then costs nothing for the values the setters have written.
void WriteDwordAt(std::wstring_view key, std::wstring_view name, std::uint32_t value) {
  const ustring path = KeyPath(key);
  std::uint32_t current = 0;
  // The result counts as well as the value: current starts at 0, so without it a 0 to be written
  // over a missing value would look like no change and never reach the store.
  if (pellard::RegGetValue(HKEY_CURRENT_USER, path, name, current, 0) && current == value) return;
  pellard::RegWriteValue(HKEY_CURRENT_USER, path, name, value);
}
void WriteDword(std::wstring_view name, std::uint32_t value) {
  WriteDwordAt(TessanGlobalSettingsRow(name).key, name, value);
}
void TessanGlobalSettingsWriteText(std::wstring_view name, std::wstring_view value) {
  const ustring path = KeyPath(TessanGlobalSettingsRow(name).key);
  ustring current;
  if (pellard::RegGetValue(HKEY_CURRENT_USER, path, name, current) && current == value) return;
  pellard::RegWriteValue(HKEY_CURRENT_USER, path, name, value);
}
// Three states in one word: 0 for false, 1 for true, 2 for unset. ReadOptionalFlag reverses it.
void WriteOptionalFlag(std::wstring_view name, const std::optional<bool>& value) {
  WriteDword(name, value ? (*value ? 1u : 0u) : kTessanGlobalSettingsUnset);
}

constexpr std::wstring_view kColorPrefix = L"Color#";

ustring ColorName(CTessanGlobalSettings::ESolutionType type) {
  return ustring(kColorPrefix) + ustring::format(L"%d", static_cast<int>(type));
}
// All colours share the key of type 0, since a type beyond the table has no row to take a key
// from.
std::wstring_view ColorKey() {
  return TessanGlobalSettingsRow(L"Color#0").key;
}
// The colour a missing or cleared value stands for.
CTessanGlobalSettings::COLORREF BuiltInColor(CTessanGlobalSettings::ESolutionType type) {
  // The row belongs to the table or is the static empty one, so it outlives the temporary name
  // used to find it.
  const SettingDefault& row = TessanGlobalSettingsRow(ColorName(type));
  return row.name.empty() ? kUnknownTypeColor : row.dword;
}

// The store holds the ratio in thousandths: 1.25 becomes 1250, and Read divides by 1000 again.
// Finer digits last only until the restart: 1.2346 is stored as 1235 and comes back as 1.235.
std::uint32_t RatioToStored(double ratio) {
  // Halves away from zero; a value the word cannot hold is clamped.
  const double scaled = std::round(ratio * 1000.0);
  // Written as a negation so that NaN, which fails every comparison, gives 0 like zero and
  // negative ratios.
  if (!(scaled > 0)) return 0;
  // Has to come before the cast, because converting a double that the target type cannot hold is
  // undefined.
  if (scaled >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(scaled);
}

}  // namespace

// --- the power word ----------------------------------------------------------------------------

std::uint32_t CTessanGlobalSettings::Lumo_Settings::ToWord() const {
  // Bit positions must match FromWord, as the word is what the store keeps. The default word 0x09
  // is bit 0 plus bit 3: receiver and modem on at connect. The reserved bits are left out, so the
  // result never exceeds 0x3F.
  return (bReceiverOnAtConnect << 0) | (bReceiverOffAtDisconnect << 1) | (bReceiverOffAtExit << 2) |
         (bModemOnAtConnect << 3) | (bModemOffAtDisconnect << 4) | (bModemOffAtExit << 5);
}

// Sets every bit of the record, so it can also serve the constructors. Bits 6 and up are dropped:
// 0xFF reads as 0x3F.
void CTessanGlobalSettings::Lumo_Settings::FromWord(std::uint32_t word) {
  bReceiverOnAtConnect = (word >> 0) & 1;
  bReceiverOffAtDisconnect = (word >> 1) & 1;
  bReceiverOffAtExit = (word >> 2) & 1;
  bModemOnAtConnect = (word >> 3) & 1;
  bModemOffAtDisconnect = (word >> 4) & 1;
  bModemOffAtExit = (word >> 5) & 1;
  reserved = 0;
}

// --- life ----------------------------------------------------------------------------------------

CTessanGlobalSettings& CTessanGlobalSettings::Ref() {
  // Built once even when threads race to the first call; destroyed (and so written) at exit. The
  // store it writes to outlives it.
  static CTessanGlobalSettings instance;
  return instance;
}

// The destructor is private; this nested type may call it, which the default deleter of unique_ptr
// could not.
void CTessanGlobalSettings::Destroyer::operator()(CTessanGlobalSettings* settings) const {
  delete settings;
}

// Uses new because the private constructor is out of reach for std::make_unique.
CTessanGlobalSettings::Instance CTessanGlobalSettings::CreateInstance() {
  return Instance(new CTessanGlobalSettings());
}

// Both calls take the lock themselves, so it must not be held here. Read also writes two values,
// so even construction changes the store.
CTessanGlobalSettings::CTessanGlobalSettings() {
  ResetVolatileSettings();
  Read();
}

// Values still missing from the store are written too. After the first normal exit the defaults in
// use are therefore stored values, and a later change to the defaults table no longer affects
// them.
CTessanGlobalSettings::~CTessanGlobalSettings() {
  WriteAll();
}

bool CTessanGlobalSettings::UseVirtualKeyboardByDefault() {
  return brackel::UseVirtualKeyboardByDefault();
}

void CTessanGlobalSettings::Read() {
  {
    // The inner block ends the lock before SuppressTabletMode and UseVirtualKeyboard run; both
    // lock the same mutex, and a second lock on this thread would hang or worse.
    std::lock_guard lock(m_mutex);
    // A number without an enumerator is kept as it is and written back unchanged; the enum's fixed
    // underlying type makes the cast well defined.
    m_appMode = static_cast<EApplicationMode>(ReadDword(L"AppMode"));
    m_coordSystem = static_cast<ECoordSystem>(ReadDword(L"CoordSystem"));
    m_modemAutodetection = ReadFlag(L"ModemAutodetection");
    m_receiverCache = ReadFlag(L"ReceiverCache");
    m_lumo.FromWord(ReadDword(L"Lumo_Settings"));

    // Zero is the stored form of no timeout, so a timeout set to 0 comes back as unset after a
    // restart.
    const std::uint32_t timeout = ReadDword(L"ParserOutputTimeout");
    m_init.ParserOutputTimeout = timeout ? std::optional<std::uint32_t>(timeout) : std::nullopt;
    m_init.ResetOnException = ReadOptionalFlag(L"ResetOnException");
    m_init.TCPNoDelayMode = ReadOptionalFlag(L"TCPNoDelayMode");
    m_init.UseMaxBaudRate = ReadFlag(L"UseMaxBaudRate");
    m_init.UseRtsCts = ReadFlag(L"UseRtsCts");

    m_site.AutoSend = ReadFlag(L"AutoSend");
    m_site.SiteName = TessanGlobalSettingsReadText(L"SiteName");
    m_site.Description = TessanGlobalSettingsReadText(L"Description");
    m_site.AntennaType = TessanGlobalSettingsReadText(L"AntennaType");
    m_site.AntennaHeight = static_cast<float>(pellard::wtof(TessanGlobalSettingsReadText(L"AntennaHeight")));
    // Checked after narrowing to float, so a number too large for a float, which turns into
    // infinity, also ends as 0.
    if (!std::isfinite(m_site.AntennaHeight)) m_site.AntennaHeight = 0;
    m_site.Slant = ReadFlag(L"Slant");
    m_site.Dynamics = ReadFlag(L"Dynamics");

    m_colors.clear();
    // Gives each built-in type an entry, stored or default, so the grey fallback of the getter is
    // left for other types that nobody has coloured.
    for (unsigned n = 0; n < corvel::IStatusListener::kSolutionTypeCount; ++n) {
      const auto type = static_cast<ESolutionType>(n);
      const std::uint32_t stored = ReadDword(ColorName(type), kNoColor);
      m_colors[type] = stored == kNoColor ? BuiltInColor(type) : stored;
    }

    // Has to follow the clear above, which would drop the added colours, and runs under the lock
    // already held.
    ReadAddedColors();

    m_autoScaling = ReadFlag(L"EnableAutoScalingUI");
    // Thousandths again: 1500 gives 1.5. The range is not checked here but in
    // GetStartupScalingRatio, so that the getter can show the value as stored.
    m_manualRatio = ReadDword(L"ManualScalingRatioUI") / 1000.0;
    m_snrFraction = ReadFlag(L"ShowSNRFractionalValue");
  }
  // These two are written back at once, so the store shows them after the first start.
  SuppressTabletMode(ReadFlag(L"SuppressTabletMode"));
  // The default comes from the platform, not from the table. As the setter writes it, the choice
  // made at the first start is a stored value from then on.
  UseVirtualKeyboard(ReadDword(L"EnableKeyboard", UseVirtualKeyboardByDefault() ? 1 : 0) != 0);
}

// Colours set for types beyond the built-in ones are written like the others, so they are read
// back too; a value whose name is not a type number is left alone.
void CTessanGlobalSettings::ReadAddedColors() {
  std::vector<ustring> names;
  pellard::RegEnumValues(HKEY_CURRENT_USER, KeyPath(ColorKey()), names);
  for (const ustring& name : names) {
    // Leaves one to three characters after the prefix, which also keeps the number far below what
    // std::stoul can overflow on.
    if (name.size() <= kColorPrefix.size() || name.size() > kColorPrefix.size() + 3) continue;
    const ustring number = name.substr(kColorPrefix.size());
    if (!pellard::isnumber(number)) continue;
    const unsigned long n = std::stoul(number);
    // The built-in types have been read by the caller. Three digits reach 999, so numbers above
    // 255 are dropped here.
    if (n < corvel::IStatusListener::kSolutionTypeCount || n > 0xFF) continue;
    const auto type = static_cast<ESolutionType>(n);
    // Only the spelling that ColorName produces counts, apart from case. For "Color#025" n is 25
    // and the name built from it is "Color#25", so the value is skipped; otherwise two values
    // could compete for one type.
    if (pellard::CompareNoCase(name, ColorName(type)) != 0) continue;  // "Color#025", "Colour#25"
    std::uint32_t color = 0;
    if (pellard::RegGetValue(HKEY_CURRENT_USER, KeyPath(ColorKey()), name, color, 0)) m_colors[type] = color;
  }
}

// Leaves out the tablet mode and the keyboard choice: Read has written both at the start, and
// their setters write each later change.
void CTessanGlobalSettings::WriteAll() const {
  std::lock_guard lock(m_mutex);
  WriteDword(L"AppMode", static_cast<std::uint32_t>(m_appMode));
  WriteDword(L"CoordSystem", static_cast<std::uint32_t>(m_coordSystem));
  WriteDword(L"ModemAutodetection", m_modemAutodetection);
  WriteDword(L"ReceiverCache", m_receiverCache);
  WriteLumoSettings();
  WriteInitParameters();
  WriteSiteParameters();
  for (const auto& [type, color] : m_colors) WriteColor(type);
  WriteScaling();
  WriteDword(L"ShowSNRFractionalValue", m_snrFraction);
}

// The writers below run with the lock held.
void CTessanGlobalSettings::WriteLumoSettings() const {
  WriteDword(L"Lumo_Settings", m_lumo.ToWord());
}

void CTessanGlobalSettings::WriteInitParameters() const {
  WriteDword(L"ParserOutputTimeout", m_init.ParserOutputTimeout.value_or(0));
  WriteOptionalFlag(L"ResetOnException", m_init.ResetOnException);
  WriteOptionalFlag(L"TCPNoDelayMode", m_init.TCPNoDelayMode);
  WriteDword(L"UseMaxBaudRate", m_init.UseMaxBaudRate);
  WriteDword(L"UseRtsCts", m_init.UseRtsCts);
}

void CTessanGlobalSettings::WriteSiteParameters() const {
  WriteDword(L"AutoSend", m_site.AutoSend);
  TessanGlobalSettingsWriteText(L"SiteName", m_site.SiteName);
  TessanGlobalSettingsWriteText(L"Description", m_site.Description);
  TessanGlobalSettingsWriteText(L"AntennaType", m_site.AntennaType);
  // The height is stored as text with six decimals, so 1.8 becomes "1.800000". The comparison is
  // between texts: a hand-written "1.8" is replaced by the longer form at the next write.
  TessanGlobalSettingsWriteText(L"AntennaHeight", ustring::format(L"%f", static_cast<double>(m_site.AntennaHeight)));
  WriteDword(L"Slant", m_site.Slant);
  WriteDword(L"Dynamics", m_site.Dynamics);
}

void CTessanGlobalSettings::WriteColor(ESolutionType type) const {
  // Looks the colour up instead of taking it as an argument, so the entry must be in the map
  // first; a type without one writes nothing.
  const auto it = m_colors.find(type);
  if (it == m_colors.end()) return;
  WriteDwordAt(ColorKey(), ColorName(type), it->second);
}

// Serves both scaling setters. It hands over both values each time, and the comparison in
// WriteDwordAt skips the one that has not changed.
void CTessanGlobalSettings::WriteScaling() const {
  WriteDword(L"EnableAutoScalingUI", m_autoScaling);
  WriteDword(L"ManualScalingRatioUI", RatioToStored(m_manualRatio));
}

// --- values ----------------------------------------------------------------------------------------

template <class T>
T CTessanGlobalSettings::Get(const T& member) const {
  // The return value is copied before the guard releases the lock, so the caller owns a complete
  // record that later changes do not touch.
  std::lock_guard lock(m_mutex);
  return member;
}

template <class T>
void CTessanGlobalSettings::Set(T& member, const T& value) {
  std::lock_guard lock(m_mutex);
  member = value;
}

template <class T>
void CTessanGlobalSettings::SetStored(T& member, const T& value, std::wstring_view name) {
  // The lock covers the write too. If two threads set 1 and 2 at once, member and store end with
  // the same value, whichever comes last.
  std::lock_guard lock(m_mutex);
  member = value;
  WriteDword(name, static_cast<std::uint32_t>(value));
}

template <class T>
void CTessanGlobalSettings::SetStored(T& member, const T& value, void (CTessanGlobalSettings::*write)() const) {
  // For records spread over several stored values. The writer takes its data from the member, so
  // the assignment comes first, and it must not lock again.
  std::lock_guard lock(m_mutex);
  member = value;
  (this->*write)();
}

CTessanGlobalSettings::EApplicationMode CTessanGlobalSettings::GetApplicationMode() const {
  return Get(m_appMode);
}
void CTessanGlobalSettings::SetApplicationMode(EApplicationMode mode) {
  SetStored(m_appMode, mode, L"AppMode");
}
CTessanGlobalSettings::ECoordSystem CTessanGlobalSettings::GetCoordSystem() const {
  return Get(m_coordSystem);
}
void CTessanGlobalSettings::SetCoordSystem(ECoordSystem system) {
  SetStored(m_coordSystem, system, L"CoordSystem");
}
bool CTessanGlobalSettings::GetModemAutodetection() const {
  return Get(m_modemAutodetection);
}
void CTessanGlobalSettings::SetModemAutodetection(bool on) {
  SetStored(m_modemAutodetection, on, L"ModemAutodetection");
}
bool CTessanGlobalSettings::GetReceiverCacheUse() const {
  return Get(m_receiverCache);
}
void CTessanGlobalSettings::SetReceiverCacheUse(bool on) {
  SetStored(m_receiverCache, on, L"ReceiverCache");
}
CTessanGlobalSettings::Lumo_Settings CTessanGlobalSettings::GetLumoSettings() const {
  return Get(m_lumo);
}
void CTessanGlobalSettings::SetLumoSettings(const Lumo_Settings& settings) {
  // The detour through the word clears the reserved bits, which the caller's record may carry,
  // before the record is kept.
  SetStored(m_lumo, Lumo_Settings(settings.ToWord()), &CTessanGlobalSettings::WriteLumoSettings);
}
corvel::IReceiver::INIT_PARAMETERS CTessanGlobalSettings::GetInitParameters() const {
  return Get(m_init);
}
void CTessanGlobalSettings::SetInitParameters(const corvel::IReceiver::INIT_PARAMETERS& parameters) {
  SetStored(m_init, parameters, &CTessanGlobalSettings::WriteInitParameters);
}
CTessanGlobalSettings::SiteParameters CTessanGlobalSettings::GetSiteParameters() const {
  return Get(m_site);
}
void CTessanGlobalSettings::SetSiteParameters(const SiteParameters& site) {
  SetStored(m_site, site, &CTessanGlobalSettings::WriteSiteParameters);
}

bool CTessanGlobalSettings::IsAutoScalingEnabled() const {
  return Get(m_autoScaling);
}
void CTessanGlobalSettings::EnableAutoScaling(bool on) {
  SetStored(m_autoScaling, on, &CTessanGlobalSettings::WriteScaling);
}
double CTessanGlobalSettings::GetManualScalingRatio() const {
  return Get(m_manualRatio);
}
void CTessanGlobalSettings::SetManualScalingRatio(double ratio) {
  SetStored(m_manualRatio, ratio, &CTessanGlobalSettings::WriteScaling);
}

double CTessanGlobalSettings::GetStartupScalingRatio() const {
  std::lock_guard lock(m_mutex);
  if (m_autoScaling) return -1.0;
  // Both limits are allowed: 1.0 and 4.0 pass, 0.5 and 5.0 start automatic. The negated test also
  // turns NaN away, which a setter call could have left in the member.
  if (!(m_manualRatio >= kMinStartupRatio && m_manualRatio <= kMaxStartupRatio)) return -1.0;
  return m_manualRatio;
}

bool CTessanGlobalSettings::IsSNRFractionalValueShown() const {
  return Get(m_snrFraction);
}
void CTessanGlobalSettings::ShowSNRFractionalValue(bool on) {
  SetStored(m_snrFraction, on, L"ShowSNRFractionalValue");
}
bool CTessanGlobalSettings::IsTabletModeSuppressed() const {
  return Get(m_tabletModeSuppressed);
}
void CTessanGlobalSettings::SuppressTabletMode(bool on) {
  SetStored(m_tabletModeSuppressed, on, L"SuppressTabletMode");
}

bool CTessanGlobalSettings::IsVirtualKeyboardUsed() const {
  // The choice lives in the window layer's atomic, not in a member, so no lock is needed to read
  // it.
  return pellard::g_bUseCustomVirtualKeyboard.load();
}
void CTessanGlobalSettings::UseVirtualKeyboard(bool on) {
  // The flag is atomic by itself; the lock keeps flag and stored value in step when two calls
  // overlap.
  std::lock_guard lock(m_mutex);
  pellard::g_bUseCustomVirtualKeyboard = on;
  WriteDword(L"EnableKeyboard", on);
}

CTessanGlobalSettings::COLORREF CTessanGlobalSettings::GetSolutionTypeColor(ESolutionType type) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_colors.find(type);
  return it == m_colors.end() ? kUnknownTypeColor : it->second;
}
void CTessanGlobalSettings::SetSolutionTypeColor(ESolutionType type, COLORREF color) {
  std::lock_guard lock(m_mutex);
  // Must precede WriteColor, which reads the colour from the map. A type that is not built in gets
  // its entry here, and ReadAddedColors finds it at the next start if its number is at most 255.
  m_colors[type] = color;
  WriteColor(type);
}

unsigned CTessanGlobalSettings::GetDTPTimeout() const {
  return Get(m_dtpTimeout);
}
void CTessanGlobalSettings::SetDTPTimeout(unsigned seconds) {
  // Memory only: Set writes nothing to the store, so the next process starts with the default
  // again.
  Set(m_dtpTimeout, seconds);
}
unsigned CTessanGlobalSettings::GetDTPBlockSize() const {
  return Get(m_dtpBlockSize);
}
void CTessanGlobalSettings::SetDTPBlockSize(unsigned bytes) {
  Set(m_dtpBlockSize, bytes);
}

bool CTessanGlobalSettings::GetFtpPort(std::uint32_t ipv4, std::uint16_t& port) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_ftpPorts.find(ipv4);
  // The output is set in either case, so a caller never keeps an old port. A port found is never
  // 0, because SetFtpPort erases instead of storing 0.
  port = it == m_ftpPorts.end() ? 0 : it->second;
  return it != m_ftpPorts.end();
}
void CTessanGlobalSettings::SetFtpPort(std::uint32_t ipv4, std::uint16_t port) {
  std::lock_guard lock(m_mutex);
  if (port == 0) {
    // Erasing an address that has no entry does nothing, so forgetting twice is harmless.
    m_ftpPorts.erase(ipv4);
  } else {
    m_ftpPorts[ipv4] = port;
  }
}

// Takes the lock itself, so it must not be called from code that holds it.
void CTessanGlobalSettings::ResetVolatileSettings() {
  std::lock_guard lock(m_mutex);
  m_ftpPorts.clear();
}
