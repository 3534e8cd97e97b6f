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

void EnsureMessageDialogsResources();

}  // namespace tessanlib::logging
