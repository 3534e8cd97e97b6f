/*
 * Replaces visible texts with what the run-time translator gives for them, reading each text and
 * writing it back in place. XlateWnd handles the window itself and passes its descendants to
 * XlateOne, which picks out by type the controls whose content is left alone. Menus and tool bars
 * are walked item by item.
 */
#include "qwl/translate.h"

#include <pellard/translator.h>

#include <QAction>
#include <QToolBar>

#include "qwl/controls.h"
#include "qwl/listctrl.h"
#include "qwl/menu.h"
#include "qwl/treectrl.h"

namespace pellard {

namespace {
void XlateOne(qwl::Window* w, const CTranslator& t) {
  if (dynamic_cast<qwl::Edit*>(w) || dynamic_cast<qwl::ComboBox*>(w) || dynamic_cast<qwl::ListBox*>(w))
    return;
  // A tab control's labels are its items, not its window text.
  if (auto* tab = dynamic_cast<qwl::TabCtrl*>(w)) {
    for (int i = 0; i < tab->GetItemCount(); ++i) tab->SetItemText(i, t.Xlate(tab->GetItemText(i)));
    return;
  }
  if (dynamic_cast<qwl::ListCtrl*>(w) || dynamic_cast<qwl::TreeCtrl*>(w)) return;
  const ustring text = w->GetWindowText();
  if (!text.empty()) w->SetWindowText(t.Xlate(text));
}
}  // namespace

void XlateWnd(qwl::Window* window) {
  if (!window || !window->m_hWnd) return;
  const CTranslator& t = CTranslatorInstance::Ref();
  const ustring text = window->GetWindowText();
  if (!text.empty()) window->SetWindowText(t.Xlate(text));
  window->EnumChildWindows([&t](qwl::Window* c) {
    XlateOne(c, t);
    // True keeps the enumeration going to the next child.
    return true;
  });
}

void XlateMenu(qwl::MenuModel* menu) {
  if (!menu) return;
  const CTranslator& t = CTranslatorInstance::Ref();
  menu->ForEach([&t](qwl::MenuModel::Item& i) {
    if (!i.text.empty()) i.text = t.Xlate(i.text);
  });
}

void XlateToolbar(QToolBar* toolbar) {
  if (!toolbar) return;
  const CTranslator& t = CTranslatorInstance::Ref();
  for (QAction* a : toolbar->actions()) {
    // Actions without text, such as separators, are passed over.
    if (!a->text().isEmpty()) a->setText(qwl::ToQ(t.Xlate(a->text().toStdWString())));
    if (!a->toolTip().isEmpty()) a->setToolTip(qwl::ToQ(t.Xlate(a->toolTip().toStdWString())));
  }
}

}  // namespace pellard
