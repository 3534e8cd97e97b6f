/*
 * Lets the user pick the colour of each solution type from an owner-drawn list. Each list item
 * carries its type number as item data, which both the drawing code and OnChangeColor read back.
 * Colours pass through the m_Colors map: GetColor fills it from the global settings on first use,
 * SetColor overwrites an entry, and Store writes the entries back. A chosen colour therefore shows
 * in the list at once but reaches the settings only on OK.
 */
#include "tessanlib/SetupStatusPP.h"

#include <qwl/app.h>
#include <qwl/draw.h>
#include <qwl/filedlg.h>
#include <qwl/screen.h>

#include <QPainter>

#include "tessanlib/SetupResources.h"
#include "tessanlib/SolutionTypeNames.h"

namespace {
using namespace tessanlib;

// The types the list offers, in this order; those without a name are left out.
constexpr unsigned kListedTypes[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

// The handheld's task bar, input-panel button and Start icon: shown while the colour dialog
// runs, hidden again afterwards.
constexpr qwl::DWORD kShowShellParts = 0x15;
constexpr qwl::DWORD kHideShellParts = 0x2A;

// Nothing refers to this object by name; constructing it at program start, with the page's type as
// key, is its whole use here.
const quilmet::CContextHelpRegistar kSetupStatusPPHelp(typeid(CSetupStatusPP));
}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSetupStatusPP, CSetupPage)
m.Control(qwl::BN_CLICKED, IDC_CHANGE_COLOR, &CSetupStatusPP::OnChangeColor);
QWL_END_MESSAGE_MAP()

CSetupStatusPP::CSetupStatusPP() : CSetupPage(IDD_SETUP_STATUS, IDD_SETUP_STATUS_WIDE) {}

void CSetupStatusPP::DoDataExchange(qwl::DataExchange* pDX) {
  CSetupPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_SOLUTION_TYPES, m_cbTypes);
}

qwl::BOOL CSetupStatusPP::OnInitDialog() {
  CSetupPage::OnInitDialog();
  for (unsigned t : kListedTypes) {
    const auto type = static_cast<ESolutionType>(t);
    const pellard::ustring text = GetSolutionTypeText(type);
    // Type 0 has an empty name, so it gets no item.
    if (text.empty()) continue;
    const int index = m_cbTypes.AddString(text);
    // List positions and type numbers differ: types 1 to 5 take positions 0 to 4, but type 9 takes
    // position 5. The number is therefore kept with the item.
    m_cbTypes.SetItemData(index, t);
  }
  m_cbTypes.SetCurSel(0);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

// Looks in the working map first, so an unsaved choice hides the stored colour. A miss reads the
// settings and remembers the result, which means that merely drawing an item adds an entry.
CSetupStatusPP::COLORREF CSetupStatusPP::GetColor(ESolutionType type) {
  if (auto it = m_Colors.find(type); it != m_Colors.end()) return it->second;
  const COLORREF color = CTessanGlobalSettings::Ref().GetSolutionTypeColor(type);
  m_Colors[type] = color;
  return color;
}

void CSetupStatusPP::SetColor(ESolutionType type, COLORREF color) {
  m_Colors[type] = color;
}

void CSetupStatusPP::OnChangeColor() {
  const int index = m_cbTypes.GetCurSel();
  // No item is selected, so there is no type to change.
  if (index < 0) return;
  const auto type = static_cast<ESolutionType>(m_cbTypes.GetItemData(index));
  qwl::CColorDialog dlg(GetColor(type), 0, this);
  // Falls back to the page's own window when it has no parent sheet.
  qwl::HWND sheet = GetParentSheet() ? GetParentSheet()->m_hWnd : m_hWnd;
  qwl::SHFullScreen(sheet, kShowShellParts);
  if (dlg.DoModal() == qwl::IDOK) {
    SetColor(type, dlg.GetColor());
    // Repaints the list, since DrawItem asks GetColor again for each item it draws.
    m_cbTypes.Invalidate(qwl::TRUE);
  }
  // Runs after OK and Cancel alike, to undo the call before the dialog.
  qwl::SHFullScreen(sheet, kHideShellParts);
}

bool CSetupStatusPP::Store() {
  if (!UpdateData(qwl::TRUE)) return false;
  // Entries that were only looked up are written too, with the value they were read with.
  for (const auto& [type, color] : m_Colors) CTessanGlobalSettings::Ref().SetSolutionTypeColor(type, color);
  return true;
}

void CSetupStatusPP::CSTComboBox::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  // An item id of -1 means that the combo box has no item to draw.
  if (!dis || dis->CtlType != qwl::ODT_COMBOBOX || dis->itemID == static_cast<qwl::UINT>(-1) || !dis->hDC) return;
  QPainter& dc = *dis->hDC;
  const qwl::CRect r(dis->rcItem);
  if (dis->itemState & qwl::ODS_SELECTED) {
    // A one-pixel frame in the highlight colour, filled with the painter's brush.
    dc.save();
    dc.setPen(QPen(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_HIGHLIGHT)), 0));
    // Qt draws an outline one pixel beyond the rectangle's width and height, so a 20-pixel-wide
    // item needs a 19-pixel rectangle to stay within its bounds.
    dc.drawRect(r.toQRect().adjusted(0, 0, -1, -1));
    dc.restore();
  } else {
    dc.fillRect(r.toQRect(), qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_WINDOW)));
  }
  const auto type = static_cast<ESolutionType>(dis->itemData);
  // Set after the frame is drawn and its pen restored, so the text takes the type's colour whether
  // or not the item is selected.
  dc.setPen(qwl::ToQColor(m_pPage->GetColor(type)));
  dc.setBackground(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_WINDOW)));
  qwl::CRect text(r.left + 2, r.top, r.right - 2, r.bottom);
  qwl::DrawTextWin(dc, GetLBText(static_cast<int>(dis->itemID)), text, qwl::DT_SINGLELINE | qwl::DT_VCENTER);
}
