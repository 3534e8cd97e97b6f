// The "@NN" dialect the ArWest radios speak (the AW401, the AW435 sold as Lirven, and the Soren2):
// every command is one text line ending in CR LF, every answer ends in a status line "@" and two
// digits, "@00" meaning success. Until it is told "@ECHO OFF" the radio repeats each command line
// before its answer, so a reader skips one line equal to the command it just sent.
//
// Every reply line is bounded by the stream's line limit (CModemStream::kReadLineTimeoutMs,
// error 1460), so a silent radio never holds an operation longer than that.
//
// Errors: pellard::CCommException (category "ArWest", device "Modem") for an error status;
// the stream's own errors (1460, 1223 on cancel, a failing port) pass through.
//
// Thread safety: functions on the caller's thread, under the modem's operation lock.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "sendrel/modem/modemparameter.h"

namespace corvel {
class CModem;
class CModemStream;
}  // namespace corvel

namespace corvel::arwest {

inline constexpr const wchar_t* kCategory = L"ArWest";
inline constexpr std::uint32_t kSettleMs = 500;  // after the host followed a new port rate
inline constexpr std::size_t kMapLineLimit = 9602;
inline constexpr unsigned kChannels = 9601;
inline constexpr std::uint32_t kLineMs = 10000;    // a reply line
inline constexpr std::uint32_t kFlashMs = 30000;   // "SAVE" and "RESTORE" write the flash

// Throws the reply's error when its first "@" is followed by a status other than "00"; a reply
// without "@", or with fewer than two characters after it, is no error.
void CheckReply(const pellard::ustring& reply, const pellard::ustring& command);
// The message of a status number ("Command Syntax Error." for 1 ... "Unspecified Error." for 5;
// empty for any other).
pellard::ustring StatusMessage(long status);

// Sends the command as a line and reads one reply line (within timeoutMs, 1460), skipping the
// echo of the command.
pellard::ustring Exchange(CModemStream& stream, std::wstring_view command,
                          std::uint32_t timeoutMs = kLineMs);
// The stream hook of every model: "@ECHO OFF" and one reply line (after its echo); its reply and
// a silence are no error.
void EchoOff(CModemStream& stream);

// "LINK MAP": its answer lines joined with ";" up to the status, cut at the "@" (the echo
// skipped). An error status, or kMapLineLimit lines without one, raises the reply error.
pellard::ustring ReadMapText(CModemStream& stream);
// "LINK MAP": one row per channel the map lists (value n, its frequency as text, level 0), or
// every channel at level 2 when it lists none; the first item's third field, when it has one,
// becomes maxPower. An error status, or kMapLineLimit lines without one, raises the reply error.
std::vector<CModemParameter::ValueEntry> ReadChannelMap(CModemStream& stream, std::uint16_t& maxPower);
// The frequency of channel n (6.25 kHz steps from 410 MHz) with five decimals.
pellard::ustring ChannelText(unsigned n);
// The port rate of a rate code of "MPORT RATE": 1 1200 ... 9 115200 (5 14400); any other 115200.
unsigned RateOfCode(long code);

// What follows a write that carried a port rate: the host moves to rate when given (0: it stays),
// then after kSettleMs "DPORT RATE 0" (its reply read) and "SAVE", whose reply is judged by
// CheckSaved.
void FinishWrite(CModem& modem, unsigned rate);
// The reply to "SAVE": an error status raises the reply error, its message saying that the
// settings were not stored.
void CheckSaved(const pellard::ustring& reply);

// An identify answer's judgement: 1 without mark, 2 while a field or the "@00" line is missing,
// else 0.
int CheckIdentity(const std::string& answer, std::wstring_view mark);
// The text of a field ("S/N =" ...) up to its line end, blanks trimmed; empty when missing.
pellard::ustring FieldOf(const pellard::ustring& answer, std::wstring_view field);
// The answer without the echo of the identify command in front.
pellard::ustring WithoutEcho(const pellard::ustring& answer, std::wstring_view command);

}  // namespace corvel::arwest
