// The driver update wizard's and the driver variable dialogs' resources in the kernel library's
// module: the page and dialog templates, the variables page's menu and the lists' images. Their
// texts live in the driver engine's table (TPLStrings.h).
//
// Thread safety: the ids are constants; EnsureComUpdateDriverResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <initializer_list>

namespace qwl {
class ImageList;
}

namespace tessanlib::driver {

// Templates.
inline constexpr qwl::UINT IDD_COM_CREATE_VARIABLE = 3385;
inline constexpr qwl::UINT IDD_COM_EDIT_VARIABLE_OVERVIEW = 3742;
inline constexpr qwl::UINT IDD_COM_EDIT_VARIABLE = 3380;
inline constexpr qwl::UINT IDD_COM_UPDATE_DRIVER_PP1 = 3382;
inline constexpr qwl::UINT IDD_COM_UPDATE_DRIVER_PP2 = 3383;
inline constexpr qwl::UINT IDD_COM_UPDATE_DRIVER_PP3 = 3384;
inline constexpr qwl::UINT IDD_COM_UPDATE_DRIVER_PP4 = 3386;

// Controls of the variable dialogs.
inline constexpr int IDC_VAR_SYMBOL = 3304;
inline constexpr int IDC_VAR_DESCRIPTION = 3078;
inline constexpr int IDC_VAR_CHOICE = 3306;
inline constexpr int IDC_VAR_VALUE = 3077;
inline constexpr int IDC_VAR_RESTORE = 3001;
inline constexpr int IDC_VAR_ID = 3079;
inline constexpr int IDC_VAR_NAME = 3081;

// Controls of the wizard's pages.
inline constexpr int IDC_DRV_PATH_LABEL = 3357;
inline constexpr int IDC_DRV_PATH = 3077;
inline constexpr int IDC_DRV_FILE_VERSION = 3448;
inline constexpr int IDC_DRV_BROWSE = 3001;
inline constexpr int IDC_DRV_USE_DEFAULT = 3356;
inline constexpr int IDC_DRV_TEMPLATES = 3084;
inline constexpr int IDC_DRV_HIDE_INCOMPATIBLE = 3354;
inline constexpr int IDC_DRV_VARIABLES_LABEL = 3358;
inline constexpr int IDC_DRV_VARIABLES = 3302;
inline constexpr int IDC_DRV_USE_DEFAULT_VALUES = 3356;
inline constexpr int IDC_DRV_STEPS = 3307;

// The variables page's menu.
inline constexpr qwl::UINT IDR_DRV_VARIABLES_MENU = 3381;
inline constexpr qwl::UINT ID_DRV_EDIT_VARIABLE = 32876;
inline constexpr qwl::UINT ID_DRV_RESTORE_DEFAULTS = 32827;

// Images: a template, a variable, and the step states (in progress, completed, failed).
inline constexpr qwl::UINT IDI_DRV_TEMPLATE = 39101;
inline constexpr qwl::UINT IDI_DRV_VARIABLE = 39102;
inline constexpr qwl::UINT IDI_DRV_STEP_RUNNING = 39103;
inline constexpr qwl::UINT IDI_DRV_STEP_DONE = 39104;
inline constexpr qwl::UINT IDI_DRV_STEP_FAILED = 39105;

// The program's short name, the wizard's caption.
inline constexpr qwl::UINT IDS_DRV_WIZARD_CAPTION = 57344;

// Adds the templates, the menu and the images to the library's module (once).
void EnsureComUpdateDriverResources();
// The template id, after the resources are in.
qwl::UINT DriverTemplate(qwl::UINT id);
// Fills list with the icons at the system's small-icon size, in order.
void LoadDriverImages(qwl::ImageList& list, std::initializer_list<qwl::UINT> icons);

}  // namespace tessanlib::driver
