// The NTRIP server pages' resources in the kernel library's module: the four templates of the
// server form (the first server's and a numbered server's, each portrait and landscape, with the
// same controls) and the controls' ids.
//
// Thread safety: constants; EnsureNtripServerResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::ntrip {

inline constexpr qwl::UINT IDD_NTRIP_SERVER_LEGACY = 4780;
inline constexpr qwl::UINT IDD_NTRIP_SERVER_LEGACY_WIDE = 4781;
inline constexpr qwl::UINT IDD_NTRIP_SERVER = 4782;
inline constexpr qwl::UINT IDD_NTRIP_SERVER_WIDE = 4783;

inline constexpr int IDC_NTRIP_SRV_ENABLE = 4785;
inline constexpr int IDC_NTRIP_SRV_CASTER_LABEL = 4786;
inline constexpr int IDC_NTRIP_SRV_CASTER = 4787;
inline constexpr int IDC_NTRIP_SRV_CASTER_EDIT = 4788;
inline constexpr int IDC_NTRIP_SRV_MOUNTPT_LABEL = 4789;
inline constexpr int IDC_NTRIP_SRV_MOUNTPT = 4790;
inline constexpr int IDC_NTRIP_SRV_USER = 4791;
inline constexpr int IDC_NTRIP_SRV_PROXY = 4792;
inline constexpr int IDC_NTRIP_SRV_ADVANCED = 4793;
inline constexpr int IDC_NTRIP_SRV_PROTOCOL_LABEL = 4794;
inline constexpr int IDC_NTRIP_SRV_PROTOCOL = 4795;
inline constexpr int IDC_NTRIP_SRV_OUTPUT_LABEL = 4796;
inline constexpr int IDC_NTRIP_SRV_OUTPUT = 4797;
inline constexpr int IDC_NTRIP_SRV_OUTPUT_EDIT = 4798;
inline constexpr int IDC_NTRIP_SRV_STATE_LABEL = 4799;
inline constexpr int IDC_NTRIP_SRV_STATE = 4800;
inline constexpr int IDC_NTRIP_SRV_ERROR_LABEL = 4801;
inline constexpr int IDC_NTRIP_SRV_ERROR = 4802;

void EnsureNtripServerResources();

}  // namespace tessanlib::ntrip
