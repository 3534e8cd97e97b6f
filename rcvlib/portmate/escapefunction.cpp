#include "rcvlib/portmate/escapefunction.h"

#include "rcvlib/props/propertyset.h"

namespace corvel {

std::shared_ptr<IPropertySet> CEscapeFunction::GetArguments() {
  return std::make_shared<CPropertySet>();
}

}  // namespace corvel
