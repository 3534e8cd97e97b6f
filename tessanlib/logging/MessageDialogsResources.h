// The resources of the message editors: the templates of the one-message and bulk schedule
// dialogs, and the schedule's flag boxes, one table for both dialogs and their templates.
//
// Thread safety: the ids are constants; EnsureMessageDialogsResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <array>

namespace tessanlib::logging {

inline constexpr qwl::UINT IDD_RCV_MESSAGE = 3253;
inline constexpr qwl::UINT IDD_RCV_MESSAGE_WIDE = 3263;
inline constexpr qwl::UINT IDD_RCV_MESSAGES = 3731;
inline constexpr qwl::UINT IDD_RCV_MESSAGES_WIDE = 3732;

inline constexpr qwl::UINT IDC_MSG_GROUP = 3173;
inline constexpr qwl::UINT IDC_MSG_NAME = 3077;
inline constexpr qwl::UINT IDC_SCHEDULE_GROUP = 3182;
inline constexpr qwl::UINT IDC_PERIOD = 3079;
inline constexpr qwl::UINT IDC_PHASE = 3207;
inline constexpr qwl::UINT IDC_COUNT = 3081;
inline constexpr qwl::UINT IDC_PERIOD_LABEL = 3200;
inline constexpr qwl::UINT IDC_PHASE_LABEL = 3201;
inline constexpr qwl::UINT IDC_COUNT_LABEL = 3202;
// The bulk dialog's "change" boxes.
inline constexpr qwl::UINT IDC_CHANGE_PERIOD = 3287;
inline constexpr qwl::UINT IDC_CHANGE_PHASE = 3288;
inline constexpr qwl::UINT IDC_CHANGE_COUNT = 3289;
inline constexpr qwl::UINT IDC_CHANGE_FLAGS = 3290;

// The window-base option that gives the caption bar its OK button: the editors end with OK.
inline constexpr qwl::DWORD kCaptionOk = 0x4;

// The editable values' ranges.
inline constexpr double kMaxSeconds = 90000.0;
inline constexpr int kMinCount = -256;
inline constexpr int kMaxCount = 32767;

// The flag boxes by bit; the wide templates put them in three columns, the others in two.
struct FlagBox {
  qwl::UINT id;
  const wchar_t* caption;
  int wideColumn;
};
inline constexpr std::array<FlagBox, 8> kFlagBoxes = {{
    {3174, L"Out", 0},
    {3175, L"Change", 0},
    {3176, L"Out On Add", 0},
    {3177, L"Notena", 1},
    {3178, L"Fix Per", 1},
    {3028, L"Fix Ph", 1},
    {3179, L"Fix Cnt", 2},
    {3180, L"Fix Fl", 2},
}};
// Which of the two narrow columns a flag box is in.
constexpr int NarrowColumn(std::size_t bit) {
  return bit < 4 ? 0 : 1;
}

// The message picker (portrait 3414, landscape 3415) and the message list (3287).
inline constexpr qwl::UINT IDD_MSG_PICKER = 3414;
inline constexpr qwl::UINT IDD_MSG_PICKER_WIDE = 3415;
inline constexpr qwl::UINT IDD_MESSAGE_LIST = 3287;
inline constexpr qwl::UINT IDC_MSG_TREE = 3183;
inline constexpr qwl::UINT IDC_MSG_LIST = 3109;
inline constexpr qwl::UINT IDI_MESSAGE = 3468;
inline constexpr qwl::UINT IDR_PICKER_LIST_MENU = 3382;
inline constexpr qwl::UINT IDR_PICKER_TREE_MENU = 3383;
inline constexpr qwl::UINT IDR_MESSAGE_LIST_MENU = 3249;
inline constexpr qwl::UINT ID_ADD_NEW_MESSAGES = 32823;
inline constexpr qwl::UINT ID_EDIT_MESSAGE = 32824;
inline constexpr qwl::UINT ID_DELETE_MESSAGES = 32825;
inline constexpr qwl::UINT ID_DELETE_ALL_MESSAGES = 32885;
inline constexpr qwl::UINT ID_PASTE_MESSAGES = 32890;
inline constexpr qwl::UINT ID_CUT_MESSAGES = 32891;
inline constexpr qwl::UINT ID_ADD_MESSAGE = 32893;
inline constexpr qwl::UINT IDS_CONFIRM_DELETION = 3299;

// The message sets dialog (3255) and its context menu (3246).
inline constexpr qwl::UINT IDD_LOGGING_MESSAGES = 3255;
inline constexpr qwl::UINT IDR_LOGGING_MESSAGES_MENU = 3246;
inline constexpr qwl::UINT ID_EDIT_SCHEDULE = 32996;
inline constexpr qwl::UINT ID_RESTORE_DEFAULTS = 32827;
inline constexpr qwl::UINT ID_REFRESH = 32799;
inline constexpr qwl::UINT ID_IMPORT_NONE = 999;
inline constexpr qwl::UINT ID_IMPORT_FIRST = 1000;
inline constexpr qwl::UINT ID_IMPORT_LAST = 1010;
inline constexpr qwl::UINT IDS_IMPORT = 3300;
inline constexpr qwl::UINT IDS_IMPORT_NONE = 3301;
// 3302 is the coordinate editors' "Stop".
inline constexpr qwl::UINT IDS_CONFIRM_RESTORE = 3308;

// The columns of a message row: title string, alignment and width at scale 1.
struct MessageColumn {
  qwl::UINT title;
  const wchar_t* text;
  int format;
  int width;
};
inline constexpr std::array<MessageColumn, 6> kMessageColumns = {{
    {3293, L"Message", 0, 80},
    {3295, L"Period", 1, 50},
    {3296, L"Phase", 1, 50},
    {3297, L"Count", 1, 50},
    {3298, L"Flags", 0, 50},
    {3294, L"Description", 0, 72},
}};

void EnsureMessageDialogsResources();

}  // namespace tessanlib::logging
