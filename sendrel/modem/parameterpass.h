// CModemParameterPass: one pass over a modem's parameter set, reading every parameter from the
// device or writing the writable ones to it, in ascending order number (equal numbers in the
// set's order), the stream cleared before each.
//
// Reading: a pellard::CCommException of a parameter makes its value VT_NULL (a read-only
// parameter keeps its value), notes "not read" with the device's answer on it, and the pass goes
// on; any other exception leaves it. Writing: only parameters with full access whose value is
// neither VT_EMPTY nor VT_NULL are sent, and not one whose value a dependency of another
// parameter rules out with that parameter's value (it is noted so); a parameter the device refuses (pellard::CCommException)
// is read back, so it holds what the device holds, is noted as refused, and the refusal leaves the
// pass. A refusal's note stays through the reads that follow until the next write; any other
// exception leaves the pass as it is. After each parameter the
// progress n x 100 / m is reported, m the parameters of this pass (so the last report is 100);
// a signalled cancel event then ends the pass without an error, the values so far kept. A cancel
// that ends a parameter's own exchange (1223) ends the pass the same way. A read after which
// nothing at all came back though something was sent asks answering() whether the device is
// still there: what it raises ends the pass, so a line gone dead costs one reply's time, not one
// per parameter.
//
// Thread safety: on the caller's thread (under the modem's operation lock); only the cancel
// event comes from other threads.
#pragma once

#include <functional>
#include <vector>

#include "corvel/IPropertySet.h"
#include "pellard/event.h"

namespace corvel {

class CModemParameter;
class CModemStream;

// The note of a setting the device did not give ("not read: no answer"), for the drivers that
// judge an answer themselves.
pellard::ustring NotReadNote(const pellard::ustring& why);

class CModemParameterPass {
 public:
  using Progress = std::function<void(int percent)>;

  // The parameters of the set in the order of a pass; writable only: those with full access.
  static std::vector<CModemParameter*> Order(const IPropertySet& set, bool writableOnly);

  // answering: raises when the device no longer answers (empty: nothing is asked).
  static void Read(const IPropertySet& set, CModemStream& stream, pellard::CEvent& cancel, const Progress& progress,
                   const std::function<void()>& answering = {});
  static void Write(const IPropertySet& set, CModemStream& stream, pellard::CEvent& cancel,
                    const Progress& progress);
};

}  // namespace corvel
