// The owning pointer of every object that crosses a library boundary is std::shared_ptr (atomic
// reference counts, deletion through the virtual destructor).
//
// Thread safety: that of std::shared_ptr (copies may be used from different threads).
#pragma once

#include <memory>
