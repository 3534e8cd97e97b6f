/*
 * Lays out the shared form from the top down with a running y: switch, caster, mountpoint, three
 * buttons, then the caller's rows. The caller supplies ids, size and row spacing. Only cx > cy
 * selects landscape, so a square form is laid out as portrait, and nothing here checks that the
 * rows fit into cy.
 */
#include "tessanlib/ntrip/NtripConnectionForm.h"

namespace tessanlib::ntrip {

using namespace qwl::tmpl;

qwl::DialogTemplate NtripConnectionForm(qwl::UINT id, const wchar_t* caption, int cx, int cy, int step,
                                        const NTRIP_FORM_IDS& ids, std::initializer_list<NTRIP_FORM_ROW> rows) {
  constexpr qwl::DWORD kPageStyle = qwl::WS_CHILD | qwl::WS_CAPTION | qwl::DS_SETFONT;
  constexpr qwl::DWORD kEdit = qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP;
  constexpr qwl::DWORD kReadOnly = qwl::ES_AUTOHSCROLL | qwl::ES_READONLY;
  qwl::DialogTemplate t = Dialog(id, cx, cy, caption, kPageStyle);
  auto& c = t.controls;
  // For cx = 160: label = 60, field = 62, listWidth = 96 and fieldWidth = 76, so a field with a
  // button ends at 138 and its button spans 141 to 158.
  const int label = cx * 3 / 8;
  const int field = label + 2;
  const int listWidth = cx - field - 2;
  const int fieldWidth = listWidth - 20;
  const int dots = cx - 19;
  int y = 2;
  c.push_back(AutoCheckBox(L"Enable", ids.enable, 2, y, cx - 4, 10));
  y += 12;
  // Each label above its field, so both take the page's width as it grows: in portrait the
  // caster and the mountpoint one under the other, in landscape side by side.
  const bool landscape = cx > cy;
  const int half = cx / 2;
  // In landscape with cx = 200 the caster ends at 99 and the mountpoint starts at 101.
  const int casterRight = landscape ? half - 1 : cx - 2;
  const int mountLeft = landscape ? half + 1 : 2;
  c.push_back(LText(L"Caster:", ids.casterLabel, 2, y, casterRight - 2, 8));
  c.push_back(EditText(ids.caster, 2, y + 9, casterRight - 21, 12, kReadOnly));
  c.push_back(PushButton(L"...", ids.casterEdit, casterRight - 17, y + 9, 17, 12));
  if (!landscape) y += 23;
  c.push_back(LText(L"Mountpoint Name:", ids.mountpointLabel, mountLeft, y, cx - 2 - mountLeft, 8));
  // A pick button costs the field 19 units, 17 for the button and 2 for the gap.
  const int mountWidth = cx - 2 - mountLeft - (ids.mountpointPick ? 19 : 0);
  c.push_back(EditText(ids.mountpoint, mountLeft, y + 9, mountWidth, 12, kEdit));
  if (ids.mountpointPick) c.push_back(PushButton(L"...", ids.mountpointPick, dots, y + 9, 17, 12));
  y += 24;
  const int third = (cx - 8) / 3;
  c.push_back(PushButton(L"User", ids.user, 2, y, third, 13));
  c.push_back(PushButton(L"Proxy", ids.proxy, 4 + third, y, third, 13));
  c.push_back(PushButton(L"Advanced", ids.advanced, 6 + 2 * third, y, third, 13));
  for (const NTRIP_FORM_ROW& row : rows) {
    // Stepping first puts the first row step units below the top of the buttons. They are 13 high,
    // so a smaller step would make the row overlap them.
    y += step;
    c.push_back(LText(row.label, row.labelId, 2, y + 2, label, 8));
    switch (row.kind) {
      case NTRIP_FORM_ROW::Kind::List:
        c.push_back(ComboBox(row.id, field, y, listWidth, 80));
        break;
      case NTRIP_FORM_ROW::Kind::ReadOnly:
        c.push_back(EditText(row.id, field, y, listWidth, 12, kReadOnly));
        break;
      case NTRIP_FORM_ROW::Kind::ReadOnlyWithButton:
        c.push_back(EditText(row.id, field, y, fieldWidth, 12, kReadOnly));
        c.push_back(PushButton(L"...", row.buttonId, dots, y, 17, 12));
        break;
    }
  }
  return t;
}

}  // namespace tessanlib::ntrip
