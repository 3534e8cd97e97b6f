// The command-line tools' windows in the kernel library's module: the help dialog's template and
// the driver installer's template (its texts and step images are the driver wizard's).
//
// Thread safety: the ids are constants; EnsureCLTResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

namespace tessanlib::clt {

inline constexpr qwl::UINT IDD_CLT_HELP = 3404;
inline constexpr int IDC_CLT_HELP_TEXT = 3000;
inline constexpr qwl::UINT IDD_CLT_INSTALL_DRIVER = 3421;
inline constexpr int IDC_CLT_STEPS = 3307;

// The firmware loaders' dialogs (the receiver's and the modem's) and the texts of the three loaders
// that the firmware wizard does not have already.
inline constexpr qwl::UINT IDD_CLT_PYRELO = 3405;
inline constexpr qwl::UINT IDD_CLT_NM_PYRELO = 3637;
inline constexpr qwl::UINT IDI_CLT_LOADER = 3105;
inline constexpr int IDC_CLT_DEVICE_GROUP = 3023;
inline constexpr int IDC_CLT_DEVICE = 3022;
inline constexpr int IDC_CLT_FIRMWARE_GROUP = 3016;
inline constexpr int IDC_CLT_RAM_IMAGE = 3010;
inline constexpr int IDC_CLT_FLASH_IMAGE = 3011;
inline constexpr int IDC_CLT_CAPTURE_GROUP = 3017;
inline constexpr int IDC_CLT_CAPTURE = 3021;
inline constexpr int IDC_CLT_STAGE = 3020;
inline constexpr int IDC_CLT_PROGRESS = 3007;
inline constexpr qwl::UINT IDS_CLT_RECEIVER_DEVICE = 3147;
inline constexpr qwl::UINT IDS_CLT_UPLOADING = 3338;
inline constexpr qwl::UINT IDS_CLT_EXTERNAL_MODEM = 3719;

// Adds the templates to the library's module (once) and gives id back.
qwl::UINT CLTTemplate(qwl::UINT id);
// The text of a string of the tools (or of the firmware wizard's, whose stage texts they share).
pellard::ustring CLTText(qwl::UINT id);

}  // namespace tessanlib::clt
