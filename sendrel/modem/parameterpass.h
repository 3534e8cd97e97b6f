// CModemParameterPass: one pass over a modem's parameter set, reading every parameter from the
// device or writing the writable ones to it, in ascending order number (equal numbers in the
// set's order), the stream cleared before each.
//
// Reading: a pellard::CCommException of a parameter makes its value VT_NULL (a read-only
// parameter keeps its value) and the pass goes on; any other exception leaves it. Writing: only parameters with full access whose value is
// neither VT_EMPTY nor VT_NULL are sent; an exception leaves the pass. After each parameter the
// progress n x 100 / m is reported, m the parameters of this pass (so the last report is 100);
// a signalled cancel event then ends the pass without an error, the values so far kept. A cancel
// that ends a parameter's own exchange (1223) ends the pass the same way.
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

class CModemParameterPass {
 public:
  using Progress = std::function<void(int percent)>;

  // The parameters of the set in the order of a pass; writable only: those with full access.
  static std::vector<CModemParameter*> Order(const IPropertySet& set, bool writableOnly);

  static void Read(const IPropertySet& set, CModemStream& stream, pellard::CEvent& cancel, const Progress& progress);
  static void Write(const IPropertySet& set, CModemStream& stream, pellard::CEvent& cancel,
                    const Progress& progress);
};

}  // namespace corvel
