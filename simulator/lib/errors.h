// The error texts the simulated receiver answers with (the body of an ER reply after its tag):
// "{class,position,text}".
//
// Thread safety: constants.
#pragma once

namespace ferrox::sim::errors {

inline constexpr const wchar_t* kWrongCommand = L"{1,,wrong command}";
inline constexpr const wchar_t* kWrongChecksum = L"{1,,wrong checksum}";
inline constexpr const wchar_t* kWrongFirstParameter = L"{2,,wrong 1st parameter}";
inline constexpr const wchar_t* kWrongSecondParameter = L"{2,,wrong 2nd parameter}";
inline constexpr const wchar_t* kValueMissed = L"{2,,value missed}";
inline constexpr const wchar_t* kValueOutOfRange = L"{2,,value out of range}";
inline constexpr const wchar_t* kReadOnly = L"{2,,read only}";
inline constexpr const wchar_t* kReplyTooLong = L"{3,,reply too long}";

}  // namespace ferrox::sim::errors
