// What the firmware update can load into what: the targets, the image formats and the file kinds
// that join them, and the capture methods a serial-line format offers. The device selection and
// file selection pages read these rows; nothing else lists a target or a format.
//
// Thread safety: constant data.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include <qwl/wintypes.h>

namespace tessanlib::firmware {

enum ETarget : std::int32_t { Receiver = 0, Periphery = 1, PowerBoard = 2, MC_CB = 3, MC_IMU = 4 };

// 0, 1 and 3 go to the receiver's flash card; 2 and 4 are loaded over a serial line into a
// captured device; 5 (one ".ldr" for the inertial unit) goes through the receiver; 6 is a
// peripheral modem's own firmware.
enum EFormat : std::int32_t {
  TFI = 0,
  LDP_TFI = 1,
  SerialUpdateDual = 2,
  LDP = 3,
  SerialUpdateSingle = 4,
  ImuLdr = 5,
  Native = 6,
};

// The capture methods the pages know: 0 and 1 are offered to the user, 3 and 4 are the defaults
// of the formats that need no capture (MC_IMU gets 4), 2 is what the controller board's two-file
// load uses whatever was chosen.
enum ECaptureMethod : std::int32_t {
  SoftBreak = 0,
  PowerOn = 1,
  PowerOnEcho = 2,
  NoCapture = 3,
  NoCaptureImu = 4,
};

struct TargetRow {
  ETarget target;
  bool needsDirectSerial;
  qwl::UINT text;  // string id
};

struct CaptureRow {
  ECaptureMethod method;
  qwl::UINT text;
};

constexpr std::uint32_t TargetBits(std::initializer_list<ETarget> targets) {
  std::uint32_t bits = 0;
  for (ETarget t : targets) bits |= 1u << t;
  return bits;
}

struct FileKindRow {
  EFormat format;
  bool softBreak;
  bool powerOn;
  const wchar_t* name;  // shown through the translator
  std::uint32_t targets;  // one bit per target (TargetBits)

  constexpr bool Serves(std::int32_t target) const {
    return target >= 0 && target < 32 && (targets >> target) & 1u;
  }
  bool NeedsCapture() const { return softBreak || powerOn; }
};

std::span<const TargetRow> Targets();
std::span<const CaptureRow> CaptureMethods();
std::span<const FileKindRow> FileKinds();
// The row of the target or the format; null for a value without one.
const TargetRow* FindTarget(std::int32_t target);
const FileKindRow* FindFileKind(std::int32_t format);

// "Receiver", "Periphery" ... and "TFI", "LDP_TFI" ...; "Unknown" for a value without a key
// (format 5 has none of its own).
const wchar_t* TargetKey(std::int32_t target);
const wchar_t* FormatKey(std::int32_t format);

}  // namespace tessanlib::firmware
