// What went wrong with a property's last exchange with its device, for the windows that show it:
// a setting the device did not answer ("not read: no answer"), answered with an error, or refused
// to take. A property that implements this next to IProperty hands out the note; empty: none.
//
// Thread safety: as the property it belongs to.
#pragma once

#include "pellard/ustring.h"

namespace corvel {

class IPropertyNote {
 public:
  virtual ~IPropertyNote() = default;
  virtual pellard::ustring GetNote() const = 0;
};

}  // namespace corvel
