/*
 * Keeps menus as trees of plain items and shows them through Qt. Edits and lookups act on the
 * MenuModel tree alone; Populate copies one level of it into a Qt menu just before that level is
 * shown, so a later change to the model appears at the next opening. On opening, the owner first
 * gets WM_INITMENUPOPUP, so its handlers can change items and states before the copy is made.
 * Owner-drawn items are measured during the copy and painted later by one shared style, which
 * calls their menu's drawer. The Qt menus hold plain pointers to the models, so a model must
 * outlive the menus built from it.
 */
#include "qwl/menu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <map>

#include "qwl/modal.h"
#include "qwl/resources.h"
#include "qwl/window.h"

namespace qwl {

namespace {
PopupMenuHook& MenuHook() {
  static PopupMenuHook h;
  return h;
}

// With MF_POPUP, idOrSub is a MenuModel pointer, otherwise a command id. The model must already be
// owned by a shared_ptr, since the item takes its share through shared_from_this; a null pointer
// gives a new empty submenu. A separator returns early, so its id and text arguments are dropped.
MenuModel::Item MakeItem(UINT flags, std::uintptr_t idOrSub, std::wstring_view text) {
  MenuModel::Item item;
  if (flags & MF_SEPARATOR) {
    item.type = MFT_SEPARATOR;
    return item;
  }
  item.text = pellard::ustring(text);
  if (flags & MF_GRAYED) item.state |= MFS_GRAYED;
  // Disabled and grayed are one state in the model, so MF_DISABLED reads back as MF_GRAYED.
  if (flags & MF_DISABLED) item.state |= MFS_GRAYED;
  if (flags & MF_CHECKED) item.state |= MFS_CHECKED;
  if (flags & MF_OWNERDRAW) item.type |= MFT_OWNERDRAW;
  if (flags & MF_POPUP) {
    auto* sub = reinterpret_cast<MenuModel*>(idOrSub);
    item.sub = sub ? sub->shared_from_this() : MenuModel::Create();
    item.id = static_cast<UINT>(item.sub->Handle());
    item.data = item.sub->Handle();
  } else {
    item.id = static_cast<UINT>(idOrSub);
  }
  return item;
}
}  // namespace

std::shared_ptr<MenuModel> MenuModel::Clone() const {
  auto copy = Create();
  for (const Item& i : m_items) {
    Item c = i;
    if (i.sub) {
      // Submenus are cloned too, so editing the copy leaves the source tree alone. The clone has
      // its own handle, and id and data must follow it because MakeItem derives both from the
      // submenu's handle.
      c.sub = i.sub->Clone();
      c.id = static_cast<UINT>(c.sub->Handle());
      c.data = c.sub->Handle();
    }
    copy->m_items.push_back(std::move(c));
  }
  return copy;
}

// Gives 0xFFFFFFFF both for a position out of range and for an item that opens a submenu.
UINT MenuModel::GetMenuItemID(int pos) const {
  if (pos < 0 || pos >= GetMenuItemCount()) return 0xFFFFFFFFu;
  const Item& i = m_items[static_cast<std::size_t>(pos)];
  return i.sub ? 0xFFFFFFFFu : i.id;
}

MenuModel* MenuModel::GetSubMenu(int pos) const {
  if (pos < 0 || pos >= GetMenuItemCount()) return nullptr;
  return m_items[static_cast<std::size_t>(pos)].sub.get();
}

const MenuModel::Item* MenuModel::GetItem(UINT idOrPos, UINT flags) const {
  return const_cast<MenuModel*>(this)->GetItem(idOrPos, flags);
}

// A position counts in this menu only, while an id is looked for in the whole tree. The result
// points into m_items, so inserting or removing items can leave it dangling.
MenuModel::Item* MenuModel::GetItem(UINT idOrPos, UINT flags) {
  if (flags & MF_BYPOSITION) {
    return idOrPos < m_items.size() ? &m_items[idOrPos] : nullptr;
  }
  // This level is searched in full before any submenu: if id 5 is both in the first submenu and at
  // the end of this menu, the one in this menu is found. Popups and separators never match by id.
  for (Item& i : m_items) {
    if (!i.sub && !i.IsSeparator() && i.id == idOrPos) return &i;
  }
  for (Item& i : m_items) {
    if (i.sub) {
      if (Item* found = i.sub->GetItem(idOrPos, flags)) return found;
    }
  }
  return nullptr;
}

bool MenuModel::AppendMenu(UINT flags, std::uintptr_t idOrSub, std::wstring_view text) {
  m_items.push_back(MakeItem(flags, idOrSub, text));
  return true;
}

// With MF_BYPOSITION, pos is an index and is clamped: 9 in a menu of three items appends. Without
// it, pos is the id of the item to insert before; only this level is searched, and an unknown id
// also appends.
bool MenuModel::InsertMenu(UINT pos, UINT flags, std::uintptr_t idOrSub, std::wstring_view text) {
  std::size_t at = m_items.size();
  if (flags & MF_BYPOSITION) {
    at = std::min<std::size_t>(pos, m_items.size());
  } else {
    for (std::size_t k = 0; k < m_items.size(); ++k) {
      if (!m_items[k].sub && m_items[k].id == pos) {
        at = k;
        break;
      }
    }
  }
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(flags, idOrSub, text));
  return true;
}

bool MenuModel::InsertItem(int pos, Item item) {
  // A negative position appends, as does one past the end.
  const std::size_t at =
      std::min<std::size_t>(pos < 0 ? m_items.size() : static_cast<std::size_t>(pos), m_items.size());
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return true;
}

// By id, removes the first match only, this level before the submenus. An item that opens a
// submenu can only be removed by position; erasing it drops the item's share of the submenu.
bool MenuModel::RemoveMenu(UINT idOrPos, UINT flags) {
  if (flags & MF_BYPOSITION) {
    if (idOrPos >= m_items.size()) return false;
    m_items.erase(m_items.begin() + idOrPos);
    return true;
  }
  for (auto it = m_items.begin(); it != m_items.end(); ++it) {
    if (!it->sub && !it->IsSeparator() && it->id == idOrPos) {
      m_items.erase(it);
      return true;
    }
  }
  for (Item& i : m_items) {
    if (i.sub && i.sub->RemoveMenu(idOrPos, flags)) return true;
  }
  return false;
}

// The item is rebuilt rather than patched: a check mark or gray state that flags doesn't repeat is
// gone afterwards.
bool MenuModel::ModifyMenu(UINT idOrPos, UINT flags, std::uintptr_t newId, std::wstring_view text) {
  Item* i = GetItem(idOrPos, flags & MF_BYPOSITION);
  if (!i) return false;
  *i = MakeItem(flags & ~MF_BYPOSITION, newId, text);
  return true;
}

// Returns the previous state as MF_GRAYED or MF_ENABLED, or 0xFFFFFFFF when there is no such item.
// Flags with neither MF_GRAYED nor MF_DISABLED enable it.
UINT MenuModel::EnableMenuItem(UINT idOrPos, UINT flags) {
  Item* i = GetItem(idOrPos, flags & MF_BYPOSITION);
  if (!i) return 0xFFFFFFFFu;
  const UINT old = (i->state & MFS_GRAYED) ? MF_GRAYED : MF_ENABLED;
  if (flags & (MF_GRAYED | MF_DISABLED)) {
    i->state |= MFS_GRAYED;
  } else {
    i->state &= ~MFS_GRAYED;
  }
  return old;
}

UINT MenuModel::CheckMenuItem(UINT idOrPos, UINT flags) {
  Item* i = GetItem(idOrPos, flags & MF_BYPOSITION);
  if (!i) return 0xFFFFFFFFu;
  const UINT old = (i->state & MFS_CHECKED) ? MF_CHECKED : MF_UNCHECKED;
  if (flags & MF_CHECKED) {
    i->state |= MFS_CHECKED;
  } else {
    i->state &= ~MFS_CHECKED;
  }
  return old;
}

// Marks the whole range as radio items, checks one and unchecks the rest: with ids 100 to 102 and
// check 101, items 100 and 102 lose their marks. If check isn't in the range, the range ends up
// with nothing checked and the result is false. Submenus are not entered.
bool MenuModel::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags) {
  bool found = false;
  if (flags & MF_BYPOSITION) {
    for (UINT p = first; p <= last && p < m_items.size(); ++p) {
      Item& i = m_items[p];
      i.type |= MFT_RADIOCHECK;
      i.state = (p == check) ? (i.state | MFS_CHECKED) : (i.state & ~MFS_CHECKED);
      found |= p == check;
    }
    return found;
  }
  for (Item& i : m_items) {
    if (i.sub || i.id < first || i.id > last) continue;
    i.type |= MFT_RADIOCHECK;
    i.state = (i.id == check) ? (i.state | MFS_CHECKED) : (i.state & ~MFS_CHECKED);
    found |= i.id == check;
  }
  return found;
}

UINT MenuModel::GetMenuState(UINT idOrPos, UINT flags) const {
  const Item* i = GetItem(idOrPos, flags & MF_BYPOSITION);
  if (!i) return 0xFFFFFFFFu;
  UINT s = 0;
  if (i->state & MFS_GRAYED) s |= MF_GRAYED;
  if (i->state & MFS_CHECKED) s |= MF_CHECKED;
  if (i->IsSeparator()) s |= MF_SEPARATOR;
  if (i->sub) s |= MF_POPUP;
  if (i->type & MFT_OWNERDRAW) s |= MF_OWNERDRAW;
  return s;
}

pellard::ustring MenuModel::GetMenuString(UINT idOrPos, UINT flags) const {
  const Item* i = GetItem(idOrPos, flags & MF_BYPOSITION);
  return i ? i->text : pellard::ustring();
}

bool MenuModel::SetMenuItemText(UINT idOrPos, UINT flags, std::wstring_view text) {
  Item* i = GetItem(idOrPos, flags & MF_BYPOSITION);
  if (!i) return false;
  i->text = pellard::ustring(text);
  return true;
}

// Visits an item before its submenu's items. The callback may change an item, but must not insert
// or remove any in a menu being walked.
void MenuModel::ForEach(const std::function<void(Item&)>& fn) {
  for (Item& i : m_items) {
    fn(i);
    if (i.sub) i.sub->ForEach(fn);
  }
}

// Returns the menu that directly holds the item, not the item's own submenu. Unlike GetItem, it
// also matches items that open a submenu, by the id taken from their handle.
MenuModel* MenuModel::FindPopupMenuFromID(UINT id) {
  for (const Item& i : m_items) {
    if (!i.IsSeparator() && i.id == id) return this;
  }
  for (const Item& i : m_items) {
    if (i.sub) {
      if (MenuModel* m = i.sub->FindPopupMenuFromID(id)) return m;
    }
  }
  return nullptr;
}

std::shared_ptr<MenuModel> BuildMenu(const std::vector<MenuSpec>& items) {
  auto menu = MenuModel::Create();
  for (const MenuSpec& s : items) {
    if (!s.sub.empty() || (s.flags & MF_POPUP)) {
      // This local share ends with the block; the submenu lives on because AppendMenu makes the
      // new item a co-owner.
      auto sub = BuildMenu(s.sub);
      menu->AppendMenu((s.flags | MF_POPUP), reinterpret_cast<std::uintptr_t>(sub.get()), s.text);
    } else {
      menu->AppendMenu(s.flags, s.id, s.text);
    }
  }
  return menu;
}

std::shared_ptr<MenuModel> LoadMenu(const ResourceModule* module, UINT id) {
  // The given module's own menu wins; the general lookup is asked only when that has none. The
  // result is null when neither knows the id.
  const MenuTemplate* t = module ? module->FindMenu(id) : nullptr;
  if (!t) t = FindMenuTemplate(id, module);
  return t ? t->Instantiate() : nullptr;
}

// --- CCmdUI -----------------------------------------------------------------------------------------
void CCmdUI::Enable(BOOL on) {
  // The item is addressed by position, since a lookup by id could reach another item with the same
  // id.
  if (m_pMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  if (m_pOther) m_pOther->EnableWindow(on);
  m_bEnableChanged = true;
}

// A menu item knows only on and off, so a check of 2 shows as checked there, while the control
// receives the 2 itself.
void CCmdUI::SetCheck(int check) {
  if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CCmdUI::SetRadio(BOOL on) {
  if (m_pMenu) {
    // The radio type stays on the item when on is false; only the mark is removed.
    if (MenuModel::Item* i = m_pMenu->GetItem(m_nIndex, MF_BYPOSITION)) i->type |= MFT_RADIOCHECK;
  }
  SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(std::wstring_view text) {
  if (m_pMenu) m_pMenu->SetMenuItemText(m_nIndex, MF_BYPOSITION, text);
  if (m_pOther) m_pOther->SetWindowText(text);
}

void UpdateMenuCommands(Window* owner, MenuModel* popup) {
  if (!owner || !popup) return;
  // The count is read again on each turn because a handler may add or remove items.
  for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
    const MenuModel::Item* item = popup->GetItem(static_cast<UINT>(i), MF_BYPOSITION);
    // Separators, submenus, id 0 and ids above 0xEFFF keep the state they have. A submenu's items
    // are not walked here; they get their turn when it opens.
    if (!item || item->IsSeparator() || item->sub || item->id == 0 || item->id > 0xEFFF) continue;
    // Copied out because the handler called below may change the menu and leave item dangling.
    const UINT id = item->id;
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_nIndexMax = static_cast<UINT>(popup->GetMenuItemCount());
    ui.m_pMenu = popup;
    if (owner->HasCommandHandler(id)) {
      owner->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
      // A handler that replaced the item under the walk makes it start again.
      const MenuModel::Item* now = popup->GetItem(static_cast<UINT>(i), MF_BYPOSITION);
      // The loop's increment turns -1 into 0. Handlers that already ran are then called again, so
      // one opening may call an update handler several times.
      if (!now || now->id != id) i = -1;
    } else {
      // A command that nobody handles is grayed.
      popup->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
    }
  }
}

// Without flags the point is the popup's top left corner. For a 120 by 80 menu at (300, 200),
// right and bottom alignment together give (180, 120).
POINT PopupOrigin(POINT pt, SIZE size, UINT flags) {
  POINT o = pt;
  if (flags & TPM_RIGHTALIGN) o.x -= size.cx;
  if (flags & TPM_BOTTOMALIGN) o.y -= size.cy;
  return o;
}

// Hands back the previous hook so that the caller can restore it. An empty hook brings back the
// real Qt menu.
PopupMenuHook SetPopupMenuHook(PopupMenuHook hook) {
  PopupMenuHook old = std::move(MenuHook());
  MenuHook() = std::move(hook);
  return old;
}

namespace {
// The menu of the innermost TrackPopupMenu call running on this thread, null outside of one.
thread_local MenuModel* t_tracked = nullptr;

// A Qt menu that knows which of its actions stand for owner-drawn items. It names the action in
// the style option of such an item, so that the style below can hand the item to its drawer.
class ItemMenu : public QMenu {
 public:
  using QMenu::QMenu;
  // A snapshot taken when the menu is filled, so painting needs no lookup in the model's items;
  // only the drawer is still asked of the model.
  struct OwnerDrawn {
    MenuModel* model;
    UINT id;
    std::uintptr_t data;
    QSize size;
  };
  void AddOwnerDrawn(const QAction* a, OwnerDrawn d) { m_drawn[a] = d; }
  void ClearOwnerDrawn() { m_drawn.clear(); }
  // The item of an action (the style option's object); null for anything else.
  const OwnerDrawn* Find(const QObject* action) const {
    const auto it = m_drawn.find(action);
    return it == m_drawn.end() ? nullptr : &it->second;
  }

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
    QMenu::initStyleOption(option, action);
    if (m_drawn.count(action)) option->styleObject = const_cast<QAction*>(action);  // names the item
  }

 private:
  std::map<const QObject*, OwnerDrawn> m_drawn;
};

// Sizes and paints owner-drawn menu items through their menu's drawer; every other element is the
// application style's.
class OwnerDrawStyle : public QProxyStyle {
 public:
  explicit OwnerDrawStyle(const QString& base) : QProxyStyle(base) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    if (const ItemMenu::OwnerDrawn* d = type == CT_MenuItem ? Drawn(option, widget) : nullptr) return d->size;
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const ItemMenu::OwnerDrawn* d = element == CE_MenuItem ? Drawn(option, widget) : nullptr;
    MenuOwnerDraw* drawer = d ? d->model->GetOwnerDraw() : nullptr;
    if (!drawer) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const auto* item = static_cast<const QStyleOptionMenuItem*>(option);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = d->id;
    dis.itemData = d->data;
    dis.itemAction = ODA_DRAWENTIRE;
    if (option->state & State_Selected) dis.itemState |= ODS_SELECTED;
    if (!(option->state & State_Enabled)) dis.itemState |= ODS_GRAYED;
    if (item->checked) dis.itemState |= ODS_CHECKED;
    dis.hDC = painter;
    const QRect r = option->rect;
    // RECT's right and bottom lie just outside the area, while QRect::right() is the last column
    // inside: x 0 and width 120 must give 120, not 119. Hence the sums.
    dis.rcItem = RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
    // Pen, brush or clipping changed by the drawer must not carry over to the items painted next.
    painter->save();
    RunGuarded([&] { drawer->DrawItem(&dis); });
    painter->restore();
  }

 private:
  static const ItemMenu::OwnerDrawn* Drawn(const QStyleOption* option, const QWidget* widget) {
    const auto* menu = dynamic_cast<const ItemMenu*>(widget);
    if (!menu || !option || !option->styleObject) return nullptr;
    const ItemMenu::OwnerDrawn* d = menu->Find(option->styleObject);
    // An item whose measured width or height is zero is treated as an ordinary one, so the base
    // style sizes and paints it.
    return d && !d->size.isEmpty() ? d : nullptr;
  }
};

QStyle* OwnerDrawStyleInstance() {
  // One instance serves all menus, because QWidget::setStyle takes no ownership. It belongs to the
  // application object; the QPointer becomes null if it is destroyed, and the next call makes a
  // new one.
  static QPointer<OwnerDrawStyle> style;
  if (!style) {
    style = new OwnerDrawStyle(QApplication::style()->name());
    style->setParent(qApp);
  }
  return style;
}

// An owner-drawn item's size: the owner's answer to WM_MEASUREITEM, else the menu's drawer's.
QSize MeasureOwnerDrawn(MenuModel* model, const MenuModel::Item& i, HWND owner) {
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_MENU;
  mis.itemID = i.id;
  mis.itemData = i.data;
  if (Window* o = Window::FromHandle(owner)) {
    RunGuarded([&] { o->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis)); });
  }
  // The drawer is asked only if both values are still 0; an owner that fills in just one of them
  // has answered.
  if (mis.itemWidth == 0 && mis.itemHeight == 0) {
    if (MenuOwnerDraw* drawer = model->GetOwnerDraw()) RunGuarded([&] { drawer->MeasureItem(&mis); });
  }
  return QSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
}

QString MenuText(const pellard::ustring& t) {
  // "label\tkey": Qt shows the part after the tab as the shortcut column.
  return ToQ(t);
}

using ChooseFn = std::function<void(UINT id)>;

// Fills one level. With walk set, each submenu also gets an UpdateMenuCommands pass when it opens;
// without it, updating is left to the owner's WM_INITMENUPOPUP handler.
void Populate(ItemMenu* menu, MenuModel* model, HWND owner, const ChooseFn& choose, bool walk) {
  menu->clear();
  // The map is keyed by action addresses, and clear() has just deleted the menu's actions, so old
  // entries must go before a new action can reuse an address.
  menu->ClearOwnerDrawn();
  const auto ownerDrawn = [&](const QAction* a, const MenuModel::Item& i) {
    if (!(i.type & MFT_OWNERDRAW)) return;
    menu->AddOwnerDrawn(a, {model, i.id, i.data, MeasureOwnerDrawn(model, i, owner)});
    if (model->GetOwnerDraw() && menu->style() != OwnerDrawStyleInstance()) menu->setStyle(OwnerDrawStyleInstance());
  };
  for (int pos = 0; pos < model->GetMenuItemCount(); ++pos) {
    const MenuModel::Item& i = model->Items()[static_cast<std::size_t>(pos)];
    if (i.IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    if (i.sub) {
      auto* sub = new ItemMenu(MenuText(i.text), menu);
      menu->addMenu(sub);
      sub->setEnabled(!(i.state & MFS_GRAYED));
      ownerDrawn(sub->menuAction(), i);
      MenuModel* subModel = i.sub.get();
      // The submenu stays empty until it opens. The message and the walk must come before
      // Populate, so that what the handlers change is in the copy shown. The owner is kept as a
      // handle and looked up at each opening, since it may be gone by then.
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subModel, owner, choose, pos, walk] {
        Window* o = Window::FromHandle(owner);
        RunGuarded([&] {
          if (o) o->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(subModel), MAKELPARAM(pos, 0));
          if (walk) UpdateMenuCommands(o, subModel);
        });
        Populate(sub, subModel, owner, choose, walk);
      });
      continue;
    }
    pellard::ustring text = i.text;
    // A key is added only if the text brings none: "Open" with key "Ctrl+O" becomes
    // "Open\tCtrl+O", while a text that already has a tab stays as it is.
    if (!i.key.empty() && text.find(L'\t') == pellard::ustring::npos) text += L"\t" + i.key;
    QAction* a = menu->addAction(MenuText(text));
    a->setEnabled(!(i.state & MFS_GRAYED));
    // Only checked items are made checkable. A click toggles just the Qt action; the model's check
    // mark changes only when other code sets it.
    a->setCheckable(i.state & MFS_CHECKED);
    a->setChecked(i.state & MFS_CHECKED);
    ownerDrawn(a, i);
    const UINT id = i.id;
    QObject::connect(a, &QAction::triggered, menu, [choose, id] { choose(id); });
  }
}
}  // namespace

MenuModel* GetTrackedMenu() {
  return t_tracked;
}

// Runs the popup until it closes. Returns 0 when nothing was chosen; otherwise the id with
// TPM_RETURNCMD, or 1 after posting the command to the owner. An item with id 0 can't be told from
// a dismissed menu.
UINT TrackPopupMenu(MenuModel* popup, UINT flags, int x, int y, Window* owner) {
  if (!popup) return 0;
  // Restores the outer menu on every way out, so popups opened from within a popup's handlers nest
  // correctly.
  struct Tracking {
    MenuModel* previous;
    explicit Tracking(MenuModel* m) : previous(t_tracked) { t_tracked = m; }
    ~Tracking() { t_tracked = previous; }
  } tracking(popup);
  // The owner's WM_INITMENUPOPUP handler updates the items (the window bases run the walk there).
  if (owner) owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  UINT chosen = 0;
  if (MenuHook()) {
    // Called through a copy, so the hook may be replaced while it is running.
    PopupMenuHook h = MenuHook();
    chosen = h(*popup, owner, POINT{x, y});
  } else {
    ItemMenu menu(owner && owner->GetWidget() ? owner->GetWidget()->window() : nullptr);
    Populate(
        &menu, popup, owner ? owner->m_hWnd : nullptr, [&chosen](UINT id) { chosen = id; }, false);
    // Alignment needs the final size, so the menu must be filled before this.
    const QSize s = menu.sizeHint();
    const POINT o = PopupOrigin(POINT{x, y}, SIZE{s.width(), s.height()}, flags);
    menu.exec(QPoint(o.x, o.y));
  }
  if (chosen == 0) return 0;
  if (flags & TPM_RETURNCMD) return chosen;
  // Posted, not sent: the command is handled after this call has ended and the tracked menu has
  // been restored.
  if (owner) owner->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return 1;
}

// The returned menu is empty and fills itself anew each time it is about to show; with a null
// model it stays empty.
QMenu* BuildQMenu(MenuModel* model, Window* owner, QWidget* parent) {
  auto* menu = new ItemMenu(parent);
  if (!model) return menu;
  const HWND h = owner ? owner->m_hWnd : nullptr;
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, model, h] {
    Window* o = Window::FromHandle(h);
    RunGuarded([&] {
      if (o) o->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(model), 0);
      UpdateMenuCommands(o, model);
    });
    Populate(
        menu, model, h,
        [h](UINT id) {
          // The owner is looked up again when the choice is made, and the command is dropped if it
          // no longer exists.
          if (Window* w = Window::FromHandle(h); w && id) w->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        },
        true);
  });
  return menu;
}

}  // namespace qwl
