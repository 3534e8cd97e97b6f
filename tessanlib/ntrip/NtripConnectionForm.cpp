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
  const int label = cx * 3 / 8;
  const int field = label + 2;
  const int listWidth = cx - field - 2;
  const int fieldWidth = listWidth - 20;
  const int dots = cx - 19;
  int y = 2;
  c.push_back(AutoCheckBox(L"Enable", ids.enable, 2, y, cx - 4, 10));
  y += step;
  c.push_back(LText(L"Caster:", ids.casterLabel, 2, y + 2, label, 8));
  c.push_back(EditText(ids.caster, field, y, fieldWidth, 12, kReadOnly));
  c.push_back(PushButton(L"...", ids.casterEdit, dots, y, 17, 12));
  y += step;
  // Two lines where the label column is narrow.
  c.push_back(LText(L"Mountpoint Name:", ids.mountpointLabel, 2, y - 2, label, 17));
  c.push_back(EditText(ids.mountpoint, field, y, ids.mountpointPick ? fieldWidth : listWidth, 12, kEdit));
  if (ids.mountpointPick) c.push_back(PushButton(L"...", ids.mountpointPick, dots, y, 17, 12));
  y += step;
  const int third = (cx - 8) / 3;
  c.push_back(PushButton(L"User", ids.user, 2, y, third, 13));
  c.push_back(PushButton(L"Proxy", ids.proxy, 4 + third, y, third, 13));
  c.push_back(PushButton(L"Advanced", ids.advanced, 6 + 2 * third, y, third, 13));
  y += 2;
  for (const NTRIP_FORM_ROW& row : rows) {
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
