// The tracking and positioning sheet's resources in the kernel library's module: the page
// templates and the sheet's caption, all written here.
//
// Thread safety: the ids are constants; EnsureTrackingResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

namespace tessanlib::tracking {

inline constexpr qwl::UINT IDS_TRACKING_CAPTION = 3690;  // "Tracking & Positioning"
inline constexpr qwl::UINT IDI_TRACKING = 3222;
inline constexpr qwl::UINT IDS_ADV_RATE_RANGE = 3468;  // "... from %d to 5000 ... divisible by %d."
inline constexpr qwl::UINT IDS_ADV_SOFT_RESET = 3140;  // "... after the receiver is soft reset. Proceed?"

// Page templates (narrow, wide).
inline constexpr qwl::UINT IDD_TP_ANTENNA = 3106;
inline constexpr qwl::UINT IDD_TP_ANTENNA_WIDE = 3748;
inline constexpr qwl::UINT IDD_TP_OBS = 3289;
inline constexpr qwl::UINT IDD_TP_OBS_WIDE = 3290;
// This pair runs against the others: the wide id, 3427, is one below the narrow one, and the
// Antenna pair is 642 apart. A wide id therefore can't be computed from the narrow one and has to
// be named.
inline constexpr qwl::UINT IDD_TP_OBS_RTK3 = 3428;
inline constexpr qwl::UINT IDD_TP_OBS_RTK3_WIDE = 3427;
// Dialogs and controls are looked up separately, so a number may occur in both kinds: 3107 is this
// template and also a label on the Antenna page, 3453 is the advanced RTK dialog and also an edit
// inside it.
inline constexpr qwl::UINT IDD_TP_GENERAL = 3107;
inline constexpr qwl::UINT IDD_TP_BASE = 3391;
inline constexpr qwl::UINT IDD_TP_BASE_WIDE = 3392;
inline constexpr qwl::UINT IDD_TP_RTK = 3387;
inline constexpr qwl::UINT IDD_TP_RTK_WIDE = 3388;
// The PPP, HD2 and General pages have a single template each, built at the narrow width, so there
// is no wide id to choose for them.
inline constexpr qwl::UINT IDD_TP_PPP = 3869;
inline constexpr qwl::UINT IDD_TP_HD2 = 3475;
inline constexpr qwl::UINT IDD_TP_KELDA = 3473;
inline constexpr qwl::UINT IDD_TP_KELDA_WIDE = 3474;
inline constexpr qwl::UINT IDD_TP_ADV_KELDA = 3476;
inline constexpr qwl::UINT IDD_TP_ADV_KELDA_WIDE = 3477;
inline constexpr qwl::UINT IDD_TP_ADV = 3291;
inline constexpr qwl::UINT IDD_TP_ADV_WIDE = 3292;
inline constexpr qwl::UINT IDD_ANTI_JAMMING = 3449;
inline constexpr qwl::UINT IDD_ANTI_JAMMING_WIDE = 3450;
inline constexpr qwl::UINT IDD_TP_ADV_RTK = 3453;
inline constexpr qwl::UINT IDD_TP_ADV_RTK_WIDE = 3454;

// General page.
inline constexpr qwl::UINT IDC_GEN_MODE_GROUP = 3074;
// The ids don't rise in the order of the modes: 3072 and 3073 are followed by 3065 to 3068.
// Subtracting the first id from a button's id doesn't give its mode; the index in kModeButtons
// does.
inline constexpr qwl::UINT IDC_GEN_MODE_SP = 3072;
inline constexpr qwl::UINT IDC_GEN_MODE_CD = 3073;
// The numbers 3065 to 3068 occur again on the Antenna page (3065) and the observables pages (3066
// to 3068). A control id has to be unique within its own window only, so a look-up must go through
// the page that holds the control.
inline constexpr qwl::UINT IDC_GEN_MODE_FLOAT = 3065;
inline constexpr qwl::UINT IDC_GEN_MODE_FIXED = 3066;
inline constexpr qwl::UINT IDC_GEN_MODE_PPP = 3067;
inline constexpr qwl::UINT IDC_GEN_MODE_AEROLANE = 3068;
inline constexpr qwl::UINT IDC_GEN_DION_GROUP = 3349;
inline constexpr qwl::UINT IDC_GEN_DION_OFF = 3309;
inline constexpr qwl::UINT IDC_GEN_DION_LOCAL = 3310;
inline constexpr qwl::UINT IDC_GEN_DION_SMOOTH = 3311;
inline constexpr qwl::UINT IDC_GEN_DION_HD2 = 3312;
inline constexpr qwl::UINT IDC_GEN_SOLUTIONS_GROUP = 3075;
inline constexpr qwl::UINT IDC_GEN_SOL_SP = 3059;
inline constexpr qwl::UINT IDC_GEN_SOL_CD = 3060;
inline constexpr qwl::UINT IDC_GEN_SOL_FLOAT = 3061;
inline constexpr qwl::UINT IDC_GEN_SOL_FIXED = 3062;
// The mode buttons in the order of their values (EPosComputationMode).
inline constexpr qwl::UINT kModeButtons[] = {IDC_GEN_MODE_SP,    IDC_GEN_MODE_CD,  IDC_GEN_MODE_FLOAT,
                                             IDC_GEN_MODE_FIXED, IDC_GEN_MODE_PPP, IDC_GEN_MODE_AEROLANE};
// The DION buttons in the order of their values (EDIONMode).
inline constexpr qwl::UINT kDionButtons[] = {IDC_GEN_DION_OFF, IDC_GEN_DION_LOCAL, IDC_GEN_DION_SMOOTH,
                                             IDC_GEN_DION_HD2};

// HD2 page.
inline constexpr qwl::UINT IDC_HD2_ROVER = 3513;
inline constexpr qwl::UINT IDC_HD2_SEPARATION_GROUP = 3711;
inline constexpr qwl::UINT IDC_HD2_SEPARATION_LABEL = 3712;
inline constexpr qwl::UINT IDC_HD2_SEPARATION = 3628;
inline constexpr qwl::UINT IDC_HD2_SAVE_SEPARATION = 3514;
inline constexpr qwl::UINT IDC_HD2_SMOOTHING = 3517;
inline constexpr qwl::UINT IDC_HD2_WEIGHT = 3516;

// PPP page.
inline constexpr qwl::UINT IDC_PPP_SOURCE_LABEL = 3962;
inline constexpr qwl::UINT IDC_PPP_SOURCE = 3960;
inline constexpr qwl::UINT IDC_PPP_DYNAMICS_LABEL = 3963;
inline constexpr qwl::UINT IDC_PPP_DYNAMICS = 3961;
// 3584 serves three check boxes: this one, the scintillation detector of the Base page and the
// twin antenna switch of the Antenna page. Each stands on a page of its own, so the three don't
// meet in one window.
inline constexpr qwl::UINT IDC_PPP_INT_RESOLUTION = 3584;
inline constexpr qwl::UINT IDC_PPP_ALERT_FLAG = 3585;

// RTK page.
inline constexpr qwl::UINT IDC_RTK_MODE_GROUP = 3315;
inline constexpr qwl::UINT IDC_RTK_DELAY = 3316;
inline constexpr qwl::UINT IDC_RTK_EXTRAPOLATION = 3317;
inline constexpr qwl::UINT IDC_RTK_EXTRAPOLATION_TIME = 3318;
inline constexpr qwl::UINT IDC_RTK_CORRECTIONS_PERIOD = 3319;
inline constexpr qwl::UINT IDC_RTK_DYNAMICS_GROUP = 3320;
inline constexpr qwl::UINT IDC_RTK_DYNAMICS = 3327;
inline constexpr qwl::UINT IDC_RTK_FIXING_GROUP = 3326;
inline constexpr qwl::UINT IDC_RTK_FIXING_LEVEL = 3325;
// The Kelda page's Advanced button has the same number, so the id alone doesn't tell which dialog
// to open; the handler has to belong to the page.
inline constexpr qwl::UINT IDC_RTK_ADVANCED = 3001;

// Kelda page.
inline constexpr qwl::UINT IDC_KELDA_GROUP = 3114;
inline constexpr qwl::UINT IDC_KELDA_ENABLE = 3507;
inline constexpr qwl::UINT IDC_KELDA_USE_L2 = 3509;
inline constexpr qwl::UINT IDC_KELDA_INIT_TYPE_LABEL = 3708;
inline constexpr qwl::UINT IDC_KELDA_INIT_TYPE = 3508;
inline constexpr qwl::UINT IDC_KELDA_SEPARATION_GROUP = 3518;
inline constexpr qwl::UINT IDC_KELDA_MANUAL_LABEL = 3709;
inline constexpr qwl::UINT IDC_KELDA_MANUAL = 3505;
inline constexpr qwl::UINT IDC_KELDA_COMPUTED_LABEL = 3710;
inline constexpr qwl::UINT IDC_KELDA_COMPUTED = 3506;
inline constexpr qwl::UINT IDC_KELDA_SAVE_COMPUTED = 3510;
inline constexpr qwl::UINT IDC_KELDA_ADVANCED = 3001;

// Advanced Kelda dialog.
inline constexpr qwl::UINT IDC_AKD_ANGLES_GROUP = 3511;
inline constexpr qwl::UINT IDC_AKD_HEADING = 3512;
// This id, like 3510 and 3513 below, is a check box elsewhere: 3509 and 3510 on the Kelda page,
// 3513 on the HD2 page. In this dialog all three are edits, so a look-up on the wrong window finds
// a control of another kind.
inline constexpr qwl::UINT IDC_AKD_INCLINATION = 3509;
inline constexpr qwl::UINT IDC_AKD_SHIFTS_GROUP = 3521;
inline constexpr qwl::UINT IDC_AKD_HEADING_SHIFT = 3513;
inline constexpr qwl::UINT IDC_AKD_INCLINATION_SHIFT = 3510;
inline constexpr qwl::UINT IDC_AKD_SWITCHES_GROUP = 3522;
inline constexpr qwl::UINT IDC_AKD_LINE_BIASES = 3523;
// The cable switch stands second on the screen but has the highest number of the four, so the ids
// don't follow the layout.
inline constexpr qwl::UINT IDC_AKD_CABLE = 3526;
inline constexpr qwl::UINT IDC_AKD_SMOOTHING = 3524;
inline constexpr qwl::UINT IDC_AKD_HEADING_ONLY = 3525;

// Advanced RTK dialog.
inline constexpr qwl::UINT IDC_ARTK_VRS = 3452;
inline constexpr qwl::UINT IDC_ARTK_IF_BASELINE_LABEL = 3965;
inline constexpr qwl::UINT IDC_ARTK_IF_BASELINE = 3453;
inline constexpr qwl::UINT IDC_ARTK_WEIGHT = 3454;
inline constexpr qwl::UINT IDC_ARTK_MAX_RESIDUAL_LABEL = 3966;
inline constexpr qwl::UINT IDC_ARTK_MAX_RESIDUAL = 3455;
inline constexpr qwl::UINT IDC_ARTK_AMP_MODE_LABEL = 3321;
inline constexpr qwl::UINT IDC_ARTK_AMP_MODE = 3328;
// Holds all eight controls of the dialog, labels included, in the order AdvancedRtkTemplate
// appends them. A control added there needs an entry here as well if it is to be treated with the
// rest.
inline constexpr qwl::UINT kAdvRtkControls[] = {IDC_ARTK_VRS,          IDC_ARTK_IF_BASELINE_LABEL,
                                                IDC_ARTK_IF_BASELINE,  IDC_ARTK_WEIGHT,
                                                IDC_ARTK_MAX_RESIDUAL_LABEL, IDC_ARTK_MAX_RESIDUAL,
                                                IDC_ARTK_AMP_MODE_LABEL,     IDC_ARTK_AMP_MODE};

// Base page.
inline constexpr qwl::UINT IDC_BASE_ANTENNA_GROUP = 3329;
inline constexpr qwl::UINT IDC_BASE_ANTENNA = 3314;
inline constexpr qwl::UINT IDC_BASE_COORD_GROUP = 3424;
inline constexpr qwl::UINT IDC_BASE_POINT_ARP = 3425;
inline constexpr qwl::UINT IDC_BASE_POINT_PC = 3426;
// The edits and their buttons count down from the reference point to the phase center (3083 to
// 3082, 3031 to 3030), while the radios count up (3425 to 3426). No common offset leads from a
// radio to its edit.
inline constexpr qwl::UINT IDC_BASE_ARP = 3083;
inline constexpr qwl::UINT IDC_BASE_PC = 3082;
inline constexpr qwl::UINT IDC_BASE_ARP_EDIT = 3031;
inline constexpr qwl::UINT IDC_BASE_PC_EDIT = 3030;
inline constexpr qwl::UINT IDC_BASE_IONODET = 3584;

// Advanced tracking page.
inline constexpr qwl::UINT IDC_ADV_RAW_LABEL = 3964;
inline constexpr qwl::UINT IDC_ADV_RAW = 3077;
inline constexpr qwl::UINT IDC_ADV_POS_LABEL = 3377;
inline constexpr qwl::UINT IDC_ADV_POS = 3078;
inline constexpr qwl::UINT IDC_ADV_CODE = 3241;
inline constexpr qwl::UINT IDC_ADV_CARRIER = 3242;
inline constexpr qwl::UINT IDC_ADV_NIGHTSHIFT = 3254;
inline constexpr qwl::UINT IDC_ADV_QLL = 3446;
inline constexpr qwl::UINT IDC_ADV_SPOOFING = 3447;
inline constexpr qwl::UINT IDC_ADV_ANTI_JAMMING = 3569;

// Anti-jamming dialog: the mode, the two groups and the channel boxes in the record's channel
// order (AntiJammingStruct::EChannel).
inline constexpr qwl::UINT IDC_AJ_MODE = 3084;
inline constexpr qwl::UINT IDC_AJ_GPS_GROUP = 3437;
inline constexpr qwl::UINT IDC_AJ_GLONASS_GROUP = 3438;
// Indexes 0 to 2 are GPS L1, L2 and L5, and 3 and 4 are GLONASS L1 and L2; AntiJammingTemplate
// places the rows by that split. Index 4, for example, is 3435, GLONASS L2.
inline constexpr qwl::UINT kAjChannelBoxes[] = {3431, 3432, 3433, 3434, 3435};

// Antenna page.
inline constexpr qwl::UINT IDC_ANT_GROUP = 3376;
inline constexpr qwl::UINT IDC_ANT_INTERNAL = 3063;
inline constexpr qwl::UINT IDC_ANT_EXTERNAL = 3064;
inline constexpr qwl::UINT IDC_ANT_AUTO = 3065;
inline constexpr qwl::UINT IDC_ANT_CURRENT_LABEL = 3107;
inline constexpr qwl::UINT IDC_ANT_CURRENT = 3079;
inline constexpr qwl::UINT IDC_ANT_TWIN = 3584;
inline constexpr qwl::UINT IDC_ANT_OFFSET_LABEL = 3928;
inline constexpr qwl::UINT IDC_ANT_OFFSET = 3929;
inline constexpr qwl::UINT IDC_ANT_OFFSET_EDIT = 3599;

// Observables pages.
inline constexpr qwl::UINT IDC_OBS_ELEVATION_GROUP = 3070;
inline constexpr qwl::UINT IDC_OBS_PDOP_GROUP = 3071;
inline constexpr qwl::UINT IDC_OBS_TRACKING_MASK = 3066;
inline constexpr qwl::UINT IDC_OBS_POSITION_MASK = 3067;
inline constexpr qwl::UINT IDC_OBS_PDOP = 3068;
// The label of this edit has no name here: ObsRtk3Template gives it 3371 directly, and 3097 and
// 3098 to the labels of the other two masks. New ids for that page have to avoid these numbers.
inline constexpr qwl::UINT IDC_OBS_RTK_MASK = 3370;
inline constexpr qwl::UINT IDC_OBS_POSITION_PDOP = 3366;
inline constexpr qwl::UINT IDC_OBS_POSITION_PDOP_LABEL = 3367;
inline constexpr qwl::UINT IDC_OBS_RTK_PDOP = 3372;
inline constexpr qwl::UINT IDC_OBS_RTK_PDOP_LABEL = 3373;

// Adds the templates and strings to the library's module (once).
void EnsureTrackingResources();

}  // namespace tessanlib::tracking
