#include "tessanlib/modems/frequency/FrequencyForms.h"

#include <qwl/dialogtemplate.h>
#include <qwl/listctrl.h>


namespace tessanlib::frequency {

namespace {

qwl::ControlTemplate FrequencyFormsBuild(const FormControl& c, const FormRect& r) {
  using namespace qwl::tmpl;
  const int id = static_cast<int>(c.id);
  switch (c.kind) {
    case ControlKind::Group:
      return GroupBox(c.text, id, r.x, r.y, r.cx, r.cy);
    case ControlKind::List:
      return Control(L"", id, L"SysListView32",
                     kChild | qwl::WS_BORDER | qwl::WS_TABSTOP | qwl::LVS_REPORT | qwl::LVS_SINGLESEL |
                         qwl::LVS_SHOWSELALWAYS,
                     r.x, r.y, r.cx, r.cy);
    case ControlKind::Button:
      return PushButton(c.text, id, r.x, r.y, r.cx, r.cy);
    case ControlKind::Edit:
      return EditText(id, r.x, r.y, r.cx, r.cy);
    case ControlKind::ReadOnlyEdit:
      return EditText(id, r.x, r.y, r.cx, r.cy, qwl::ES_AUTOHSCROLL | qwl::ES_READONLY);
    case ControlKind::Combo:
      return ComboBox(id, r.x, r.y, r.cx, r.cy, qwl::CBS_DROPDOWNLIST | qwl::WS_VSCROLL | qwl::WS_TABSTOP);
    case ControlKind::Check:
      return AutoCheckBox(c.text, id, r.x, r.y, r.cx, r.cy, qwl::BS_MULTILINE | qwl::WS_TABSTOP);
    case ControlKind::Label:
      return LText(c.text, id ? id : -1, r.x, r.y, r.cx, r.cy);
    case ControlKind::CentredText:
      return CText(c.text, id, r.x, r.y, r.cx, r.cy);
    case ControlKind::ImageButton:
      return PushButton(c.text, id, r.x, r.y, r.cx, r.cy, qwl::BS_OWNERDRAW | qwl::WS_TABSTOP);
    case ControlKind::ReadOnlyNotes:
      return EditText(id, r.x, r.y, r.cx, r.cy,
                      qwl::ES_MULTILINE | qwl::ES_READONLY | qwl::ES_AUTOVSCROLL | qwl::WS_VSCROLL | qwl::WS_BORDER);
    case ControlKind::SortedCombo:
      return ComboBox(id, r.x, r.y, r.cx, r.cy,
                      qwl::CBS_DROPDOWNLIST | qwl::CBS_SORT | qwl::WS_VSCROLL | qwl::WS_TABSTOP);
  }
  return {};
}

qwl::DialogTemplate FrequencyFormsTemplate(const DialogForm& form, bool wide) {
  qwl::DialogTemplate t = qwl::tmpl::Dialog(wide ? form.wideId : form.portraitId, wide ? form.wideCx : form.portraitCx,
                                            wide ? form.wideCy : form.portraitCy, form.caption);
  for (const FormControl& c : form.controls) t.controls.push_back(FrequencyFormsBuild(c, wide ? c.wide : c.portrait));
  return t;
}

}  // namespace

void AddForm(qwl::ResourceModule& module, const DialogForm& form) {
  module.AddTemplate(FrequencyFormsTemplate(form, false));
  module.AddTemplate(FrequencyFormsTemplate(form, true));
}

}  // namespace tessanlib::frequency
