#include "tessanlib/modems/frequency/FrequencyResources.h"

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

#include <pellard/stringtable.h>
#include <pellard/translator.h>

#include <array>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::frequency {

namespace {

using K = ControlKind;

constexpr FormFit kWiden{0, 0, 1, 0};
constexpr FormFit kFill{0, 0, 1, 1};
constexpr FormFit kFrequencyResourcesRight{1, 0, 0, 0};
constexpr FormFit kBottomLeft{0, 1, 0.5, 0};
constexpr FormFit kBottomRight{0.5, 1, 0.5, 0};
constexpr FormFit kBottomWiden{0, 1, 1, 0};
constexpr FormFit kRow1{0, 1, 0.33, 0}, kRow2{0.33, 1, 0.33, 0}, kRow3{0.66, 1, 0.34, 0};
constexpr FormFit kThird1{0, 0, 0.33, 0}, kThird2{0.33, 0, 0.33, 0}, kThird3{0.66, 0, 0.34, 0};
constexpr FormFit kFrequencyResourcesHalf1{0, 0, 0.5, 0}, kHalf2{0.5, 0, 0.5, 0};

// The DCF editor: the channel list with its buttons, the callsign, Load and Save.
constexpr std::array<FormControl, 9> kDcf = {{
    {IDC_CHANNELS_GROUP, K::Group, L"Channels", {3, 3, 149, 120}, {3, 3, 202, 86}, kFill, kFill},
    {IDC_DCF_LIST, K::List, L"", {8, 13, 139, 86}, {8, 13, 146, 72}, kFill, kFill},
    {IDC_DCF_ADD, K::Button, L"Add", {8, 103, 44, 16}, {158, 13, 44, 16}, kRow1, kFrequencyResourcesRight},
    {IDC_DCF_EDIT, K::Button, L"Edit", {55, 103, 44, 16}, {158, 33, 44, 16}, kRow2, kFrequencyResourcesRight},
    {IDC_DCF_DELETE, K::Button, L"Delete", {103, 103, 44, 16}, {158, 53, 44, 16}, kRow3, kFrequencyResourcesRight},
    {IDC_CALLSIGN_GROUP, K::Group, L"Callsign", {3, 126, 149, 28}, {3, 90, 202, 24}, kBottomWiden, kBottomWiden},
    {IDC_CALLSIGN, K::Edit, L"", {8, 137, 139, 12}, {8, 100, 194, 11}, kBottomWiden, kBottomWiden},
    {IDC_LOAD, K::Button, L"Load", {3, 159, 73, 18}, {3, 115, 100, 14}, kBottomLeft, kBottomLeft},
    {IDC_SAVE, K::Button, L"Save", {79, 159, 73, 18}, {105, 115, 100, 14}, kBottomRight, kBottomRight},
}};

constexpr std::array<FormControl, 6> kDcfEntry = {{
    {IDC_FREQUENCY_GROUP, K::Group, L"Frequency, MHz", {3, 3, 149, 28}, {3, 3, 202, 28}, kWiden, kWiden},
    {IDC_FREQUENCY, K::Edit, L"", {8, 14, 139, 12}, {8, 14, 192, 12}, kWiden, kWiden},
    {IDC_SPACING_GROUP, K::Group, L"Spacing, kHz", {3, 35, 149, 28}, {3, 35, 202, 28}, kWiden, kWiden},
    {IDC_SPACING_COMBO, K::Combo, L"", {8, 46, 139, 60}, {8, 46, 192, 60}, kWiden, kWiden},
    {IDC_POWER_GROUP, K::Group, L"Max Power, mW", {3, 67, 149, 28}, {3, 67, 202, 28}, kWiden, kWiden},
    {IDC_POWER, K::Combo, L"", {8, 78, 139, 60}, {8, 78, 192, 60}, kWiden, kWiden},
}};

constexpr std::array<FormControl, 8> kDcfEntryMulti = {{
    {IDC_FREQUENCY_GROUP, K::Group, L"Frequency, MHz", {3, 3, 149, 28}, {3, 3, 202, 28}, kWiden, kWiden},
    {IDC_FREQUENCY, K::Edit, L"", {8, 14, 139, 12}, {8, 14, 192, 12}, kWiden, kWiden},
    {IDC_SPACING_GROUP, K::Group, L"Spacing, kHz", {3, 35, 149, 50}, {3, 35, 202, 26}, kWiden, kWiden},
    {IDC_SPACING_25, K::Check, L"25", {8, 46, 139, 10}, {8, 46, 62, 10}, kWiden, kThird1},
    {IDC_SPACING_12_5, K::Check, L"12.5", {8, 58, 139, 10}, {72, 46, 62, 10}, kWiden, kThird2},
    {IDC_SPACING_20, K::Check, L"20", {8, 70, 139, 10}, {136, 46, 62, 10}, kWiden, {0.66, 0, 0.33, 0}},
    {IDC_POWER_GROUP, K::Group, L"Max Power, mW", {3, 89, 149, 28}, {3, 65, 202, 28}, kWiden, kWiden},
    {IDC_POWER, K::Combo, L"", {8, 100, 139, 60}, {8, 76, 192, 60}, kWiden, kWiden},
}};

constexpr std::array<FormControl, 7> kCcf = {{
    {IDC_BANDS_GROUP, K::Group, L"Bands", {3, 3, 150, 152}, {3, 3, 202, 108}, kFill, kFill},
    {IDC_CCF_LIST, K::List, L"", {8, 13, 140, 118}, {8, 13, 146, 94}, kFill, kFill},
    {IDC_CCF_ADD, K::Button, L"Add", {8, 135, 44, 16}, {158, 13, 44, 16}, kRow1, kFrequencyResourcesRight},
    {IDC_CCF_EDIT, K::Button, L"Edit", {56, 135, 44, 16}, {158, 33, 44, 16}, kRow2, kFrequencyResourcesRight},
    {IDC_CCF_DELETE, K::Button, L"Delete", {104, 135, 44, 16}, {158, 53, 44, 16}, kRow3, kFrequencyResourcesRight},
    {IDC_LOAD, K::Button, L"Load", {3, 159, 74, 18}, {3, 113, 100, 14}, kBottomLeft, kBottomLeft},
    {IDC_SAVE, K::Button, L"Save", {79, 159, 74, 18}, {105, 113, 100, 14}, kBottomRight, kBottomRight},
}};

constexpr std::array<FormControl, 11> kCcfEntry = {{
    {IDC_BAND_GROUP, K::Group, L"Band", {3, 3, 149, 40}, {3, 3, 202, 40}, kWiden, kWiden},
    {IDC_START_LABEL, K::Label, L"Start Freq, MHz:", {8, 13, 68, 8}, {8, 13, 94, 8}, kFrequencyResourcesHalf1, kFrequencyResourcesHalf1},
    {IDC_START_FREQUENCY, K::Edit, L"", {8, 24, 68, 12}, {8, 24, 94, 12}, kFrequencyResourcesHalf1, kFrequencyResourcesHalf1},
    {IDC_END_LABEL, K::Label, L"End Freq, MHz:", {80, 13, 67, 8}, {106, 13, 94, 8}, kHalf2, kHalf2},
    {IDC_END_FREQUENCY, K::Edit, L"", {80, 24, 67, 12}, {106, 24, 94, 12}, kHalf2, kHalf2},
    {IDC_SPACING_GROUP, K::Group, L"Spacing", {3, 47, 149, 50}, {3, 47, 202, 26}, kWiden, kWiden},
    {IDC_SPACING_25, K::Check, L"25 kHz", {8, 58, 139, 10}, {8, 58, 62, 10}, kWiden, kThird1},
    {IDC_SPACING_12_5, K::Check, L"12.5 kHz", {8, 70, 139, 10}, {72, 58, 62, 10}, kWiden, kThird2},
    {IDC_SPACING_20, K::Check, L"20 kHz", {8, 82, 139, 10}, {136, 58, 62, 10}, kWiden, kThird3},
    {IDC_POWER_GROUP, K::Group, L"Max Power, mW", {3, 101, 149, 28}, {3, 77, 202, 28}, kWiden, kWiden},
    {IDC_POWER, K::Combo, L"", {8, 112, 139, 60}, {8, 88, 192, 60}, kWiden, kWiden},
}};



constexpr std::array<FormControl, 10> kMcfEntry = {{
    {IDC_NUMBER_GROUP, K::Group, L"Channel Number", {3, 3, 149, 28}, {3, 3, 202, 26}, kWiden, kWiden},
    {IDC_CHANNEL_NUMBER, K::Edit, L"", {8, 14, 139, 12}, {8, 13, 192, 11}, kWiden, kWiden},
    {IDC_TX_GROUP, K::Group, L"TX Frequency, MHz", {3, 35, 149, 28}, {3, 31, 100, 26}, kWiden, kFrequencyResourcesHalf1},
    {IDC_TX_FREQUENCY, K::Edit, L"", {8, 46, 139, 12}, {8, 41, 90, 11}, kWiden, kFrequencyResourcesHalf1},
    {IDC_RX_GROUP, K::Group, L"RX Frequency, MHz", {3, 67, 149, 28}, {105, 31, 100, 26}, kWiden, kHalf2},
    {IDC_RX_FREQUENCY, K::Edit, L"", {8, 78, 139, 12}, {110, 41, 90, 11}, kWiden, kHalf2},
    {IDC_SPACING_GROUP, K::Group, L"Spacing, kHz", {3, 99, 149, 28}, {3, 59, 202, 26}, kWiden, kWiden},
    {IDC_SPACING_COMBO, K::Combo, L"", {8, 110, 139, 60}, {8, 69, 192, 60}, kWiden, kWiden},
    {IDC_POWER_GROUP, K::Group, L"Power, mW", {3, 131, 149, 28}, {3, 87, 202, 26}, kWiden, kWiden},
    {IDC_POWER, K::Combo, L"", {8, 142, 139, 60}, {8, 97, 192, 60}, kWiden, kWiden},
}};

// The RCLF editor: bands, the default channel, the serial, Load and Save.
constexpr std::array<FormControl, 12> kRclf = {{
    {IDC_BANDS_GROUP, K::Group, L"Bands", {3, 3, 150, 100}, {3, 3, 202, 62}, kFill, kFill},
    {IDC_CCF_LIST, K::List, L"", {8, 13, 140, 66}, {8, 13, 146, 48}, kFill, kFill},
    {IDC_CCF_ADD, K::Button, L"Add", {8, 83, 44, 16}, {158, 13, 44, 14}, kRow1, kFrequencyResourcesRight},
    {IDC_CCF_EDIT, K::Button, L"Edit", {56, 83, 44, 16}, {158, 29, 44, 14}, kRow2, kFrequencyResourcesRight},
    {IDC_CCF_DELETE, K::Button, L"Delete", {104, 83, 44, 16}, {158, 45, 44, 14}, kRow3, kFrequencyResourcesRight},
    {IDC_DEFAULT_GROUP, K::Group, L"Default Channel", {3, 105, 150, 26}, {3, 66, 202, 22}, kBottomWiden, kBottomWiden},
    {IDC_DEFAULT_CHANNEL, K::ReadOnlyEdit, L"", {8, 115, 96, 12}, {8, 75, 146, 10}, {0, 1, 0.66, 0}, kBottomWiden},
    {IDC_DEFAULT_EDIT, K::Button, L"Edit", {107, 114, 41, 14}, {158, 74, 44, 12}, {0.66, 1, 0.34, 0}, {1, 1, 0, 0}},
    {IDC_SERIAL_GROUP, K::Group, L"Modem Serial Number", {3, 133, 150, 24}, {3, 89, 202, 22}, kBottomWiden,
     kBottomWiden},
    {IDC_SERIAL, K::Edit, L"", {8, 143, 140, 11}, {8, 98, 194, 10}, kBottomWiden, kBottomWiden},
    {IDC_LOAD, K::Button, L"Load", {3, 160, 74, 17}, {3, 113, 100, 14}, kBottomLeft, kBottomLeft},
    {IDC_SAVE, K::Button, L"Save", {79, 160, 74, 17}, {105, 113, 100, 14}, kBottomRight, kBottomRight},
}};

constexpr std::array<FormControl, 13> kRclfEntry = {{
    {IDC_BAND_GROUP, K::Group, L"Band", {3, 3, 149, 54}, {3, 3, 204, 38}, kWiden, kWiden},
    {IDC_START_LABEL, K::Label, L"Start Freq, MHz:", {8, 13, 139, 8}, {8, 13, 96, 8}, kWiden, kFrequencyResourcesHalf1},
    {IDC_START_FREQUENCY, K::Edit, L"", {8, 22, 139, 11}, {8, 23, 96, 11}, kWiden, kFrequencyResourcesHalf1},
    {IDC_END_LABEL, K::Label, L"End Freq, MHz:", {8, 35, 139, 8}, {106, 13, 96, 8}, kWiden, kHalf2},
    {IDC_END_FREQUENCY, K::Edit, L"", {8, 44, 139, 11}, {106, 23, 96, 11}, kWiden, kHalf2},
    {IDC_SPACING_GROUP, K::Group, L"Spacing", {3, 60, 149, 72}, {3, 44, 204, 50}, kWiden, kWiden},
    // Stacked when narrow, in two columns when wide.
    {IDC_SPACING_25, K::Check, L"25 kHz", {8, 71, 139, 10}, {8, 55, 96, 10}, kWiden, kFrequencyResourcesHalf1},
    {IDC_SPACING_12_5, K::Check, L"12.5 kHz", {8, 83, 139, 10}, {8, 67, 96, 10}, kWiden, kFrequencyResourcesHalf1},
    {IDC_SPACING_6_25, K::Check, L"6.25 kHz", {8, 95, 139, 10}, {8, 79, 96, 10}, kWiden, kFrequencyResourcesHalf1},
    {IDC_SPACING_20, K::Check, L"20 kHz", {8, 107, 139, 10}, {106, 55, 96, 10}, kWiden, kHalf2},
    {IDC_SPACING_10, K::Check, L"10 kHz", {8, 119, 139, 10}, {106, 67, 96, 10}, kWiden, kHalf2},
    {IDC_POWER_GROUP, K::Group, L"Max Power, mW", {3, 135, 149, 28}, {3, 97, 204, 28}, kWiden, kWiden},
    {IDC_POWER, K::Combo, L"", {8, 146, 139, 60}, {8, 108, 194, 60}, kWiden, kWiden},
}};

constexpr std::array<FormControl, 8> kDclfEntry = {{
    {IDC_FREQUENCY_GROUP, K::Group, L"Frequency, MHz", {3, 3, 149, 28}, {3, 3, 204, 28}, kWiden, kWiden},
    {IDC_FREQUENCY, K::Edit, L"", {8, 14, 139, 12}, {8, 14, 194, 12}, kWiden, kWiden},
    {IDC_SPACING_GROUP, K::Group, L"Spacing, kHz", {3, 35, 149, 28}, {3, 34, 204, 28}, kWiden, kWiden},
    {IDC_SPACING_COMBO, K::Combo, L"", {8, 46, 139, 60}, {8, 45, 194, 60}, kWiden, kWiden},
    {IDC_POWER_GROUP, K::Group, L"Max Power, mW", {3, 67, 149, 28}, {3, 65, 204, 28}, kWiden, kWiden},
    {IDC_POWER, K::Combo, L"", {8, 78, 139, 60}, {8, 76, 194, 60}, kWiden, kWiden},
    {IDC_FCS_GROUP, K::Group, L"Free Channel Scan", {3, 99, 149, 26}, {3, 96, 204, 26}, kWiden, kWiden},
    {IDC_FCS, K::Check, L"Enable FCS", {8, 110, 139, 10}, {8, 107, 194, 10}, kWiden, kWiden},
}};

constexpr std::array<FormControl, 11> kDclf = {{
    {IDC_CHANNELS_GROUP, K::Group, L"Channels", {3, 3, 149, 100}, {3, 3, 202, 82}, kFill, kFill},
    {IDC_DCF_LIST, K::List, L"", {8, 13, 139, 66}, {8, 13, 146, 68}, kFill, kFill},
    {IDC_DCF_ADD, K::Button, L"Add", {8, 83, 44, 16}, {158, 13, 44, 16}, kRow1, kFrequencyResourcesRight},
    {IDC_DCF_EDIT, K::Button, L"Edit", {55, 83, 44, 16}, {158, 33, 44, 16}, kRow2, kFrequencyResourcesRight},
    {IDC_DCF_DELETE, K::Button, L"Delete", {103, 83, 44, 16}, {158, 53, 44, 16}, kRow3, kFrequencyResourcesRight},
    {IDC_CALLSIGN_GROUP, K::Group, L"Callsign", {3, 105, 149, 24}, {3, 87, 100, 24}, kBottomWiden, kBottomLeft},
    {IDC_CALLSIGN, K::Edit, L"", {8, 115, 139, 11}, {8, 97, 90, 11}, kBottomWiden, kBottomLeft},
    {IDC_SERIAL_GROUP, K::Group, L"Modem Serial Number", {3, 131, 149, 24}, {105, 87, 100, 24}, kBottomWiden,
     kBottomRight},
    {IDC_SERIAL, K::Edit, L"", {8, 141, 139, 11}, {110, 97, 90, 11}, kBottomWiden, kBottomRight},
    {IDC_LOAD, K::Button, L"Load", {3, 160, 73, 17}, {3, 114, 100, 14}, kBottomLeft, kBottomLeft},
    {IDC_SAVE, K::Button, L"Save", {79, 160, 73, 17}, {105, 114, 100, 14}, kBottomRight, kBottomRight},
}};

// The box captions become the spacing texts when the dialog opens.
constexpr std::array<FormControl, 12> kDclfEntryMulti = {{
    {IDC_FREQUENCY_GROUP, K::Group, L"Frequency, MHz", {3, 3, 149, 28}, {3, 3, 204, 28}, kWiden, kWiden},
    {IDC_FREQUENCY, K::Edit, L"", {8, 14, 139, 12}, {8, 14, 194, 12}, kWiden, kWiden},
    {IDC_SPACING_GROUP, K::Group, L"Spacing, kHz", {3, 35, 149, 72}, {3, 34, 204, 48}, kWiden, kWiden},
    {IDC_SPACING_25, K::Check, L"25", {8, 46, 139, 10}, {8, 45, 96, 10}, kWiden, kFrequencyResourcesHalf1},
    {IDC_SPACING_12_5, K::Check, L"12.5", {8, 58, 139, 10}, {8, 57, 96, 10}, kWiden, kFrequencyResourcesHalf1},
    {IDC_SPACING_6_25, K::Check, L"6.25", {8, 70, 139, 10}, {8, 69, 96, 10}, kWiden, kFrequencyResourcesHalf1},
    {IDC_SPACING_20, K::Check, L"20", {8, 82, 139, 10}, {106, 45, 96, 10}, kWiden, kHalf2},
    {IDC_SPACING_10, K::Check, L"10", {8, 94, 139, 10}, {106, 57, 96, 10}, kWiden, kHalf2},
    {IDC_POWER_GROUP, K::Group, L"Max Power, mW", {3, 109, 149, 28}, {3, 84, 204, 24}, kWiden, kWiden},
    {IDC_POWER, K::Combo, L"", {8, 120, 139, 60}, {8, 94, 194, 60}, kWiden, kWiden},
    {IDC_FCS_GROUP, K::Group, L"Free Channel Scan", {3, 139, 149, 26}, {3, 110, 204, 18}, kWiden, kWiden},
    {IDC_FCS, K::Check, L"Enable FCS", {8, 150, 139, 10}, {8, 118, 194, 9}, kWiden, kWiden},
}};

constexpr DialogForm kDcfForm{IDD_DCF, IDD_DCF_WIDE, 155, 180, 208, 130, L"DCF Creator", kDcf};
constexpr DialogForm kDcfEntryForm{IDD_DCF_ENTRY, IDD_DCF_ENTRY_WIDE, 155, 180, 208, 130, L"DCF Entry", kDcfEntry};
constexpr DialogForm kDcfEntryMultiForm{IDD_DCF_ENTRY_MULTI, IDD_DCF_ENTRY_MULTI_WIDE, 155, 180, 208, 130,
                                        L"DCF Entry", kDcfEntryMulti};
constexpr DialogForm kCcfForm{IDD_CCF, IDD_CCF_WIDE, 156, 180, 208, 129, L"CCF Creator", kCcf};
constexpr DialogForm kCcfEntryForm{IDD_CCF_ENTRY, IDD_CCF_ENTRY_WIDE, 155, 180, 208, 129, L"CCF Entry", kCcfEntry};

// The MCF editor has the DCF editor's controls; it names its list group itself.
constexpr DialogForm kMcfForm{IDD_MCF, IDD_MCF_WIDE, 155, 180, 208, 130, L"MCF Creator", kDcf};
constexpr DialogForm kMcfEntryForm{IDD_MCF_ENTRY, IDD_MCF_ENTRY_WIDE, 155, 180, 208, 130, L"MCF Entry", kMcfEntry};
constexpr DialogForm kRclfForm{IDD_RCLF, IDD_RCLF_WIDE, 156, 180, 208, 129, L"RCLF Creator", kRclf};
constexpr DialogForm kRclfEntryForm{IDD_RCLF_ENTRY, IDD_RCLF_ENTRY_WIDE, 155, 180, 210, 130, L"RCLF Entry", kRclfEntry};
constexpr DialogForm kDclfForm{IDD_DCLF, IDD_DCLF_WIDE, 155, 180, 208, 130, L"DCLF Creator", kDclf};
constexpr DialogForm kDclfEntryForm{IDD_DCLF_ENTRY, IDD_DCLF_ENTRY_WIDE, 155, 180, 210, 130, L"DCLF Entry", kDclfEntry};
constexpr DialogForm kDclfEntryMultiForm{IDD_DCLF_ENTRY_MULTI, IDD_DCLF_ENTRY_MULTI_WIDE, 155, 180, 210, 130,
                                         L"DCLF Entry", kDclfEntryMulti};

constexpr const DialogForm* kForms[] = {&kDcfForm,  &kDcfEntryForm,  &kDcfEntryMultiForm, &kCcfForm,
                                        &kCcfEntryForm, &kRclfForm, &kRclfEntryForm,     &kDclfForm,
                                        &kDclfEntryForm, &kDclfEntryMultiForm, &kMcfForm, &kMcfEntryForm};

const pellard::StringRow kFrequencyResourcesStrings[] = {
    {IDS_FILE_INVALID, L"The format of the specified file is invalid or the file isn't compatible with the device."},
    {IDS_CONFIRM_DELETION, L"Confirm deletion."},
    {IDS_DISCARD_CHANGES, L"Discard the unsaved changes?"},
    {IDS_CCF_FILTER, L"Country Configuration Files (*.ccf)|*.ccf|All Files (*.*)|*.*||"},
    {IDS_FILE_SAVED, L"The file has been saved."},
    {IDS_DCF_FILTER, L"Dealer Configuration Files (*.dcf)|*.dcf|All Files (*.*)|*.*||"},
    {IDS_COL_START, L"Start Freq., MHz"},
    {IDS_COL_END, L"End Freq., MHz"},
    {IDS_COL_SPACINGS, L"Spacings, kHz"},
    {IDS_COL_MAX_POWER, L"Max Power, mW"},
    {IDS_COL_FREQUENCY, L"Frequency, MHz"},
    {IDS_COL_SPACING, L"Spacing, kHz"},
    {IDS_CHANNEL_DUPLICATE, L"The channel is already in the list."},
    {IDS_CCF_LIMIT, L"The CCF entries limit has been reached."},
    {IDS_SPACING_NEEDED, L"At least one channel spacing value has to be selected."},
    {IDS_BAND_DUPLICATE, L"The band is already in the list."},
    {IDS_MCF_FILTER, L"Modem Configuration Files (*.mcf)|*.mcf|All Files (*.*)|*.*||"},
    {IDS_COL_NUMBER, L"Number"},
    {IDS_SPACING_MISSING, L"The channel spacing value has to be specified."},
    {IDS_POWER_MISSING, L"The power value has to be specified."},
    {IDS_COL_TX, L"TX Freq, MHz"},
    {IDS_COL_RX, L"RX Freq, MHz"},
    {IDS_UNDEFINED, L"Undefined"},
    {IDS_COL_POWER, L"Power, mW"},
    {IDS_DCLF_FILTER, L"VMB UHF Channels List (*.dclf)|*.dclf|All Files (*.*)|*.*||"},
    {IDS_RCLF_BAND_LIMIT, L"The bands number limit has been reached."},
    {IDS_RCLF_FILTER, L"VMB UHF Channels List (*.rclf)|*.rclf|All Files (*.*)|*.*||"},
    {IDS_BAND_REVERSED, L"The first frequency of the band cannot be greater than the last one."},
    {IDS_DEFAULT_CHANNEL_OUTSIDE, L"The default channel does not fit any bands."},
    {IDS_OFF_GRID, L"The frequency does not match the spacing value(s)."},
    // The channel file counts its channels in one byte.
    {IDS_DCLF_CHANNEL_LIMIT, L"The channels number limit has been reached."},
};

}  // namespace

const DialogForm& DcfForm() {
  return kDcfForm;
}
const DialogForm& DcfEntryForm() {
  return kDcfEntryForm;
}
const DialogForm& DcfEntryMultiForm() {
  return kDcfEntryMultiForm;
}
const DialogForm& CcfForm() {
  return kCcfForm;
}
const DialogForm& CcfEntryForm() {
  return kCcfEntryForm;
}

const DialogForm& McfForm() {
  return kMcfForm;
}
const DialogForm& McfEntryForm() {
  return kMcfEntryForm;
}
const DialogForm& RclfForm() {
  return kRclfForm;
}
const DialogForm& RclfEntryForm() {
  return kRclfEntryForm;
}
const DialogForm& DclfForm() {
  return kDclfForm;
}
const DialogForm& DclfEntryForm() {
  return kDclfEntryForm;
}
const DialogForm& DclfEntryMultiForm() {
  return kDclfEntryMultiForm;
}

pellard::ustring Translated(const wchar_t* unit) {
  return pellard::CTranslatorInstance::Ref().Xlate(unit);
}

namespace {

// One list box filling the dialog, several items selectable, sorted by text.
qwl::DialogTemplate ChannelsListTemplate() {
  constexpr qwl::DWORD kNoIntegralHeight = 0x100;
  qwl::DialogTemplate t = qwl::tmpl::Dialog(IDD_CHANNELS_LIST, 155, 180, L"Frequencies");
  t.controls.push_back(qwl::tmpl::ListBox(static_cast<int>(IDC_FREQUENCY_LIST), 0, 0, 154, 179,
                                          qwl::LBS_NOTIFY | qwl::LBS_SORT | qwl::LBS_MULTIPLESEL | kNoIntegralHeight |
                                              qwl::WS_VSCROLL | qwl::WS_TABSTOP));
  return t;
}

}  // namespace

void EnsureFrequencyResources() {
  static const bool added = [] {
    pellard::RegisterStringTable(kModuleName, kFrequencyResourcesStrings);
    g_TessanLibApp.GetModuleState();  // the module exists from here on
    if (qwl::ResourceModule* module = qwl::ResourceModule::Find(kModuleName)) {
      for (const DialogForm* form : kForms) AddForm(*module, *form);
      module->AddTemplate(ChannelsListTemplate());
    }
    return true;
  }();
  (void)added;
}

qwl::UINT FrequencyTemplate(qwl::UINT id) {
  EnsureFrequencyResources();
  return id;
}

pellard::ustring FrequencyText(qwl::UINT id) {
  EnsureFrequencyResources();
  return g_TessanLibApp.XLoadString(id);
}

}  // namespace tessanlib::frequency
