// The satellites sheet's resources in the kernel library's module: the page templates, the
// tap-and-hold menus and the strings, made from the tables of the pages that use them.
//
// Thread safety: constants; EnsureSatellitesResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <span>

namespace tessanlib::satellites {

// The sheet.
inline constexpr qwl::UINT IDS_SATELLITES = 3691;
inline constexpr qwl::UINT IDI_SATELLITES = 3222;

// Page templates (portrait, landscape where there is one).
inline constexpr qwl::UINT IDD_CONSTELLATIONS = 3489;
inline constexpr qwl::UINT IDD_SIGNALS = 3451, IDD_SIGNALS_L6 = 3870;
inline constexpr qwl::UINT IDD_GPS = 3429;
inline constexpr qwl::UINT IDD_GLONASS = 3430;
inline constexpr qwl::UINT IDD_GALILEO = 3436;
inline constexpr qwl::UINT IDD_BEIDOU = 3460;
inline constexpr qwl::UINT IDD_QZSS = 3410;
inline constexpr qwl::UINT IDD_IRNSS = 3738;
inline constexpr qwl::UINT IDD_SBAS_LEGACY = 3108, IDD_SBAS_LEGACY_WIDE = 3112;
inline constexpr qwl::UINT IDD_SBAS_NEW = 3109, IDD_SBAS_NEW_WIDE = 3491;
inline constexpr qwl::UINT IDD_OMNISTAR = 3431, IDD_OMNISTAR_WIDE = 3432;
inline constexpr qwl::UINT IDD_LBAND = 3669;
// The landscape template of a page; the page's own where it has none.
constexpr qwl::UINT WideTemplateOf(qwl::UINT templateId) {
  return templateId == IDD_SBAS_NEW ? IDD_SBAS_NEW_WIDE : templateId;
}

// Controls of the satellite-set pages.
inline constexpr int IDC_TRACK_LIST = 3375;
inline constexpr int IDC_TRACK_GROUP = 3374;
inline constexpr int IDC_USE_LIST = 3078;
inline constexpr int IDC_USE_GROUP = 3377;
// Controls of the new SBAS page beside its two lists.
inline constexpr int IDC_SBAS_INSTEAD0 = 3090;
inline constexpr int IDC_SBAS_INSTEAD0_SPIN = 3091;
inline constexpr int IDC_SBAS_IONO = 3092;
inline constexpr int IDC_SBAS_GROUP = 3094;
inline constexpr int IDC_SBAS_INSTEAD0_LABEL = 3095;
inline constexpr int IDC_SBAS_IONO_LABEL = 3096;
// Controls of the legacy SBAS page: one row per channel.
struct SBAS_CHANNEL_CONTROLS {
  int channel, prnLabel, prn, prnSpin, gpsLabel, gps, gpsSpin, instead0, instead0Spin, iono, group;
  const wchar_t* text;
};
inline constexpr SBAS_CHANNEL_CONTROLS kSbasChannels[] = {
    {3059, 3087, 3077, 3078, 3088, 3079, 3080, 3081, 3082, 3084, 3085, L"Channel 1"},
    {3060, 3089, 3083, 3086, 3090, 3091, 3092, 3093, 3094, 3095, 3096, L"Channel 2"},
};
inline constexpr std::span<const SBAS_CHANNEL_CONTROLS> SbasChannelControls() {
  return kSbasChannels;
}
inline constexpr int IDC_SBAS_TRUE_NUMBERS = 3028;
// Rows of the L-band page: a label and its control.
struct LBAND_ROW {
  int control;
  const wchar_t* label;
  bool combo;
};
inline constexpr int IDC_LBAND_SERVICE = 3664;
inline constexpr int IDC_LBAND_SATELLITE = 3665;
inline constexpr int IDC_LBAND_FREQUENCY = 3628;
inline constexpr int IDC_LBAND_SYMBOL_RATE = 3666;
inline constexpr int IDC_LBAND_SERVICE_ID = 3629;
inline constexpr int IDC_LBAND_SCRAMBLER = 3630;
inline constexpr LBAND_ROW kLBandRows[] = {
    {IDC_LBAND_SERVICE, L"Service:", true},
    {IDC_LBAND_SATELLITE, L"Satellite:", true},
    {IDC_LBAND_FREQUENCY, L"Frequency:", false},
    {IDC_LBAND_SYMBOL_RATE, L"Symbol Rate:", true},
    {IDC_LBAND_SERVICE_ID, L"Service ID, hex:", false},
    {IDC_LBAND_SCRAMBLER, L"Scrambler Vector, hex:", false},
};
inline constexpr std::span<const LBAND_ROW> LBandRows() {
  return kLBandRows;
}
// Strings of the L-band page.
inline constexpr qwl::UINT IDS_LBAND_AUTO = 3234;
inline constexpr qwl::UINT IDS_LBAND_USER = 3465;
inline constexpr qwl::UINT IDS_OUT_OF_RANGE = 3823;
// The OmniSTAR page.
inline constexpr int IDC_OMNI_VBS_GROUP = 3389;
inline constexpr int IDC_OMNI_VBS_ENGINE = 3382;
inline constexpr int IDC_OMNI_HP_GROUP = 3380;
inline constexpr int IDC_OMNI_HP_ENGINE = 3378;
inline constexpr int IDC_OMNI_WAIT_VBS = 3384;
inline constexpr int IDC_OMNI_NOMINAL_GROUP = 3381;
inline constexpr int IDC_OMNI_NOMINAL = 3077;
inline constexpr int IDC_OMNI_SELECT = 3001;
inline constexpr int IDC_OMNI_INFORMATION = 3000;
// The OmniSTAR satellite selection dialog. Beams are in Hz, as the receiver and the data file
// give them.
inline constexpr qwl::UINT IDD_OMNI_SELECT = 3433;
inline constexpr int IDC_OMNI_SATELLITES = 3031;
inline constexpr int IDC_OMNI_FREQUENCY_LABEL = 3381;
inline constexpr int IDC_OMNI_FREQUENCY = 3077;
inline constexpr int IDC_OMNI_SYMBOL_RATE_LABEL = 3390;
inline constexpr int IDC_OMNI_SYMBOL_RATE = 3314;
inline constexpr int kOmniLowestHz = 1525000000;
inline constexpr int kOmniHighestHz = 1560000000;
inline constexpr qwl::UINT IDS_OMNI_NAME = 3001;
inline constexpr qwl::UINT IDS_OMNI_FREQUENCY = 3486;
inline constexpr qwl::UINT IDS_OMNI_SYMBOL_RATE = 3488;
inline constexpr qwl::UINT IDS_OMNI_DATA_RATE = 3487;
inline constexpr qwl::UINT IDS_OMNI_SELECT_RATE = 3490;
// The OmniSTAR information dialog: label and edit of each value, the HP ones flagged.
inline constexpr qwl::UINT IDD_OMNI_INFO = 3434, IDD_OMNI_INFO_WIDE = 3435;
struct OMNI_INFO_ROW {
  int label, edit;
  const wchar_t* text;
  bool hp;
};
inline constexpr OMNI_INFO_ROW kOmniInfoRows[] = {
    {3386, 3080, L"Subscriber ID:", false},    {3387, 3081, L"Version:", false},
    {3388, 3082, L"Subscription End:", false}, {3383, 3077, L"Subscriber ID:", true},
    {3384, 3078, L"Version:", true},           {3385, 3079, L"Subscription End:", true},
};
inline constexpr std::span<const OMNI_INFO_ROW> OmniInfoRows() {
  return kOmniInfoRows;
}
// Controls of the signals page.
inline constexpr int IDC_SIGNALS_LIST = 3561;
inline constexpr int IDC_SIGNALS_GROUP = 3568;
inline constexpr int IDC_L6_LIST = 3562;
inline constexpr int IDC_L6_GROUP = 3569;
// Controls of the constellations page.
inline constexpr int IDC_SYSTEMS_GROUP = 3567;
inline constexpr int IDC_SYSTEMS_LIST = 3563;

// Menus and their commands.
inline constexpr qwl::UINT IDR_GPS_MENU = 3388;
inline constexpr qwl::UINT IDR_GLONASS_MENU = 3387;
inline constexpr qwl::UINT IDR_GALILEO_MENU = 3634;
inline constexpr qwl::UINT IDR_BEIDOU_MENU = 3635;
inline constexpr qwl::UINT IDR_QZSS_MENU = 3637;
inline constexpr qwl::UINT IDR_IRNSS_MENU = 3845;
inline constexpr qwl::UINT IDR_SBAS_NEW_MENU = 3636;
inline constexpr qwl::UINT IDR_CONSTELLATIONS_MENU = 3632;
inline constexpr qwl::UINT IDR_SIGNALS_MENU = 3633;
inline constexpr qwl::UINT IDR_SIGNALS_L6_MENU = 3859;
inline constexpr qwl::UINT ID_TRACK_ALL = 32898;
inline constexpr qwl::UINT ID_TRACK_NONE = 32899;
inline constexpr qwl::UINT ID_USE_ALL = 32900;
inline constexpr qwl::UINT ID_USE_NONE = 32901;
// Every item of the page's one list (constellations) or first list (signals) checked, unchecked.
inline constexpr qwl::UINT ID_CHECK_ALL = 32871;
inline constexpr qwl::UINT ID_CHECK_NONE = 32872;
inline constexpr qwl::UINT ID_TRACK_ALL_L6 = 33066;
inline constexpr qwl::UINT ID_TRACK_NO_L6 = 33067;

// Adds the templates, menus and strings to the library's module (once).
void EnsureSatellitesResources();

}  // namespace tessanlib::satellites
