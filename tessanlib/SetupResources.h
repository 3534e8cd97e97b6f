// The setup sheet's resources: one table of controls per page (and for the advanced connection
// dialog) from which both templates of the window and its layout rules are made, so the portrait
// and the landscape template always hold the same ids and texts.
//
// Thread safety: the tables are constant; EnsureSetupResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <optional>
#include <span>

namespace tessanlib {

// Templates (portrait, landscape).
inline constexpr qwl::UINT IDD_SETUP_UI = 3736, IDD_SETUP_UI_WIDE = 3875;
inline constexpr qwl::UINT IDD_SETUP_RECEIVER = 3097, IDD_SETUP_RECEIVER_WIDE = 3456;
inline constexpr qwl::UINT IDD_ADVANCED_CONNECTION = 3751, IDD_ADVANCED_CONNECTION_WIDE = 3752;
inline constexpr qwl::UINT IDD_SETUP_STATUS = 3455, IDD_SETUP_STATUS_WIDE = 3459;
inline constexpr qwl::UINT IDD_SETUP_MODEMS = 3242, IDD_SETUP_MODEMS_WIDE = 3457;
inline constexpr qwl::UINT IDD_SETUP_ADVANCED = 3439, IDD_SETUP_ADVANCED_WIDE = 3714;

// Strings.
inline constexpr qwl::UINT IDS_SETUP = 3142;
inline constexpr qwl::UINT IDS_SELECT_FOLDER = 3481;

// Controls of the UI page.
inline constexpr int IDC_AUTO_SCALING = 3584;
inline constexpr int IDC_SCALING_LABEL = 3890;
inline constexpr int IDC_SCALING_RATIO = 3628;
inline constexpr int IDC_SNR_FRACTION = 3667;
// Receiver page.
inline constexpr int IDC_GEODETIC = 3149;
inline constexpr int IDC_CARTESIAN = 3150;
inline constexpr int IDC_ADVANCED_CONNECTION = 3599;
// Advanced connection dialog.
inline constexpr int IDC_PARSER_TIMEOUT_SET = 3955;
inline constexpr int IDC_PARSER_TIMEOUT = 3628;
inline constexpr int IDC_RESET_ON_EXCEPTION = 3584;
inline constexpr int IDC_TCP_NO_DELAY = 3717;
inline constexpr int IDC_MAX_BAUD_RATE = 3953;
inline constexpr int IDC_RTS_CTS = 3954;
// Status page.
inline constexpr int IDC_SOLUTION_TYPES = 3048;
inline constexpr int IDC_CHANGE_COLOR = 3456;
// Modems page.
inline constexpr int IDC_AUTO_DETECTION = 3120;
inline constexpr int IDC_MANUAL_SELECTION = 3121;
// Advanced page.
inline constexpr int IDC_LOG_OFF = 3560;
inline constexpr int IDC_LOG_BRIEF = 3561;
inline constexpr int IDC_LOG_FULL = 3562;
inline constexpr int IDC_LOG_FOLDER = 3630;
inline constexpr int IDC_BROWSE_LOG_FOLDER = 3599;
inline constexpr int IDC_DTP_TIMEOUT = 3628;
inline constexpr int IDC_DTP_BLOCK_SIZE = 3716;

// How a control follows the window's size: stretch (0, 0, 1, 0), right (1, 0, 0, 0), label
// (0, 0, 0.1, 0), field (0.1, 0, 0.9, 0), down (0, 1, 1, 0), or not at all.
enum class Fit { None, Stretch, Right, Label, Field, Down };

struct Fractions {
  double moveX, moveY, growX, growY;
};
struct DluRect {
  int x, y, cx, cy;
};

enum class Kind { Group, Check, Check3, Radio, FirstRadio, Static, Edit, Button, ColorList };

struct SetupControl {
  int id;
  Kind kind;
  const wchar_t* text;
  DluRect portrait;
  Fit fit;
  qwl::DWORD style = 0;         // added to the kind's style in both templates
  qwl::DWORD portraitOnly = 0;  // added in the portrait template only
  bool hidden = false;          // not visible in the templates
  // The landscape place and rule where they are not the portrait ones widened.
  std::optional<DluRect> wide = std::nullopt;
  std::optional<Fractions> wideFit = std::nullopt;
};

// The controls of a window by its portrait template id (empty for an unknown id).
std::span<const SetupControl> SetupControls(qwl::UINT portraitTemplate);
// The layout rule of a control in the portrait or the landscape template.
Fractions FitOf(const SetupControl& control, bool wide);

// Adds the templates and strings to the library's module (once).
void EnsureSetupResources();

// Registers the layout of the window's controls (a quilmet window with AddControl).
template <class W>
void AddSetupLayout(W& window, qwl::UINT portraitTemplate, bool wide) {
  for (const SetupControl& c : SetupControls(portraitTemplate)) {
    if (c.fit == Fit::None && !(wide && c.wideFit)) continue;
    const Fractions f = FitOf(c, wide);
    window.AddControl(c.id, f.moveX, f.moveY, f.growX, f.growY);
  }
}

}  // namespace tessanlib
