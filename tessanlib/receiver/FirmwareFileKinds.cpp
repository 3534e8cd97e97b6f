#include "tessanlib/receiver/FirmwareFileKinds.h"

#include <array>

#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace tessanlib::firmware {

namespace {

constexpr std::array<TargetRow, 5> kTargets = {{
    {Receiver, false, IDS_FW_TARGET_RECEIVER},
    {Periphery, false, IDS_FW_TARGET_PERIPHERY},
    {PowerBoard, false, IDS_FW_TARGET_POWER_BOARD},
    {MC_CB, true, IDS_FW_TARGET_MC_CB},
    {MC_IMU, false, IDS_FW_TARGET_MC_IMU},
}};

constexpr std::array<CaptureRow, 2> kCaptures = {{
    {SoftBreak, IDS_FW_SOFT_BREAK},
    {PowerOn, IDS_FW_POWER_ON},
}};

// Format 3 has no row: it is never offered.
constexpr std::array<FileKindRow, 6> kFileKinds = {{
    {TFI, false, false, L"One file (.tfi)", TargetBits({Periphery, PowerBoard})},
    {LDP_TFI, false, false, L"One file (.ldp or .tfi)", TargetBits({Receiver})},
    {SerialUpdateDual, true, true, L"Two files (.ldr and .ldp)", TargetBits({Receiver, Periphery, MC_CB})},
    {SerialUpdateSingle, true, true, L"One file (.ldr)", TargetBits({PowerBoard})},
    {ImuLdr, false, false, L"One file (.ldr)", TargetBits({MC_IMU})},
    {Native, false, false, L"One file (native firmware)", TargetBits({Periphery})},
}};

constexpr std::array<const wchar_t*, 5> kTargetKeys = {L"Receiver", L"Periphery", L"PowerBoard", L"MC_CB",
                                                       L"MC_IMU"};
// Indexed by format; null: no key of its own.
constexpr std::array<const wchar_t*, 7> kFormatKeys = {L"TFI", L"LDP_TFI", L"SerialUpdateDual", L"LDP",
                                                       L"SerialUpdateSingle", nullptr, L"Native"};

constexpr const wchar_t* kFirmwareFileKindsUnknown = L"Unknown";

}  // namespace

std::span<const TargetRow> Targets() {
  return kTargets;
}

std::span<const CaptureRow> CaptureMethods() {
  return kCaptures;
}

std::span<const FileKindRow> FileKinds() {
  return kFileKinds;
}

const TargetRow* FindTarget(std::int32_t target) {
  for (const TargetRow& row : kTargets) {
    if (row.target == target) return &row;
  }
  return nullptr;
}

const FileKindRow* FindFileKind(std::int32_t format) {
  for (const FileKindRow& row : kFileKinds) {
    if (row.format == format) return &row;
  }
  return nullptr;
}

const wchar_t* TargetKey(std::int32_t target) {
  return target >= 0 && target < static_cast<std::int32_t>(kTargetKeys.size()) ? kTargetKeys[target] : kFirmwareFileKindsUnknown;
}

const wchar_t* FormatKey(std::int32_t format) {
  if (format < 0 || format >= static_cast<std::int32_t>(kFormatKeys.size()) || !kFormatKeys[format]) return kFirmwareFileKindsUnknown;
  return kFormatKeys[format];
}

}  // namespace tessanlib::firmware
