// The standard controls: statics, buttons, edits, combo and list boxes, progress bars, track
// bars, up-down controls, date pickers and tab controls, on Qt widgets.
//
// Each family lives in its own file and registers its window class itself (windowclass.h); this
// header gathers the families the dialogs and the property sheets use. A control added later
// comes with its own header and needs no line here. List and tree views: listctrl.h, treectrl.h.
#pragma once

#include <qwl/button.h>
#include <qwl/combobox.h>
#include <qwl/control.h>
#include <qwl/datetime.h>
#include <qwl/edit.h>
#include <qwl/listbox.h>
#include <qwl/progress.h>
#include <qwl/slider.h>
#include <qwl/spinbutton.h>
#include <qwl/static.h>
#include <qwl/tabctrl.h>
#include <qwl/windowclass.h>
