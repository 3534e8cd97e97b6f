// Reading and writing the receiver's logs' settings, as the logging sessions page does: every log
// read once, and only what the user changed written back, so a value changed on the receiver
// meanwhile (from its front panel or another tool) is kept.
//
// Thread safety: the caller's thread; the mate is the caller's.
#pragma once

#include <string_view>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/valuetable.h"
#include "tessanlib/logging/LogCapabilities.h"
#include "tessanlib/logging/LogSessionSettings.h"
#include "tessanlib/logging/MinterSettings.h"

namespace tessanlib::logging {

// The log's letter: the last character of its port's path ('a' for "cur/file/a", and for a path
// that is empty).
wchar_t LogLetter(corvel::zqv::EDev port);

// Reads every file port's log (caps.extended already known): the elevation mask, prefix and
// period, and on a receiver without the extension subtree the log's front-panel flag, are
// needed (their errors propagate); a failing read of the rotation multiplier, RINEX version,
// message set, drive and folder, or quotas clears that capability and leaves the field at its
// default. A log without a message set parameter keeps "def". The board decides the file quota.
void ReadLogSessions(corvel::CZqvReceiverMate& mate, LogCapabilities& caps, LogSessionMap& out);

// Writes, log by log in port order, each value that differs between read and edited, in the
// receiver's order: mask, prefix, period, multiplier, RINEX, message set, drive, folder, the
// three quotas and the front-panel flag; values of cleared capabilities never. A message set
// name that would change the command is refused (pellard::CWinException 87) before anything
// of that log is written. Errors stop the writing and propagate.
void WriteLogSessionChanges(corvel::CZqvReceiverMate& mate, const LogCapabilities& caps, const LogSessionMap& read,
                            const LogSessionMap& edited);

// The model and the front-panel values; a value whose read the receiver refuses (an error reply)
// stays absent, other failures propagate.
void ReadMinterSettings(corvel::CZqvReceiverMate& mate, MinterSettings& out);
// Writes each present value that differs between read and edited, in the receiver's order: key
// action, dynamics, auto-start, file. Errors stop the writing and propagate.
void WriteMinterChanges(corvel::CZqvReceiverMate& mate, const MinterSettings& read, const MinterSettings& edited);

// A message set name the receiver can take bare in a command: no comma, double quote, brace or
// line end (and not empty).
bool IsValidMessageSetName(std::wstring_view name);

// A table value's display text (its row's name, or its path when the name is empty) and command
// text (the path); a value outside the table counts as the table's first row.
pellard::ustring TableDisplayText(const corvel::zqv::CValueTableHandle& table, int value);
pellard::ustring TableCommandText(const corvel::zqv::CValueTableHandle& table, int value);

}  // namespace tessanlib::logging
