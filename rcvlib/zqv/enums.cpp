/*
 * Ties the receiver's enums to the words used for them in commands. Each enum has a constant array
 * of rows holding the value, the command text and a readable name, and its Table function returns
 * a lookup table built from that array on the first call. The helpers in detail search such a
 * table in both directions: from a value to its row for writing, and from a command text to a
 * value for reading. NtripCasterDev stands apart and computes a port number from a caster and a
 * stream. The rows are the single place where a command word is spelled, so a change there alters
 * both reading and writing.
 */
#include "rcvlib/zqv/enums.h"

#include "pellard/translator.h"

namespace corvel::zqv {

namespace {

// The row array itself is the template argument, so each array gets its own instantiation and with
// it its own static table. Construction happens once, on the first call, and is thread-safe by the
// rules for local statics. Later calls return the same object, so the reference stays good until
// the statics are destroyed at program exit.
template <const auto& Rows>
const CValueTable& EnumsBuild() {
  static const CValueTable table(Rows, PathOrder::Exact);
  return table;
}

// clang-format off
// The command text of a rate is its baud number.
constexpr ValueRow kBaudRateRows[] = {
    {BAUD_300, L"300", L""},
    {BAUD_600, L"600", L""},
    {BAUD_1200, L"1200", L""},
    {BAUD_2400, L"2400", L""},
    {BAUD_4800, L"4800", L""},
    {BAUD_9600, L"9600", L""},
    {BAUD_19200, L"19200", L""},
    {BAUD_38400, L"38400", L""},
    {BAUD_57600, L"57600", L""},
    {BAUD_115200, L"115200", L""},
    {BAUD_153600, L"153600", L""},
    {BAUD_230400, L"230400", L""},
    {BAUD_460800, L"460800", L""},
    {BAUD_921600, L"921600", L""},
};


// The text is the number of stop bits, not the enum value: StopBitsFromDCB yields 0 for one stop
// bit, whose text is "1". Converting the text to a number and casting it would pick the wrong
// value.
constexpr ValueRow kStopBitsRows[] = {
    {STOPBITS_1, L"1", L""},
    {STOPBITS_2, L"2", L""},
};

// M and S are the usual serial letters for mark and space parity; the readable names call them
// Forced Odd and Forced Even.
constexpr ValueRow kParityRows[] = {
    {PARITY_NONE, L"N", L"None"},
    {PARITY_ODD, L"O", L"Odd"},
    {PARITY_EVEN, L"E", L"Even"},
    {PARITY_FORCED_ODD, L"M", L"Forced Odd"},
    {PARITY_FORCED_EVEN, L"S", L"Forced Even"},
};

// The text is again the number of bits, while the values run from 0 to 3, so "8" belongs to value
// 3.
constexpr ValueRow kByteSizeRows[] = {
    {BYTESIZE_5, L"5", L""},
    {BYTESIZE_6, L"6", L""},
    {BYTESIZE_7, L"7", L""},
    {BYTESIZE_8, L"8", L""},
};

// Command text and readable name can differ in more than case: wyn is shown as ZQV and term as
// PPP. The enumerator is called automatic because auto is a reserved word in C++; the command
// still uses "auto".
constexpr ValueRow kInputModeRows[] = {
    {IMode::none, L"none", L"None"},
    {IMode::cmd, L"cmd", L"Command"},
    {IMode::echo, L"echo", L"Echo"},
    {IMode::automatic, L"auto", L"Auto"},
    {IMode::rtcm, L"rtcm", L"RTCM 2.x"},
    {IMode::rtcm3, L"rtcm3", L"RTCM 3.x"},
    {IMode::cmr, L"cmr", L"CMR"},
    {IMode::wyn, L"wyn", L"ZQV"},
    {IMode::nct, L"nct", L"NCT"},
    {IMode::cryp, L"cryp", L"Cryp"},
    {IMode::omni, L"omni", L"OmniSTAR"},
    {IMode::dtp, L"dtp", L"Data Transfer"},
    {IMode::term, L"term", L"PPP"},
    {IMode::snp, L"snp", L"SNP"},
};

// Close to the input modes but not the same set: omni, dtp, term and snp are absent, nscmd and
// nsecho are added. A text that is valid for a port's input mode may thus find no row here, and a
// value of one enum should not be looked up in the other's table.
constexpr ValueRow kAIMModeRows[] = {
    {AIMMode::none, L"none", L"None"},
    {AIMMode::cmd, L"cmd", L"Command"},
    {AIMMode::echo, L"echo", L"Echo"},
    {AIMMode::automatic, L"auto", L"Auto"},
    {AIMMode::rtcm, L"rtcm", L"RTCM 2.x"},
    {AIMMode::rtcm3, L"rtcm3", L"RTCM 3.x"},
    {AIMMode::cmr, L"cmr", L"CMR"},
    {AIMMode::wyn, L"wyn", L"ZQV"},
    {AIMMode::nct, L"nct", L"NCT"},
    {AIMMode::cryp, L"cryp", L"Cryp"},
    {AIMMode::nscmd, L"nscmd", L"NS Command"},
    {AIMMode::nsecho, L"nsecho", L"NS Echo"},
};

constexpr ValueRow kOmniSymbolRateRows[] = {
    {OmniSymbolRate::RATE_609, L"609", L""},
    {OmniSymbolRate::RATE_1219, L"1219", L""},
    {OmniSymbolRate::RATE_2438, L"2438", L""},
    {OmniSymbolRate::RATE_4876, L"4876", L""},
    {OmniSymbolRate::RATE_9752, L"9752", L""},
};
constexpr ValueRow kAmbiguityFixingLevelRows[] = {
    {AmbiguityFixingLevel::EXTRALOW, L"extralow", L"Extra Low"},
    {AmbiguityFixingLevel::LOW, L"low", L"Low"},
    {AmbiguityFixingLevel::MEDIUM, L"medium", L"Medium"},
    {AmbiguityFixingLevel::HIGH, L"high", L"High"},
};
constexpr ValueRow kAntennaRows[] = {
    {Antenna::INTERNAL, L"int", L"Internal"},
    {Antenna::EXTERNAL, L"ext", L"External"},
    {Antenna::AUTO, L"auto", L"Auto"},
};
// NORMAL and NOT_OVERLOAD are separate states with separate texts, so code that asks whether the
// antenna is free of overload has to consider both.
constexpr ValueRow kExtAntennaStatusRows[] = {
    {ExtAntennaStatus::OFF, L"off", L"Off"},
    {ExtAntennaStatus::NORMAL, L"normal", L"Normal"},
    {ExtAntennaStatus::OVERLOAD, L"overload", L"Overload"},
    {ExtAntennaStatus::NOT_OVERLOAD, L"nooverload", L"No Overload"},
};
// The third column is empty in this table, as in several others here, so the rows offer no
// readable name and a display needs another source for one.
constexpr ValueRow kAntiJammingRows[] = {
    {AntiJamming::GPS, L"gps", L""},
    {AntiJamming::GLO, L"glo", L""},
    {AntiJamming::L1, L"l1", L""},
    {AntiJamming::L2, L"l2", L""},
    {AntiJamming::AUTO, L"auto", L""},
    {AntiJamming::OFF, L"off", L""},
    {AntiJamming::MANUAL, L"manual", L""},
};
constexpr ValueRow kDIONModeRows[] = {
    {DIONMode::OFF, L"off", L""},
    {DIONMode::LOCAL, L"local", L""},
    {DIONMode::SMOOTH, L"smooth", L""},
    {DIONMode::HD2, L"hd2", L""},
};
// The command carries a digit for this setting, and the wording exists just in the readable name.
constexpr ValueRow kIonoCorrectionsRows[] = {
    {IonoCorrections::NONE, L"0", L"None"},
    {IonoCorrections::APPLY_IF_AVAILABLE, L"1", L"Apply If Available"},
    {IonoCorrections::USE_SAT_ONLY_IF_AVAILABLE, L"2", L"Use Sat Only If Available"},
};
constexpr ValueRow kKeldaInitializationTypeRows[] = {
    {KeldaInitializationType::VEL, L"vel", L""},
    {KeldaInitializationType::ROT, L"rot", L""},
    {KeldaInitializationType::MANUAL, L"manual", L""},
    {KeldaInitializationType::AUTO, L"auto", L""},
};
constexpr ValueRow kPositionOutputModeRows[] = {
    {PositionOutputMode::EXTRAP, L"extrap", L"Extrapolation"},
    {PositionOutputMode::DELAY, L"delay", L"Delay"},
};
constexpr ValueRow kRTKDynamicRows[] = {
    {RTKDynamic::STATIC, L"static", L"Static"},
    {RTKDynamic::KINEMATIC, L"kinematic", L"Kinematic"},
    {RTKDynamic::STOPANDGO, L"stopandgo", L"Stop And Go"},
};
constexpr ValueRow kLBandServiceRows[] = {
    {LBandService::NONE, L"none", L"None"},
    {LBandService::OMNI, L"omni", L"OmniSTAR"},
    {LBandService::TERRA, L"terra", L"Calyra Live"},
};
// The client mode is written "on", not "client", so the text "client" has no row in this table
// although WlanMode uses that very word.
constexpr ValueRow kNtripModeRows[] = {
    {NtripMode::OFF, L"off", L"Off"},
    {NtripMode::CLIENT, L"on", L"Client"},
    {NtripMode::SERVER, L"server", L"Server"},
};
constexpr ValueRow kNtripProtocolRows[] = {
    {NtripProtocol::NTRIP1, L"ntrip1", L"Ntrip v1.0"},
    {NtripProtocol::HTTP, L"http", L"Ntrip v2.0 with HTTP"},
    {NtripProtocol::RTSP, L"rtsp", L"Ntrip v2.0 with RTSP"},
    {NtripProtocol::UDP, L"udp", L"Ntrip v2.0 with UDP"},
    {NtripProtocol::AUTO, L"auto", L"Automatic Selection"},
};
// The readable names widen with the digit: 1 is Critical, 2 is Major and 3 is All.
constexpr ValueRow kNotificationLevelRows[] = {
    {NotificationLevel::LEVEL_1, L"1", L"Critical"},
    {NotificationLevel::LEVEL_2, L"2", L"Major"},
    {NotificationLevel::LEVEL_3, L"3", L"All"},
};
constexpr ValueRow kEmailAuthenticationRows[] = {
    {EmailAuthentication::OFF, L"off", L"Off"},
    {EmailAuthentication::ON, L"on", L"On"},
    {EmailAuthentication::LOGIN, L"login", L"Login"},
};
constexpr ValueRow kLocalBluetoothModeRows[] = {
    {LocalBluetoothMode::NONE, L"none", L""},
    {LocalBluetoothMode::BCSP, L"bcsp", L""},
};
constexpr ValueRow kRyvexSvcTypeRows[] = {
    {RyvexSvcType::NONE, L"none", L"None"},
    {RyvexSvcType::SB, L"sb", L"Ryvex\u2122 Base"},
};
constexpr ValueRow kRyvexClientModeRows[] = {
    {RyvexClientMode::SP, L"sp", L"Ryvex\u2122 Serial Port"},
    {RyvexClientMode::SVC, L"svc", L"Ryvex\u2122 Service Port"},
    {RyvexClientMode::SER, L"ser", L"Standard Serial Port"},
};
constexpr ValueRow kPosComputationModeRows[] = {
    {PosComputationMode::SP, L"sp", L""},
    {PosComputationMode::CD, L"cd", L""},
    {PosComputationMode::PF, L"pf", L""},
    {PosComputationMode::PD, L"pd", L""},
    {PosComputationMode::PP, L"pp", L""},
    {PosComputationMode::PR, L"pr", L""},
};
constexpr ValueRow kSignalSyncRows[] = {
    {SignalSync::RISE, L"rise", L"Rise"},
    {SignalSync::FALL, L"fall", L"Fall"},
};
constexpr ValueRow kSignalRefTimeRows[] = {
    {SignalRefTime::UTC_USNO, L"utcusno", L"UTC (USNO)"},
    {SignalRefTime::UTC_SU, L"utcsu", L"UTC (SU)"},
    {SignalRefTime::GPS, L"gps", L"GPS"},
    {SignalRefTime::GLO, L"glo", L"GLONASS"},
};
constexpr ValueRow kFrqInputRows[] = {
    {FrqInput::OFF, L"off", L"Off"},
    {FrqInput::INTERNAL, L"int", L"Internal"},
    {FrqInput::EXTERNAL, L"ext", L"External"},
    {FrqInput::AUTO, L"auto", L"Auto"},
};
constexpr ValueRow kFrqStatusRows[] = {
    {FrqStatus::OFF, L"off", L"Off"},
    {FrqStatus::WAIT, L"wait", L"Wait"},
    {FrqStatus::LOCKED, L"locked", L"Locked"},
};
constexpr ValueRow kFrqAmplitudeRows[] = {
    {FrqAmplitude::OFF, L"off", L"Off"},
    {FrqAmplitude::LOW, L"low", L"Low"},
    {FrqAmplitude::OK, L"ok", L"Ok"},
};
constexpr ValueRow kOscillatorOffsetReductionRows[] = {
    {OscillatorOffsetReduction::OFF, L"off", L"Off"},
    {OscillatorOffsetReduction::LOCKED, L"locked", L"Frq. Locked"},
    {OscillatorOffsetReduction::TIED, L"tied", L"Frq. and Time Locked"},
};
// Off and on are spelled "n" and "y" here, unlike in the on/off table, where they are "off" and
// "on". The two tables cannot stand in for each other, even though their readable names agree.
constexpr ValueRow kSlotStateRows[] = {
    {SlotState::OFF, L"n", L"Off"},
    {SlotState::ON, L"y", L"On"},
    {SlotState::ALWAYS, L"always", L"Always"},
};
constexpr ValueRow kBatteryChargeModeLinuxRows[] = {
    {BatteryChargeModeLinux::OFF, L"off", L"Off"},
    {BatteryChargeModeLinux::AUTO, L"auto", L"Auto"},
    {BatteryChargeModeLinux::A, L"a", L"A"},
    {BatteryChargeModeLinux::B, L"b", L"B"},
    {BatteryChargeModeLinux::AB, L"ab", L"AB"},
};
// "compass" is the beginning of "compassA", so the two must be compared as whole texts; a prefix
// test would take one for the other.
constexpr ValueRow kELCCalibrationModeRows[] = {
    {ELCCalibrationMode::NONE, L"none", L"None"},
    {ELCCalibrationMode::COMPASS, L"compass", L"Compass"},
    {ELCCalibrationMode::COMPASS_ALIGNMENT, L"compassA", L"Compass Alignment"},
    {ELCCalibrationMode::LEVEL, L"level", L"Level"},
};
// clang-format on

}  // namespace

// The definitions carry no template<> because they are members of classes already specialised for
// each enum. They have to stay in this source file, since the row arrays are in an unnamed
// namespace and cannot be named from elsewhere. A new enum needs its rows, its specialisation and
// a definition like these.
const CValueTable& ReceiverEnumTraits<EBaudRate>::Table() {
  return EnumsBuild<kBaudRateRows>();
}
const CValueTable& ReceiverEnumTraits<EStopBits>::Table() {
  return EnumsBuild<kStopBitsRows>();
}
// EnumsBuild accepts an array of rows without knowing its enum, so the name given in each of these
// bodies is the one link between the two. A wrong array of the same row type would still compile
// and return words of another setting.
const CValueTable& ReceiverEnumTraits<EParity>::Table() {
  return EnumsBuild<kParityRows>();
}
const CValueTable& ReceiverEnumTraits<EByteSize>::Table() {
  return EnumsBuild<kByteSizeRows>();
}
const CValueTable& ReceiverEnumTraits<IMode::EIMode>::Table() {
  return EnumsBuild<kInputModeRows>();
}
const CValueTable& ReceiverEnumTraits<AIMMode::EAIMMode>::Table() {
  return EnumsBuild<kAIMModeRows>();
}
const CValueTable& ReceiverEnumTraits<OmniSymbolRate::EOmniSymbolRate>::Table() {
  return EnumsBuild<kOmniSymbolRateRows>();
}
const CValueTable& ReceiverEnumTraits<AmbiguityFixingLevel::EAmbiguityFixingLevel>::Table() {
  return EnumsBuild<kAmbiguityFixingLevelRows>();
}
const CValueTable& ReceiverEnumTraits<Antenna::EAntenna>::Table() {
  return EnumsBuild<kAntennaRows>();
}
const CValueTable& ReceiverEnumTraits<ExtAntennaStatus::EExtAntennaStatus>::Table() {
  return EnumsBuild<kExtAntennaStatusRows>();
}
const CValueTable& ReceiverEnumTraits<AntiJamming::EAntiJamming>::Table() {
  return EnumsBuild<kAntiJammingRows>();
}
const CValueTable& ReceiverEnumTraits<DIONMode::EDIONMode>::Table() {
  return EnumsBuild<kDIONModeRows>();
}
const CValueTable& ReceiverEnumTraits<IonoCorrections::EIonoCorrections>::Table() {
  return EnumsBuild<kIonoCorrectionsRows>();
}
const CValueTable& ReceiverEnumTraits<KeldaInitializationType::EKeldaInitializationType>::Table() {
  return EnumsBuild<kKeldaInitializationTypeRows>();
}
const CValueTable& ReceiverEnumTraits<PositionOutputMode::EPositionOutputMode>::Table() {
  return EnumsBuild<kPositionOutputModeRows>();
}
const CValueTable& ReceiverEnumTraits<RTKDynamic::ERTKDynamic>::Table() {
  return EnumsBuild<kRTKDynamicRows>();
}
const CValueTable& ReceiverEnumTraits<LBandService::ELBandService>::Table() {
  return EnumsBuild<kLBandServiceRows>();
}
const CValueTable& ReceiverEnumTraits<NtripMode::ENtripMode>::Table() {
  return EnumsBuild<kNtripModeRows>();
}
const CValueTable& ReceiverEnumTraits<NtripProtocol::ENtripProtocol>::Table() {
  return EnumsBuild<kNtripProtocolRows>();
}
const CValueTable& ReceiverEnumTraits<NotificationLevel::ENotificationLevel>::Table() {
  return EnumsBuild<kNotificationLevelRows>();
}
const CValueTable& ReceiverEnumTraits<EmailAuthentication::EEmailAuthentication>::Table() {
  return EnumsBuild<kEmailAuthenticationRows>();
}
const CValueTable& ReceiverEnumTraits<PosComputationMode::EPosComputationMode>::Table() {
  return EnumsBuild<kPosComputationModeRows>();
}
const CValueTable& ReceiverEnumTraits<LocalBluetoothMode::ELocalBluetoothMode>::Table() {
  return EnumsBuild<kLocalBluetoothModeRows>();
}
const CValueTable& ReceiverEnumTraits<RyvexSvcType::ERyvexSvcType>::Table() {
  return EnumsBuild<kRyvexSvcTypeRows>();
}
const CValueTable& ReceiverEnumTraits<RyvexClientMode::ERyvexClientMode>::Table() {
  return EnumsBuild<kRyvexClientModeRows>();
}

const CValueTable& ReceiverEnumTraits<SignalSync::ESignalSync>::Table() {
  return EnumsBuild<kSignalSyncRows>();
}
const CValueTable& ReceiverEnumTraits<SignalRefTime::ESignalRefTime>::Table() {
  return EnumsBuild<kSignalRefTimeRows>();
}
const CValueTable& ReceiverEnumTraits<FrqInput::EFrqInput>::Table() {
  return EnumsBuild<kFrqInputRows>();
}
const CValueTable& ReceiverEnumTraits<FrqStatus::EFrqStatus>::Table() {
  return EnumsBuild<kFrqStatusRows>();
}
const CValueTable& ReceiverEnumTraits<FrqAmplitude::EFrqAmplitude>::Table() {
  return EnumsBuild<kFrqAmplitudeRows>();
}
const CValueTable& ReceiverEnumTraits<OscillatorOffsetReduction::EOscillatorOffsetReduction>::Table() {
  return EnumsBuild<kOscillatorOffsetReductionRows>();
}
const CValueTable& ReceiverEnumTraits<SlotState::ESlotState>::Table() {
  return EnumsBuild<kSlotStateRows>();
}
const CValueTable& ReceiverEnumTraits<BatteryChargeModeLinux::EBatteryChargeModeLinux>::Table() {
  return EnumsBuild<kBatteryChargeModeLinuxRows>();
}
const CValueTable& ReceiverEnumTraits<ELCCalibrationMode::EELCCalibrationMode>::Table() {
  return EnumsBuild<kELCCalibrationModeRows>();
}

namespace detail {

// Tries the value first and the fallback second. The result is null when the value has no row and
// the fallback is kNoFallback or has no row either, so a caller must test it before using the row.
const VALUE_ENTRY* RowForWriting(const CValueTable& table, int value, int fallback) {
  if (const VALUE_ENTRY* row = table.FindByValue(value)) return row;
  // kNoFallback is a reserved number: it ends the search here and cannot serve as a real fallback
  // value.
  return fallback == kNoFallback ? nullptr : table.FindByValue(fallback);
}

// Searches the command texts, not the readable names: in the WLAN table "ap" is found, while
// "Access Point" gives the fallback. The fallback is returned as it is, without a check that the
// table knows it, so a number outside the enum can serve to detect an unknown text.
int ValueFromText(const CValueTable& table, std::wstring_view text, int fallback) {
  const VALUE_ENTRY* row = table.FindByPath(text);
  return row ? row->value : fallback;
}

// The tables are built once and hold the untranslated literals, so the translation is done on each
// call instead of being stored in a row.
pellard::ustring Translate(const pellard::ustring& text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

}  // namespace detail


namespace {
// clang-format off
constexpr ValueRow kWlanModeRows[] = {
    {WlanMode::OFF, L"off", L"Off"},
    {WlanMode::AP, L"ap", L"Access Point"},
    {WlanMode::CLIENT, L"client", L"Client"},
};
constexpr ValueRow kPPPModeRows[] = {
    {PPPMode::OFF, L"off", L"Off"},
    {PPPMode::AUTO, L"auto", L"Auto"},
    {PPPMode::MANUAL, L"manual", L"Manual"},
};
// These words serve settings of type EOnOff; enums with an off or on of their own keep separate
// rows, since their spelling can differ.
constexpr ValueRow kOnOffRows[] = {
    {ONOFF_OFF, L"off", L"Off"},
    {ONOFF_ON, L"on", L"On"},
};
// "N" also appears in the parity table. That causes no clash, because a search runs in one enum's
// table at a time.
constexpr ValueRow kNtripCasterAuthRows[] = {
    {NtripCasterAuth::NONE, L"N", L"None"},
    {NtripCasterAuth::BASIC, L"B", L"Basic"},
    {NtripCasterAuth::DIGEST, L"D", L"Digest"},
};
// 0 stands for no access and 1 to 3 for one caster each, the same caster numbers that
// NtripCasterDev accepts.
constexpr ValueRow kNtripCasterUserGroupRows[] = {
    {NtripCasterUserGroup::NO_ACCESS, L"0", L"No Access"},
    {NtripCasterUserGroup::CASTER_1, L"1", L"1st Caster"},
    {NtripCasterUserGroup::CASTER_2, L"2", L"2nd Caster"},
    {NtripCasterUserGroup::CASTER_3, L"3", L"3rd Caster"},
};
// clang-format on
}  // namespace

// The unnamed namespace may be reopened as often as needed within one source file, so EnumsBuild
// from the top is still visible here.
const CValueTable& ReceiverEnumTraits<WlanMode::EWlanMode>::Table() {
  return EnumsBuild<kWlanModeRows>();
}
const CValueTable& ReceiverEnumTraits<PPPMode::EPPPMode>::Table() {
  return EnumsBuild<kPPPModeRows>();
}
const CValueTable& ReceiverEnumTraits<EOnOff>::Table() {
  return EnumsBuild<kOnOffRows>();
}
const CValueTable& ReceiverEnumTraits<NtripCasterAuth::ENtripCasterAuth>::Table() {
  return EnumsBuild<kNtripCasterAuthRows>();
}
const CValueTable& ReceiverEnumTraits<NtripCasterUserGroup::ENtripCasterUserGroup>::Table() {
  return EnumsBuild<kNtripCasterUserGroupRows>();
}
// Numbers the ports caster by caster, three streams each: caster 1 stream 1 is DEV_NTRIP_1 itself,
// and caster 2 stream 3 is DEV_NTRIP_1 + 3 + 2. This relies on EDev keeping the nine ports
// consecutive and in that order; an enumerator inserted between them would shift the results
// without a compile error.
bool NtripCasterDev(unsigned caster, unsigned stream, EDev& port) {
  // Set before the check, so a refused call leaves DEV_NULL in port and not the caller's old
  // value.
  port = DEV_NULL;
  // The arguments are unsigned, so a 0 must be refused before the subtraction below, where it
  // would wrap to a huge number.
  if (caster < 1 || caster > 3 || stream < 1 || stream > 3) return false;
  port = static_cast<EDev>(DEV_NTRIP_1 + 3 * (caster - 1) + (stream - 1));
  return true;
}

namespace {
// clang-format off
constexpr ValueRow kComStateRows[] = {
    {ComState::OFF, L"off", L"Off"},
    {ComState::RUNNING, L"running", L"Running"},
    {ComState::STOPPING, L"stopping", L"Stopping"},
};
// clang-format on
}  // namespace

const CValueTable& ReceiverEnumTraits<ComState::EComState>::Table() {
  return EnumsBuild<kComStateRows>();
}

namespace {
// clang-format off
constexpr ValueRow kFnKeyModeRows[] = {
    {FnKeyMode::LED, L"led", nullptr},
    {FnKeyMode::DYN, L"dyn", nullptr},
};
// The third column is null here, not an empty string as in the earlier tables without readable
// names. Code that reads that column has to allow for both forms.
constexpr ValueRow kButtonDynamicModeRows[] = {
    {ButtonDynamicMode::STATIC, L"static", nullptr},
    {ButtonDynamicMode::DYNAMIC, L"dynamic", nullptr},
};
// The same three choices as the slot states, but spelled "off" and "on" instead of "n" and "y";
// just "always" is common to both.
constexpr ValueRow kReceiverBehaviorOnStartUpRows[] = {
    {ReceiverBehaviorOnStartUp::OFF, L"off", nullptr},
    {ReceiverBehaviorOnStartUp::ON, L"on", nullptr},
    {ReceiverBehaviorOnStartUp::ALWAYS, L"always", nullptr},
};
// clang-format on
}  // namespace

const CValueTable& ReceiverEnumTraits<FnKeyMode::EFnKeyMode>::Table() {
  return EnumsBuild<kFnKeyModeRows>();
}
const CValueTable& ReceiverEnumTraits<ButtonDynamicMode::EButtonDynamicMode>::Table() {
  return EnumsBuild<kButtonDynamicModeRows>();
}
const CValueTable& ReceiverEnumTraits<ReceiverBehaviorOnStartUp::EReceiverBehaviorOnStartUp>::Table() {
  return EnumsBuild<kReceiverBehaviorOnStartUpRows>();
}

namespace {
// The command word is the short "max" while the readable name is "Maximum", so a text taken from a
// display cannot be used as the command word.
constexpr ValueRow kRinexZIPRows[] = {
    {RinexZIP::OFF, L"off", L"Off"},
    {RinexZIP::FAST, L"fast", L"Fast"},
    {RinexZIP::MAX, L"max", L"Maximum"},
};
}  // namespace

const CValueTable& ReceiverEnumTraits<RinexZIP::ERinexZIP>::Table() {
  return EnumsBuild<kRinexZIPRows>();
}

}  // namespace corvel::zqv
