// Receiver enums and their wrappers: the value, the receiver's command text and the display name.
//
// Each enum's rows {value, command text, display name} are one constant table (valuetable.h) held
// by its ReceiverEnumTraits specialisation, so a new value is one row and a new enum one traits
// block. CReceiverEnumWrapper shows the command text; CReceiverEnumWrapperFN shows the translated
// display name. FromString compares command texts exactly (letter case counts); a text that
// matches no row gives the wrapper's fallback N. ToString of a value outside the enum writes the
// enum's fallback text.
//
// Thread safety: wrappers are values; the tables behind them are immutable.
#pragma once

#include <climits>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"
#include "rcvlib/zqv/valuetable.h"

namespace corvel::zqv {

enum EBaudRate : int {
  BAUD_300 = 0,
  BAUD_600 = 1,
  BAUD_1200 = 2,
  BAUD_2400 = 3,
  BAUD_4800 = 4,
  BAUD_9600 = 5,
  BAUD_19200 = 6,
  BAUD_38400 = 7,
  BAUD_57600 = 8,
  BAUD_115200 = 9,
  BAUD_153600 = 10,
  BAUD_230400 = 11,
  BAUD_460800 = 12,
  BAUD_921600 = 13,
};

enum EStopBits : int { STOPBITS_1 = 0, STOPBITS_2 = 1 };

// 1 odd, 2 even, 3 forced odd (mark), 4 forced even (space): the DCB parity codes.
enum EParity : int {
  PARITY_NONE = 0,
  PARITY_ODD = 1,
  PARITY_EVEN = 2,
  PARITY_FORCED_ODD = 3,
  PARITY_FORCED_EVEN = 4
};

enum EByteSize : int { BYTESIZE_5 = 0, BYTESIZE_6 = 1, BYTESIZE_7 = 2, BYTESIZE_8 = 3 };

// A receiver port's input mode (its "imode" parameter).
namespace IMode {
enum EIMode : int {
  none = 0,
  cmd = 1,
  echo = 2,
  automatic = 3,
  rtcm = 4,
  rtcm3 = 5,
  cmr = 6,
  wyn = 7,
  nct = 8,
  cryp = 9,
  omni = 10,
  dtp = 11,
  term = 12,
  snp = 13,
};
}  // namespace IMode

// The input mode a session's routed output is wrapped for (see the routing settings).
namespace AIMMode {
enum EAIMMode : int {
  none = 0,
  cmd = 1,
  echo = 2,
  automatic = 3,
  rtcm = 4,
  rtcm3 = 5,
  cmr = 6,
  wyn = 7,
  nct = 8,
  cryp = 9,
  nscmd = 100,
  nsecho = 101,
};
}  // namespace AIMMode

// What a wrapper needs of an enum. Table(): the rows in list order. kWriteFallback: the row whose
// texts a value outside the enum shows, or kNoFallback for an empty text. kNamesInPlain: the
// plain wrapper shows display names (the port table) instead of command texts.
inline constexpr int kNoFallback = INT_MIN;
template <class E>
struct ReceiverEnumTraits;

// The symbol rate of an OmniSTAR L-band channel; its command text is the rate in symbols per
// second.
namespace OmniSymbolRate {
enum EOmniSymbolRate : int {
  RATE_609 = 0,
  RATE_1219 = 1,
  RATE_2438 = 2,
  RATE_4876 = 3,
  RATE_9752 = 4,
};
}  // namespace OmniSymbolRate

template <>
struct ReceiverEnumTraits<EDev> {
  static const CValueTable& Table() { return PortTable.Get(); }
  static constexpr int kWriteFallback = kNoFallback;
  static constexpr bool kNamesInPlain = true;
};
template <>
struct ReceiverEnumTraits<EBaudRate> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = BAUD_115200;
  static constexpr bool kNamesInPlain = false;
};
template <>
struct ReceiverEnumTraits<EStopBits> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = STOPBITS_1;
  static constexpr bool kNamesInPlain = false;
};
template <>
struct ReceiverEnumTraits<EParity> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = PARITY_NONE;
  static constexpr bool kNamesInPlain = false;
};
template <>
struct ReceiverEnumTraits<EByteSize> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = BYTESIZE_8;
  static constexpr bool kNamesInPlain = false;
};
template <>
struct ReceiverEnumTraits<IMode::EIMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = IMode::none;
  static constexpr bool kNamesInPlain = false;
};
template <>
struct ReceiverEnumTraits<AIMMode::EAIMMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = AIMMode::none;
  static constexpr bool kNamesInPlain = false;
};
// A rate outside the enum is written as the most common one, 2438.
template <>
struct ReceiverEnumTraits<OmniSymbolRate::EOmniSymbolRate> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = OmniSymbolRate::RATE_2438;
  static constexpr bool kNamesInPlain = false;
};

// The RTK engine's ambiguity fixing level; a level outside the list is written as medium.
namespace AmbiguityFixingLevel {
enum EAmbiguityFixingLevel : int {
  EXTRALOW = 0,
  LOW = 1,
  MEDIUM = 2,
  HIGH = 3,
};
}  // namespace AmbiguityFixingLevel
template <>
struct ReceiverEnumTraits<AmbiguityFixingLevel::EAmbiguityFixingLevel> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = AmbiguityFixingLevel::MEDIUM;
  static constexpr bool kNamesInPlain = false;
};
// The GNSS antenna input; an input outside the list is written as auto.
namespace Antenna {
enum EAntenna : int {
  INTERNAL = 0,
  EXTERNAL = 1,
  AUTO = 2,
};
}  // namespace Antenna
template <>
struct ReceiverEnumTraits<Antenna::EAntenna> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = Antenna::AUTO;
  static constexpr bool kNamesInPlain = false;
};
// The DC supply state of an antenna input.
namespace ExtAntennaStatus {
enum EExtAntennaStatus : int {
  OFF = 0,
  NORMAL = 1,
  OVERLOAD = 2,
  NOT_OVERLOAD = 3,
};
}  // namespace ExtAntennaStatus
template <>
struct ReceiverEnumTraits<ExtAntennaStatus::EExtAntennaStatus> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = ExtAntennaStatus::OFF;
  static constexpr bool kNamesInPlain = false;
};
// The anti-jamming filter's mode; a mode outside the list is written as gps.
namespace AntiJamming {
enum EAntiJamming : int {
  GPS = 0,
  GLO = 1,
  L1 = 2,
  L2 = 3,
  AUTO = 4,
  OFF = 5,
  MANUAL = 6,
};
}  // namespace AntiJamming
template <>
struct ReceiverEnumTraits<AntiJamming::EAntiJamming> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = AntiJamming::GPS;
  static constexpr bool kNamesInPlain = false;
};
// The differential ionosphere mode; a mode outside the list is written as off.
namespace DIONMode {
enum EDIONMode : int {
  OFF = 0,
  LOCAL = 1,
  SMOOTH = 2,
  HD2 = 3,
};
}  // namespace DIONMode
template <>
struct ReceiverEnumTraits<DIONMode::EDIONMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = DIONMode::OFF;
  static constexpr bool kNamesInPlain = false;
};
// How an SBAS channel uses ionospheric corrections; a value outside the list is written as 0.
namespace IonoCorrections {
enum EIonoCorrections : int {
  NONE = 0,
  APPLY_IF_AVAILABLE = 1,
  USE_SAT_ONLY_IF_AVAILABLE = 2,
};
}  // namespace IonoCorrections
template <>
struct ReceiverEnumTraits<IonoCorrections::EIonoCorrections> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = IonoCorrections::NONE;
  static constexpr bool kNamesInPlain = false;
};
// How the heading engine initialises; a type outside the list is written as vel.
namespace KeldaInitializationType {
enum EKeldaInitializationType : int {
  VEL = 0,
  ROT = 1,
  MANUAL = 2,
  AUTO = 3,
};
}  // namespace KeldaInitializationType
template <>
struct ReceiverEnumTraits<KeldaInitializationType::EKeldaInitializationType> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = KeldaInitializationType::VEL;
  static constexpr bool kNamesInPlain = false;
};
// How RTK positions are output; anything but delay is written as extrap.
namespace PositionOutputMode {
enum EPositionOutputMode : int {
  EXTRAP = 0,
  DELAY = 1,
};
}  // namespace PositionOutputMode
template <>
struct ReceiverEnumTraits<PositionOutputMode::EPositionOutputMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = PositionOutputMode::EXTRAP;
  static constexpr bool kNamesInPlain = false;
};
// The rover dynamics of the RTK engine; a value outside the list is written as static.
namespace RTKDynamic {
enum ERTKDynamic : int {
  STATIC = 0,
  KINEMATIC = 1,
  STOPANDGO = 2,
};
}  // namespace RTKDynamic
template <>
struct ReceiverEnumTraits<RTKDynamic::ERTKDynamic> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = RTKDynamic::STATIC;
  static constexpr bool kNamesInPlain = false;
};

// The L-band correction service the receiver decodes; a service outside the list is written as
// none.
namespace LBandService {
enum ELBandService : int {
  NONE = 0,
  OMNI = 1,
  TERRA = 2,
};
}  // namespace LBandService
template <>
struct ReceiverEnumTraits<LBandService::ELBandService> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = LBandService::NONE;
  static constexpr bool kNamesInPlain = false;
};
// What the receiver's NTRIP function runs: nothing, its client, or its (first) server; a text
// outside the list reads as off, a value outside it is written off.
namespace NtripMode {
enum ENtripMode : int {
  OFF = 0,
  CLIENT = 1,
  SERVER = 2,
};
}  // namespace NtripMode
template <>
struct ReceiverEnumTraits<NtripMode::ENtripMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = NtripMode::OFF;
  static constexpr bool kNamesInPlain = false;
};
// The protocol the NTRIP client speaks to its caster.
namespace NtripProtocol {
enum ENtripProtocol : int {
  NTRIP1 = 0,
  HTTP = 1,
  RTSP = 2,
  UDP = 3,
  AUTO = 4,
};
}  // namespace NtripProtocol
template <>
struct ReceiverEnumTraits<NtripProtocol::ENtripProtocol> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = NtripProtocol::NTRIP1;
  static constexpr bool kNamesInPlain = false;
};
// The warning level of a notification watcher: read "1" as 0, "2" as 1 and anything else as 2;
// written 0 "1", 1 "2", 2 "3", a level outside the list "1".
namespace NotificationLevel {
enum ENotificationLevel : int {
  LEVEL_1 = 0,
  LEVEL_2 = 1,
  LEVEL_3 = 2,
};
}  // namespace NotificationLevel
template <>
struct ReceiverEnumTraits<NotificationLevel::ENotificationLevel> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = NotificationLevel::LEVEL_1;
  static constexpr bool kNamesInPlain = false;
};
// How the receiver's mail account signs in to its outgoing server; a text outside the list reads
// as off, a method outside it is written off. Texts compare in their letter case.
namespace EmailAuthentication {
enum EEmailAuthentication : int {
  OFF = 0,
  ON = 1,
  LOGIN = 2,
};
}  // namespace EmailAuthentication
template <>
struct ReceiverEnumTraits<EmailAuthentication::EEmailAuthentication> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = EmailAuthentication::OFF;
  static constexpr bool kNamesInPlain = false;
};
// The position computation mode; a mode outside the list is written as sp.
namespace PosComputationMode {
enum EPosComputationMode : int {
  SP = 0,
  CD = 1,
  PF = 2,
  PD = 3,
  PP = 4,
  PR = 5,
};
}  // namespace PosComputationMode
template <>
struct ReceiverEnumTraits<PosComputationMode::EPosComputationMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = PosComputationMode::SP;
  static constexpr bool kNamesInPlain = false;
};

// The local Bluetooth module's mode: "bcsp" runs it, "none" switches it off.
namespace LocalBluetoothMode {
enum ELocalBluetoothMode : int {
  NONE = 0,
  BCSP = 1,
};
}  // namespace LocalBluetoothMode
template <>
struct ReceiverEnumTraits<LocalBluetoothMode::ELocalBluetoothMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = LocalBluetoothMode::NONE;
  static constexpr bool kNamesInPlain = false;
};
// The service the long-range Bluetooth module offers on its service port.
namespace RyvexSvcType {
enum ERyvexSvcType : int {
  NONE = 0,
  SB = 1,
};
}  // namespace RyvexSvcType
template <>
struct ReceiverEnumTraits<RyvexSvcType::ERyvexSvcType> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = RyvexSvcType::NONE;
  static constexpr bool kNamesInPlain = false;
};
// The kind of port a rover's long-range Bluetooth client connects to on its base.
namespace RyvexClientMode {
enum ERyvexClientMode : int {
  SP = 0,
  SVC = 1,
  SER = 2,
};
}  // namespace RyvexClientMode
template <>
struct ReceiverEnumTraits<RyvexClientMode::ERyvexClientMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = RyvexClientMode::SP;
  static constexpr bool kNamesInPlain = false;
};

// The timing signals' edge and reference time scale, the frequency input and the oscillator.
namespace SignalSync {
enum ESignalSync : int { RISE = 0, FALL = 1 };
}  // namespace SignalSync
template <>
struct ReceiverEnumTraits<SignalSync::ESignalSync> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = SignalSync::RISE;
  static constexpr bool kNamesInPlain = false;
};
namespace SignalRefTime {
enum ESignalRefTime : int { UTC_USNO = 0, UTC_SU = 1, GPS = 2, GLO = 3 };
}  // namespace SignalRefTime
template <>
struct ReceiverEnumTraits<SignalRefTime::ESignalRefTime> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = SignalRefTime::UTC_USNO;
  static constexpr bool kNamesInPlain = false;
};
namespace FrqInput {
enum EFrqInput : int { OFF = 0, INTERNAL = 1, EXTERNAL = 2, AUTO = 3 };
}  // namespace FrqInput
template <>
struct ReceiverEnumTraits<FrqInput::EFrqInput> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = FrqInput::OFF;
  static constexpr bool kNamesInPlain = false;
};
namespace FrqStatus {
enum EFrqStatus : int { OFF = 0, WAIT = 1, LOCKED = 2 };
}  // namespace FrqStatus
template <>
struct ReceiverEnumTraits<FrqStatus::EFrqStatus> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = FrqStatus::OFF;
  static constexpr bool kNamesInPlain = false;
};
namespace FrqAmplitude {
enum EFrqAmplitude : int { OFF = 0, LOW = 1, OK = 2 };
}  // namespace FrqAmplitude
template <>
struct ReceiverEnumTraits<FrqAmplitude::EFrqAmplitude> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = FrqAmplitude::OFF;
  static constexpr bool kNamesInPlain = false;
};
namespace OscillatorOffsetReduction {
enum EOscillatorOffsetReduction : int { OFF = 0, LOCKED = 1, TIED = 2 };
}  // namespace OscillatorOffsetReduction
template <>
struct ReceiverEnumTraits<OscillatorOffsetReduction::EOscillatorOffsetReduction> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = OscillatorOffsetReduction::OFF;
  static constexpr bool kNamesInPlain = false;
};
// A power switch's state, and the battery charge mode of a receiver with a power board (a mode
// the list lacks reads as auto).
namespace SlotState {
enum ESlotState : int { OFF = 0, ON = 1, ALWAYS = 2 };
}  // namespace SlotState
template <>
struct ReceiverEnumTraits<SlotState::ESlotState> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = SlotState::OFF;
  static constexpr bool kNamesInPlain = false;
};
namespace BatteryChargeModeLinux {
enum EBatteryChargeModeLinux : int { OFF = 0, AUTO = 1, A = 2, B = 3, AB = 4 };
}  // namespace BatteryChargeModeLinux
template <>
struct ReceiverEnumTraits<BatteryChargeModeLinux::EBatteryChargeModeLinux> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = BatteryChargeModeLinux::AUTO;
  static constexpr bool kNamesInPlain = false;
};
// The level and compass sensor's calibration that runs now ("none" when none does).
namespace ELCCalibrationMode {
enum EELCCalibrationMode : int { NONE = 0, COMPASS = 1, COMPASS_ALIGNMENT = 2, LEVEL = 3 };
}  // namespace ELCCalibrationMode
template <>
struct ReceiverEnumTraits<ELCCalibrationMode::EELCCalibrationMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = ELCCalibrationMode::NONE;
  static constexpr bool kNamesInPlain = false;
};

// The common face of every wrapper: a value and its three conversions. Thread safety: a value;
// the conversions only read constant tables (and the translator, which is thread-safe).
class CReceiverEnumWrapperBase {
 public:
  virtual ~CReceiverEnumWrapperBase() = default;
  // Sets the value from a command text (exact comparison); no match gives the fallback.
  virtual void FromString(std::wstring_view text) = 0;
  // The command text of the value.
  virtual pellard::ustring ToString() const = 0;
  // The text shown to the user.
  virtual pellard::ustring GetDisplayName() const = 0;

  int GetValue() const { return m_value; }

 protected:
  explicit CReceiverEnumWrapperBase(int value) : m_value(value) {}
  CReceiverEnumWrapperBase(const CReceiverEnumWrapperBase&) = default;
  CReceiverEnumWrapperBase& operator=(const CReceiverEnumWrapperBase&) = default;

  int m_value;
};

namespace detail {
const VALUE_ENTRY* RowForWriting(const CValueTable& table, int value, int fallback);
int ValueFromText(const CValueTable& table, std::wstring_view text, int fallback);
pellard::ustring Translate(const pellard::ustring& text);
}  // namespace detail

// Thread safety: as CReceiverEnumWrapperBase.
template <class E, int N>
class CReceiverEnumWrapper : public CReceiverEnumWrapperBase {
 public:
  using Traits = ReceiverEnumTraits<E>;
  CReceiverEnumWrapper() : CReceiverEnumWrapperBase(N) {}
  CReceiverEnumWrapper(E value) : CReceiverEnumWrapperBase(static_cast<int>(value)) {}
  explicit CReceiverEnumWrapper(std::wstring_view text) : CReceiverEnumWrapperBase(N) { FromString(text); }

  void FromString(std::wstring_view text) override {
    m_value = detail::ValueFromText(Traits::Table(), text, N);
  }
  pellard::ustring ToString() const override {
    const VALUE_ENTRY* row = detail::RowForWriting(Traits::Table(), m_value, Traits::kWriteFallback);
    return row ? row->path : pellard::ustring();
  }
  pellard::ustring GetDisplayName() const override {
    if constexpr (Traits::kNamesInPlain) {
      const VALUE_ENTRY* row = detail::RowForWriting(Traits::Table(), m_value, Traits::kWriteFallback);
      return row ? row->DisplayText() : pellard::ustring();
    } else {
      return ToString();
    }
  }

  E Get() const { return static_cast<E>(m_value); }
  operator E() const { return Get(); }
};

// Thread safety: as CReceiverEnumWrapperBase.
template <class E, int N>
class CReceiverEnumWrapperFN : public CReceiverEnumWrapper<E, N> {
 public:
  using Base = CReceiverEnumWrapper<E, N>;
  using Base::Base;
  // The display name passed through the translator; the command text when the row has no name.
  pellard::ustring GetDisplayName() const override {
    const VALUE_ENTRY* row =
        detail::RowForWriting(Base::Traits::Table(), this->m_value, Base::Traits::kWriteFallback);
    return row ? detail::Translate(row->DisplayText()) : pellard::ustring();
  }
};

// Every value of the enum in its list order (the order drop-down lists are filled in).
template <class E>
void GetEnumValues(std::vector<E>& out) {
  out.clear();
  for (const VALUE_ENTRY& row : ReceiverEnumTraits<E>::Table().Rows())
    out.push_back(static_cast<E>(row.value));
}

using CBaudRateWrapper = CReceiverEnumWrapper<EBaudRate, BAUD_115200>;
using CStopBitsWrapper = CReceiverEnumWrapper<EStopBits, STOPBITS_1>;
using CParityWrapper = CReceiverEnumWrapperFN<EParity, PARITY_NONE>;
using CByteSizeWrapper = CReceiverEnumWrapper<EByteSize, BYTESIZE_8>;
using CInputModeWrapper = CReceiverEnumWrapperFN<IMode::EIMode, IMode::none>;
using CAIMModeWrapper = CReceiverEnumWrapperFN<AIMMode::EAIMMode, AIMMode::none>;
using CDevWrapper = CReceiverEnumWrapper<EDev, DEV_NULL>;
using COmniSymbolRateWrapper =
    CReceiverEnumWrapper<OmniSymbolRate::EOmniSymbolRate, OmniSymbolRate::RATE_2438>;

using CAmbiguityFixingLevelWrapper =
    CReceiverEnumWrapperFN<AmbiguityFixingLevel::EAmbiguityFixingLevel, AmbiguityFixingLevel::MEDIUM>;
using CAntennaWrapper = CReceiverEnumWrapperFN<Antenna::EAntenna, Antenna::AUTO>;
// Built from the integer the mate returns; a value outside the list shows as "Off".
using CExtAntennaStatusWrapper = CReceiverEnumWrapperFN<ExtAntennaStatus::EExtAntennaStatus, ExtAntennaStatus::OFF>;
using CAntiJammingWrapper = CReceiverEnumWrapper<AntiJamming::EAntiJamming, AntiJamming::AUTO>;
using CDIONModeWrapper = CReceiverEnumWrapper<DIONMode::EDIONMode, DIONMode::OFF>;
using CIonoCorrectionsWrapper =
    CReceiverEnumWrapperFN<IonoCorrections::EIonoCorrections, IonoCorrections::NONE>;
using CKeldaInitializationTypeWrapper =
    CReceiverEnumWrapper<KeldaInitializationType::EKeldaInitializationType, KeldaInitializationType::VEL>;
using CPositionOutputModeWrapper =
    CReceiverEnumWrapperFN<PositionOutputMode::EPositionOutputMode, PositionOutputMode::DELAY>;
using CLBandServiceWrapper = CReceiverEnumWrapperFN<LBandService::ELBandService, LBandService::NONE>;
using CNtripModeWrapper = CReceiverEnumWrapperFN<NtripMode::ENtripMode, NtripMode::OFF>;
using CNtripProtocolWrapper = CReceiverEnumWrapperFN<NtripProtocol::ENtripProtocol, NtripProtocol::NTRIP1>;
using CNotificationLevelWrapper =
    CReceiverEnumWrapperFN<NotificationLevel::ENotificationLevel, NotificationLevel::LEVEL_3>;
using CEmailAuthenticationWrapper =
    CReceiverEnumWrapperFN<EmailAuthentication::EEmailAuthentication, EmailAuthentication::OFF>;
using CPosComputationModeWrapper =
    CReceiverEnumWrapper<PosComputationMode::EPosComputationMode, PosComputationMode::SP>;
using CRTKDynamicWrapper = CReceiverEnumWrapperFN<RTKDynamic::ERTKDynamic, RTKDynamic::STATIC>;
using CLocalBluetoothModeWrapper =
    CReceiverEnumWrapper<LocalBluetoothMode::ELocalBluetoothMode, LocalBluetoothMode::NONE>;
using CRyvexSvcTypeWrapper = CReceiverEnumWrapperFN<RyvexSvcType::ERyvexSvcType, RyvexSvcType::NONE>;
using CRyvexClientModeWrapper = CReceiverEnumWrapperFN<RyvexClientMode::ERyvexClientMode, RyvexClientMode::SP>;
using CSignalSyncWrapper = CReceiverEnumWrapperFN<SignalSync::ESignalSync, SignalSync::RISE>;
using CSignalRefTimeWrapper = CReceiverEnumWrapperFN<SignalRefTime::ESignalRefTime, SignalRefTime::UTC_USNO>;
using CFrqInputWrapper = CReceiverEnumWrapperFN<FrqInput::EFrqInput, FrqInput::OFF>;
using CFrqStatusWrapper = CReceiverEnumWrapperFN<FrqStatus::EFrqStatus, FrqStatus::OFF>;
using CFrqAmplitudeWrapper = CReceiverEnumWrapperFN<FrqAmplitude::EFrqAmplitude, FrqAmplitude::OFF>;
using COscillatorOffsetReductionWrapper =
    CReceiverEnumWrapperFN<OscillatorOffsetReduction::EOscillatorOffsetReduction, OscillatorOffsetReduction::OFF>;
using CSlotStateWrapper = CReceiverEnumWrapperFN<SlotState::ESlotState, SlotState::OFF>;
using CBatteryChargeModeLinuxWrapper =
    CReceiverEnumWrapperFN<BatteryChargeModeLinux::EBatteryChargeModeLinux, BatteryChargeModeLinux::AUTO>;
using CELCCalibrationModeWrapper =
    CReceiverEnumWrapperFN<ELCCalibrationMode::EELCCalibrationMode, ELCCalibrationMode::NONE>;


// The receiver's Wi-Fi mode, its PPP mode and a plain on/off switch. A mode the receiver answers
// outside the list reads as UNKNOWN (the rows' read fallback): the network pages then select no
// mode and write none, rather than turning a mode they do not know into "off".
namespace WlanMode {
enum EWlanMode : int { UNKNOWN = -1, OFF = 0, AP = 1, CLIENT = 2 };
}  // namespace WlanMode
template <>
struct ReceiverEnumTraits<WlanMode::EWlanMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = WlanMode::OFF;
  static constexpr bool kNamesInPlain = false;
};
namespace PPPMode {
enum EPPPMode : int { UNKNOWN = -1, OFF = 0, AUTO = 1, MANUAL = 2 };
}  // namespace PPPMode
template <>
struct ReceiverEnumTraits<PPPMode::EPPPMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = PPPMode::OFF;
  static constexpr bool kNamesInPlain = false;
};
enum EOnOff : int { ONOFF_OFF = 0, ONOFF_ON = 1 };
template <>
struct ReceiverEnumTraits<EOnOff> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = ONOFF_OFF;
  static constexpr bool kNamesInPlain = false;
};
using CWlanModeWrapper = CReceiverEnumWrapperFN<WlanMode::EWlanMode, WlanMode::OFF>;
using CPPPModeWrapper = CReceiverEnumWrapperFN<PPPMode::EPPPMode, PPPMode::OFF>;
// How the mate reads the modes: a text outside the list is UNKNOWN, not off.
using CWlanModeReadWrapper = CReceiverEnumWrapperFN<WlanMode::EWlanMode, WlanMode::UNKNOWN>;
using CPPPModeReadWrapper = CReceiverEnumWrapperFN<PPPMode::EPPPMode, PPPMode::UNKNOWN>;
using COnOffWrapper = CReceiverEnumWrapper<EOnOff, ONOFF_OFF>;
// How the receiver's built-in NTRIP caster asks its users for their credentials.
namespace NtripCasterAuth {
enum ENtripCasterAuth : int {
  NONE = 0,
  BASIC = 1,
  DIGEST = 2,
};
}  // namespace NtripCasterAuth
template <>
struct ReceiverEnumTraits<NtripCasterAuth::ENtripCasterAuth> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = NtripCasterAuth::NONE;
  static constexpr bool kNamesInPlain = false;
};
// Which of the built-in caster's three casters a user may use; a text outside the list reads as
// no access.
namespace NtripCasterUserGroup {
enum ENtripCasterUserGroup : int {
  NO_ACCESS = 0,
  CASTER_1 = 1,
  CASTER_2 = 2,
  CASTER_3 = 3,
};
}  // namespace NtripCasterUserGroup
template <>
struct ReceiverEnumTraits<NtripCasterUserGroup::ENtripCasterUserGroup> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = NtripCasterUserGroup::NO_ACCESS;
  static constexpr bool kNamesInPlain = false;
};
using CNtripCasterAuthWrapper = CReceiverEnumWrapperFN<NtripCasterAuth::ENtripCasterAuth, NtripCasterAuth::NONE>;
using CNtripCasterUserGroupWrapper =
    CReceiverEnumWrapperFN<NtripCasterUserGroup::ENtripCasterUserGroup, NtripCasterUserGroup::NO_ACCESS>;
// The port that carries the messages of a caster's stream (caster and stream 1 to 3):
// "dev/ntrip/1" to "dev/ntrip/9"; false, with port 0, for any other numbers.
bool NtripCasterDev(unsigned caster, unsigned stream, EDev& port);

// The state of a communication slot's driver ("com/<x>/cur/state"). A state outside the three
// texts reads as off: the page then offers Start, which a receiver that does not run the slot
// accepts.
namespace ComState {
enum EComState : int { OFF = 0, RUNNING = 1, STOPPING = 2 };
}  // namespace ComState
template <>
struct ReceiverEnumTraits<ComState::EComState> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = ComState::OFF;
  static constexpr bool kNamesInPlain = false;
};
using CComStateWrapper = CReceiverEnumWrapperFN<ComState::EComState, ComState::OFF>;

// The front-panel logging: what the FN (or PWR) key does, the dynamics of the data collection the
// key starts, and whether recording starts by itself at power-on. A text outside a list reads 0.
namespace FnKeyMode {
enum EFnKeyMode : int { LED = 0, DYN = 1 };
}  // namespace FnKeyMode
namespace ButtonDynamicMode {
enum EButtonDynamicMode : int { STATIC = 0, DYNAMIC = 1 };
}  // namespace ButtonDynamicMode
namespace ReceiverBehaviorOnStartUp {
enum EReceiverBehaviorOnStartUp : int { OFF = 0, ON = 1, ALWAYS = 2 };
}  // namespace ReceiverBehaviorOnStartUp
template <>
struct ReceiverEnumTraits<FnKeyMode::EFnKeyMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = FnKeyMode::LED;
  static constexpr bool kNamesInPlain = false;
};
template <>
struct ReceiverEnumTraits<ButtonDynamicMode::EButtonDynamicMode> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = ButtonDynamicMode::STATIC;
  static constexpr bool kNamesInPlain = false;
};
template <>
struct ReceiverEnumTraits<ReceiverBehaviorOnStartUp::EReceiverBehaviorOnStartUp> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = ReceiverBehaviorOnStartUp::OFF;
  static constexpr bool kNamesInPlain = false;
};
using CFnKeyModeWrapper = CReceiverEnumWrapper<FnKeyMode::EFnKeyMode, FnKeyMode::LED>;
using CButtonDynamicModeWrapper = CReceiverEnumWrapper<ButtonDynamicMode::EButtonDynamicMode, ButtonDynamicMode::STATIC>;
using CReceiverBehaviorOnStartUpWrapper =
    CReceiverEnumWrapper<ReceiverBehaviorOnStartUp::EReceiverBehaviorOnStartUp, ReceiverBehaviorOnStartUp::OFF>;

// The receiver's ZIP compression of the RINEX files it converts.
namespace RinexZIP {
enum ERinexZIP : int { OFF = 0, FAST = 1, MAX = 2 };
}  // namespace RinexZIP
template <>
struct ReceiverEnumTraits<RinexZIP::ERinexZIP> {
  static const CValueTable& Table();
  static constexpr int kWriteFallback = RinexZIP::OFF;
  static constexpr bool kNamesInPlain = false;
};
using CRinexZIPWrapper = CReceiverEnumWrapperFN<RinexZIP::ERinexZIP, RinexZIP::OFF>;

}  // namespace corvel::zqv
