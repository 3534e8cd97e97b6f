// The radio parameter dialect of the maker's newer radios and internal UHF modems: in command
// mode a setting is read with "print,modem/<path>" and written with "set,modem/<path>,<value>",
// every line ending in CR LF, every good exchange closed by "OK".
//
// Two forms share the wire. The strict form (the UHF radios, Sodrin2) takes a set as done only on
// "OK" (any case) and a read only when "OK" follows the value line. The tolerant form (the FH
// radios, UHF460) takes any set reply without "Error" as done and leaves a value as it was when
// the reply carries none.
//
// A member row holds what tells one model from the others on the wire: the model text its
// identify answer holds, its end markers and labels, and how the answer is cut into the
// identification and the identity properties.
//
// Bounds: a reply line comes within the stream's 10 s (1460); a list ends after 10 s without a
// byte; the flash writes ("default", "loadcf") are given 30 s. Cancel ends any wait with 1223.
//
// Errors: pellard::CCommException (command, reply, "Modem") for a refusing device;
// pellard::CWinException 87 for a value or file text that would end the command line early.
//
// Thread safety: functions on the caller's thread, under the modem's operation lock.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "corvel/IPropertySet.h"
#include "pellard/ustring.h"
#include "sendrel/modem/modem.h"

namespace corvel {
class CModemStream;
class CProperty;
}  // namespace corvel

namespace corvel::dialect {

inline constexpr std::uint32_t kListSilenceMs = 10000;
inline constexpr std::uint32_t kFlashWriteMs = 30000;

// --- the exchanges -------------------------------------------------------------------------------
// source: the driver's unit ("VimbraUHF"), the errors' category.
// Strict set: one reply line, "OK" in any case or a CCommException with the whole line; the line
// comes within timeoutMs (0: the stream's line bound).
void SendSetCommand(std::wstring_view source, CModemStream& stream, std::wstring_view command,
                    std::uint32_t timeoutMs = 0);
// Strict read: the value text, empty when the reply carries none; a first line holding "Error"
// raises with the text from "Error" on (the second line is not read).
pellard::ustring QueryParameter(std::wstring_view source, CModemStream& stream, std::wstring_view command);

// Tolerant set: a reply line holding "Error" raises, with the text from "Error" on (wholeLine:
// the whole line); any other line is success.
void SendTolerantSet(std::wstring_view source, CModemStream& stream, std::wstring_view command,
                     bool wholeLine = false);
// Tolerant read: what the reply gave.
enum class TolerantReply { NotOk, NoValue, Value };
TolerantReply QueryTolerant(std::wstring_view source, CModemStream& stream, std::wstring_view command,
                            pellard::ustring& value);

// Loose read (the older internal modem): the first reply line; one holding "Error" raises with
// the whole line; the second line is read and not looked at.
pellard::ustring QueryFirstLine(std::wstring_view source, CModemStream& stream, std::wstring_view command);

// The value field of "key=value": exactly one "=" (an empty field after it counts), trimmed of
// blanks and then double quotes; false for a line without one "=".
bool ValueField(const pellard::ustring& line, pellard::ustring& value);

// Sets an option-list property from a value text: every option whose value, text or (strict)
// description equals the text ignoring case sets it, so of several the last wins; true when one
// did. Another property takes the text as it stands.
bool MatchValueText(CProperty& property, const pellard::ustring& text, bool strict);

// Sends the command and collects the reply up to "OK\r\n"; "Error" in it raises with the text
// from "Error" to its line's end. The reply's lines without CR, empty ones dropped.
std::vector<pellard::ustring> ReadList(std::wstring_view source, CModemStream& stream, std::wstring_view command);

// 87 unless the text is free of control characters (a CR or LF would end the command line and
// start another).
void RequirePlainText(std::wstring_view source, std::wstring_view text, const char* function);

// --- the identify answer -------------------------------------------------------------------------
struct DialectMember {
  std::wstring_view modelText;               // "Modem Vimbra UHF", "Modem Tamsel " (blank included)
  std::span<const std::wstring_view> ends;   // one of them must be in the answer
  bool labels;                               // "Firmware version:", "Board Revision:", "Serial Number:"
  bool strict;                               // the cut: "OK\r\n" and blanks trimmed
  std::wstring_view refusedMode;             // a "Mode:" line saying this is another device's
  // The "Mode:" line the member's answer must carry (blanks and case aside); empty: none. Without
  // the line the answer is not complete, with another mode it is another device's.
  std::wstring_view requiredMode;
};

// 0 this member, 1 another device, 2 not complete yet.
int CheckIdentity(const DialectMember& member, const std::string& answer);
// The identification text: the answer before the end text, trimmed.
pellard::ustring IdentificationText(const DialectMember& member, const pellard::ustring& answer);
// "UID", "Manufacturer", "Model", "Serial Number", "Firmware Version", "Hardware Version",
// "Identification"; null unless the answer is the member's.
std::shared_ptr<IPropertySet> IdentityProperties(const DialectMember& member, std::wstring_view id,
                                                 std::wstring_view manufacturer, std::wstring_view model,
                                                 const std::string& answer);

// --- what every member's face shares -------------------------------------------------------------
// RTS/CTS, the given rates, 8 data bits, one stop bit, no parity; tried behind a receiver without
// RTS/CTS.
void MemberPortCapabilities(CModem::PORT_CAPABILITIES& capabilities, std::uint32_t baudRates);
// The maker's record: "ATI", "++++" with the guard time, "ATO", the module behind at the radio's rate.
CModem::MODEMINFO* MemberModemInfo(void* storage, const wchar_t* id, const wchar_t* model, unsigned guardMs);
// Whether the receiver model is one of the list, ignoring case.
bool IsListed(std::span<const std::wstring_view> receivers, const wchar_t* receiverModel);

}  // namespace corvel::dialect
