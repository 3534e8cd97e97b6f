// The class names of the platform's window library, for code written against them.
//
// Thread safety: aliases only.
#pragma once

#include <qwl/controls.h>
#include <qwl/ddx.h>
#include <qwl/dialog.h>
#include <qwl/draw.h>
#include <qwl/formview.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>
#include <qwl/sheet.h>
#include <qwl/treectrl.h>
#include <qwl/window.h>

namespace qwl {
using CWnd = Window;
using CDialog = Dialog;
using CPropertySheet = PropertySheet;
using CPropertyPage = PropertyPage;
using CFormView = FormView;
using CDataExchange = DataExchange;
using CStatic = Static;
using CButton = Button;
using CEdit = Edit;
using CComboBox = ComboBox;
using CListBox = ListBox;
using CListCtrl = ListCtrl;
using CTreeCtrl = TreeCtrl;
using CProgressCtrl = ProgressCtrl;
using CSliderCtrl = SliderCtrl;
using CSpinButtonCtrl = SpinButtonCtrl;
using CDateTimeCtrl = DateTimeCtrl;
using CTabCtrl = TabCtrl;
using CMenu = MenuModel;
using CImageList = ImageList;
using CString = pellard::ustring;
using CUserException = UserException;
}  // namespace qwl
