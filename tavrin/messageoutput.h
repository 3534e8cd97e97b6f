// The receiver's message output on the terminal port, rebuilt from the wishes of a session's
// listeners: each listener names the messages it needs with the parts of a schedule it cares
// about; the wishes are merged message by message, ordered by the message registry's order keys,
// and sent as one "dm" followed by one "em" per message.
//
// Merging a new wish B into the wanted schedule A, part by part: the period is the smaller of two
// present periods, except that a period of exactly 0 gives way to the other (the larger); the
// phase is the smaller of two present phases; count and flags stay A's. A part present on one side
// only is taken from that side. Names are trimmed and lose a leading "/msg/" before they are
// compared (exactly, letter case counting).
//
// Thread safety: the functions keep no state. RebuildMessageOutput runs on the caller's thread
// and blocks while its commands wait; the wish collector it is given runs once, on that thread,
// before any command is sent.
#pragma once

#include <functional>
#include <vector>

#include "corvel/IListener.h"
#include "corvel/IReceiver.h"
#include "rcvlib/zqv/schedule.h"

namespace corvel {

namespace zqv {
struct AIM_RoutingSettings;
}

using MessageWishes = std::vector<zqv::MSG_REQUEST>;

// The merge of two schedules as described above.
zqv::MSG_SCHEDULE_OPT MergeSchedules(const zqv::MSG_SCHEDULE_OPT& wanted, const zqv::MSG_SCHEDULE_OPT& wish);
// A message name as the wanted list compares it: trimmed, a leading "/msg/" removed.
pellard::ustring NormaliseMessageName(const pellard::ustring& name);
// Adds one wish: merged into the entry of the same name, or appended.
void AddMessageWish(MessageWishes& wanted, zqv::MSG_REQUEST wish);
// Adds every wish of the listener, asking its message count again after each index; an index the
// listener declines is skipped.
void AddListenerWishes(MessageWishes& wanted, const IListener& listener);
// The wanted messages in registry order (a stable sort: messages of equal order key keep the
// order in which they were first wished).
void SortByOutputOrder(MessageWishes& wanted);

// Rebuilds the terminal port's output through sessions of their own on the receiver (with the
// given routing settings):
//   1. with query, the messages the port outputs now are wished first, with their schedules;
//   2. collect adds the listeners' wishes;
//   3. "dm" on the terminal port, then "em" for each wanted message in output order, its
//      schedule with every position ("wyn/RT:{1.00,,,}" for a period alone; no braces for an
//      empty schedule); an "em" the receiver refuses (pellard::CCommException) is skipped.
// Errors while reading the current output, while opening a session or of the "dm" leave the call
// (after a failed "dm" nothing is enabled); time-outs of any command leave it too.
void RebuildMessageOutput(IReceiver& receiver, const zqv::AIM_RoutingSettings& settings, bool query,
                          const std::function<void(MessageWishes&)>& collect);

}  // namespace corvel
