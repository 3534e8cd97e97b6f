// The one-letter codes of the receiver's data-link report: the port a link comes in on and the
// format of its correction data, each turned into a name for the screen. No code is known yet, so
// both tables are empty and every letter shows itself; a known code is one row.
//
// Thread safety: constant data; the look-ups are pure functions.
#pragma once

#include "pellard/ustring.h"

namespace corvel::zqv {

// The display name of the port whose code the letter is; the letter itself when none has it.
pellard::ustring PortLetterTable(char letter);
// The translated name of a correction-data format letter; an unknown letter as itself.
pellard::ustring DataFormatToString(char letter);

}  // namespace corvel::zqv
