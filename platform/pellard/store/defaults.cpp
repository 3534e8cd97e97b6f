/*
 * Builds at compile time a constant table of the global settings with their default values and
 * hands it out as a read-only span. D makes the number rows and T the text rows, so a row's type
 * always matches the field that holds its value. Nothing here reads or writes the store; a caller
 * joins a row's key to the program's key itself.
 */
#include "pellard/store.h"

namespace pellard {

namespace {

constexpr std::wstring_view kGeneral = L"GlobalSettings\\General";
constexpr std::wstring_view kInit = L"GlobalSettings\\InitParameters";
constexpr std::wstring_view kSite = L"GlobalSettings\\SiteParameters";
constexpr std::wstring_view kColors = L"GlobalSettings\\SolutionsColors";

// The unused text stays empty: D(kGeneral, L"AppMode", 1) gives key "GlobalSettings\General", type
// Dword, dword 1 and text {}.
constexpr SettingDefault D(std::wstring_view key, std::wstring_view name, std::uint32_t v) {
  return {key, name, RegType::Dword, v, {}};
}
constexpr SettingDefault T(std::wstring_view key, std::wstring_view name, std::wstring_view v) {
  return {key, name, RegType::Sz, 0, v};
}

// A row's type matters as much as its value: "AntennaHeight" is text, so a DWORD read of it yields
// the caller's default.
constexpr SettingDefault kDefaults[] = {
    D(kGeneral, L"AppMode", 1),
    D(kGeneral, L"CoordSystem", 0),
    D(kGeneral, L"ModemAutodetection", 1),
    D(kGeneral, L"ReceiverCache", 0),
    D(kGeneral, L"Lumo_Settings", 0x09),
    D(kGeneral, L"EnableAutoScalingUI", 1),
    D(kGeneral, L"ManualScalingRatioUI", 1000),
    D(kGeneral, L"SuppressTabletMode", 0),
    D(kGeneral, L"EnableKeyboard", 0),
    D(kGeneral, L"ShowSNRFractionalValue", 0),
    D(kInit, L"ParserOutputTimeout", 1000),
    D(kInit, L"ResetOnException", 2),
    D(kInit, L"TCPNoDelayMode", 2),
    D(kInit, L"UseMaxBaudRate", 0),
    D(kInit, L"UseRtsCts", 0),
    D(kSite, L"AutoSend", 0),
    T(kSite, L"SiteName", L""),
    T(kSite, L"Description", L""),
    T(kSite, L"AntennaType", L""),
    T(kSite, L"AntennaHeight", L"0.000000"),
    D(kSite, L"Slant", 0),
    D(kSite, L"Dynamics", 0),
    D(kColors, L"Color#0", 0x808080),
    D(kColors, L"Color#1", 0x0000FF),
    D(kColors, L"Color#2", 0x4080FF),
    D(kColors, L"Color#3", 0x00FF00),
    D(kColors, L"Color#4", 0xFF0000),
    D(kColors, L"Color#5", 0x808080),
    D(kColors, L"Color#6", 0x808080),
    D(kColors, L"Color#7", 0x808080),
    D(kColors, L"Color#8", 0x808080),
    D(kColors, L"Color#9", 0xFF8000),
    D(kColors, L"Color#10", 0x004080),
    D(kColors, L"Color#11", 0xFF0080),
    D(kColors, L"Color#12", 0xFE00FE),
    D(kColors, L"Color#13", 0xFF0000),
    D(kColors, L"Color#14", 0x00FF00),
    D(kColors, L"Color#15", 0x808080),
    D(kColors, L"Color#16", 0x808080),
    D(kColors, L"Color#17", 0x808080),
    D(kColors, L"Color#18", 0x808080),
};

}  // namespace

// The span views an array of static storage, so it stays valid for the whole run and needs no
// lock.
std::span<const SettingDefault> GlobalSettingsDefaults() noexcept {
  return kDefaults;
}

}  // namespace pellard
