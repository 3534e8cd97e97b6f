// The owning pointer of every object that crosses a library boundary.
//
// Interfaces and their users are written against `boost::shared_ptr`; here that name is
// std::shared_ptr (atomic reference counts, deletion through the virtual destructor), so code
// reads the same whichever spelling it uses. No Boost library is involved.
//
// Thread safety: that of std::shared_ptr (copies may be used from different threads).
#pragma once

#include <memory>

namespace boost {
using std::const_pointer_cast;
using std::dynamic_pointer_cast;
using std::enable_shared_from_this;
using std::make_shared;
using std::shared_ptr;
using std::static_pointer_cast;
using std::weak_ptr;
}  // namespace boost
