// The signal table: the signals of the signals page in their order, each with its code, its
// display string and its companions. Checking a signal also checks its companions; unchecking a
// signal also unchecks every signal that has it as a companion.
//
// Thread safety: constant data.
#pragma once

#include <qwl/wintypes.h>

#include <span>
#include <vector>

namespace tessanlib::satellites {

struct SIGNAL_ENTRY {
  int id;  // the signal's code
  qwl::UINT stringId;
  const wchar_t* text;
  int companion;  // the code checked with this one; -1 for none
};

std::span<const SIGNAL_ENTRY> SignalTable();
const SIGNAL_ENTRY* FindSignal(int id);
// The codes that change with a signal: checking it checks its companion, unchecking it unchecks
// every signal whose companion it is. The signal itself is not in the list.
std::vector<int> LinkedSignals(int id, bool checked);

}  // namespace tessanlib::satellites
