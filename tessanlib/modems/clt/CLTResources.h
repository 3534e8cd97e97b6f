// The command-line tools' windows in the kernel library's module: the help dialog's template and
// the driver installer's template (its texts and step images are the driver wizard's).
//
// Thread safety: the ids are constants; EnsureCLTResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::clt {

inline constexpr qwl::UINT IDD_CLT_HELP = 3404;
inline constexpr int IDC_CLT_HELP_TEXT = 3000;
inline constexpr qwl::UINT IDD_CLT_INSTALL_DRIVER = 3421;
inline constexpr int IDC_CLT_STEPS = 3307;

// Adds the templates to the library's module (once) and gives id back.
qwl::UINT CLTTemplate(qwl::UINT id);

}  // namespace tessanlib::clt
