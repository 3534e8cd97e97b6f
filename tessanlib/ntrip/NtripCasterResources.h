// The resources of the NTRIP sheet's built-in caster: the "Casters" page in portrait and landscape
// form, the casters sheet's caster page and mountpoint dialog, and the users dialogs, with their
// controls' ids.
//
// Thread safety: constants; EnsureNtripCasterResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::ntrip {

// The casters sheet's caption.
inline constexpr qwl::UINT IDS_NTRIP_CASTERS = 4790;

inline constexpr qwl::UINT IDD_NTRIP_CASTERS = 4701;
inline constexpr qwl::UINT IDD_NTRIP_CASTERS_WIDE = 4702;
inline constexpr qwl::UINT IDD_NTRIP_CASTER_USERS = 4703;
inline constexpr qwl::UINT IDD_NTRIP_CASTER_USER = 4704;
inline constexpr qwl::UINT IDD_NTRIP_CASTER_USER_WIDE = 4705;
inline constexpr qwl::UINT IDD_NTRIP_CASTER = 4706;
inline constexpr qwl::UINT IDD_NTRIP_CASTER_WIDE = 4707;
inline constexpr qwl::UINT IDD_NTRIP_CASTER_MOUNTPOINT = 4708;

// The "Casters" page.
inline constexpr int IDC_CASTERS_ENABLE = 4720;
inline constexpr int IDC_CASTERS_NAME_LABEL = 4721;
inline constexpr int IDC_CASTERS_NAME = 4722;
inline constexpr int IDC_CASTERS_COUNTRY_LABEL = 4723;
inline constexpr int IDC_CASTERS_COUNTRY = 4724;
inline constexpr int IDC_CASTERS_AUTH_LABEL = 4725;
inline constexpr int IDC_CASTERS_AUTH = 4726;
inline constexpr int IDC_CASTERS_CASTERS = 4727;
inline constexpr int IDC_CASTERS_USERS = 4728;

// The users dialog and the user dialog.
inline constexpr int IDC_CASTER_USERS_LIST = 4730;
inline constexpr int IDC_CASTER_USERS_ADD = 4731;
inline constexpr int IDC_CASTER_USERS_EDIT = 4732;
inline constexpr int IDC_CASTER_USERS_DELETE = 4733;
inline constexpr int IDC_CASTER_USER_GROUP = 4740;
inline constexpr int IDC_CASTER_USER_NAME_LABEL = 4741;
inline constexpr int IDC_CASTER_USER_NAME = 4742;
inline constexpr int IDC_CASTER_USER_PASSWORD_LABEL = 4743;
inline constexpr int IDC_CASTER_USER_PASSWORD = 4744;
inline constexpr int IDC_CASTER_USER_ACCESS_LABEL = 4745;
inline constexpr int IDC_CASTER_USER_ACCESS = 4746;
inline constexpr int IDC_CASTER_USER_FROM_GROUP = 4747;
inline constexpr int IDC_CASTER_USER_FROM_DATE = 4748;
inline constexpr int IDC_CASTER_USER_FROM_TIME = 4749;
inline constexpr int IDC_CASTER_USER_UNTIL_GROUP = 4750;
inline constexpr int IDC_CASTER_USER_UNTIL_DATE = 4751;
inline constexpr int IDC_CASTER_USER_UNTIL_TIME = 4752;

// The casters sheet's caster page and the mountpoint dialog.
inline constexpr int IDC_CASTER_ACCEPT = 4760;
inline constexpr int IDC_CASTER_PORT_LABEL = 4761;
inline constexpr int IDC_CASTER_PORT = 4762;
inline constexpr int IDC_CASTER_MOUNTPOINTS = 4763;
inline constexpr int IDC_CASTER_LIST = 4764;
inline constexpr int IDC_CASTER_ADD = 4765;
inline constexpr int IDC_CASTER_EDIT = 4766;
inline constexpr int IDC_CASTER_DELETE = 4767;
inline constexpr int IDC_MOUNTPOINT_NAME_LABEL = 4770;
inline constexpr int IDC_MOUNTPOINT_NAME = 4771;
inline constexpr int IDC_MOUNTPOINT_DESCR_LABEL = 4772;
inline constexpr int IDC_MOUNTPOINT_DESCR = 4773;
inline constexpr int IDC_MOUNTPOINT_SET_LABEL = 4774;
inline constexpr int IDC_MOUNTPOINT_SET = 4775;
inline constexpr int IDC_MOUNTPOINT_PERIOD_LABEL = 4776;
inline constexpr int IDC_MOUNTPOINT_PERIOD = 4777;
inline constexpr int IDC_MOUNTPOINT_MESSAGES = 4778;

void EnsureNtripCasterResources();

}  // namespace tessanlib::ntrip
