// Menus: a headless menu model, the command-state walk of opening pop-ups, and Qt menus built
// from the model when they open.
//
// TrackPopupMenu sends WM_INITMENUPOPUP to the owner for each pop-up that opens and leaves the
// walk to the owner's handler (the window bases run it); menus of a frame (BuildQMenu) run it
// themselves.
//
// MenuModel holds items by position (id, state, type, text, sub-menu, item data), so loading,
// converting and updating menus are tested without widgets. A pop-up item's id is its sub-menu's
// handle (a value above 0xFFFF). Before a pop-up shows, its owner gets WM_INITMENUPOPUP and the
// layer runs the command-state walk: every item with a command handler in the owner gets its
// update handler (CCmdUI: Enable, SetCheck, SetRadio, SetText); an item without one is greyed;
// the walk starts again when a handler changed the item under it. The chosen command is posted to
// the owner as WM_COMMAND. Tests pick items through a popup hook instead of a real menu.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace qwl {

class Window;
class ResourceModule;

inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_ENABLED = 0x0;
inline constexpr UINT MF_UNCHECKED = 0x0;
inline constexpr UINT MF_BYCOMMAND = 0x0;
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_DISABLED = 0x2;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_POPUP = 0x10;
inline constexpr UINT MF_OWNERDRAW = 0x100;
inline constexpr UINT MF_BYPOSITION = 0x400;
inline constexpr UINT MF_SEPARATOR = 0x800;
inline constexpr UINT MFT_STRING = 0x0;
inline constexpr UINT MFT_OWNERDRAW = 0x100;
inline constexpr UINT MFT_RADIOCHECK = 0x200;
inline constexpr UINT MFT_SEPARATOR = 0x800;
inline constexpr UINT MFS_GRAYED = 0x3;
inline constexpr UINT MFS_CHECKED = 0x8;
inline constexpr UINT MFS_DEFAULT = 0x1000;
inline constexpr UINT TPM_LEFTALIGN = 0x0;
inline constexpr UINT TPM_TOPALIGN = 0x0;
inline constexpr UINT TPM_RIGHTALIGN = 0x8;
inline constexpr UINT TPM_BOTTOMALIGN = 0x20;
inline constexpr UINT TPM_NONOTIFY = 0x80;
inline constexpr UINT TPM_RETURNCMD = 0x100;
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

class MenuModel;
using HMENU = MenuModel*;

// Measures and draws the owner-drawn items (MFT_OWNERDRAW) of one menu: the object a program
// attached to the menu's handle. A shown Qt menu takes an owner-drawn item's size from the
// owner's WM_MEASUREITEM answer (or, when the owner leaves it at 0, from the menu's object) and
// paints the whole item through DrawItem, the painter standing for the device context.
class MenuOwnerDraw {
 public:
  virtual ~MenuOwnerDraw() = default;
  virtual void MeasureItem(MEASUREITEMSTRUCT* mis) = 0;
  virtual void DrawItem(DRAWITEMSTRUCT* dis) = 0;
};

class MenuModel : public std::enable_shared_from_this<MenuModel> {
 public:
  struct Item {
    UINT id = 0;
    UINT state = 0;  // MFS_GRAYED, MFS_CHECKED, MFS_DEFAULT
    UINT type = 0;   // MFT_SEPARATOR, MFT_RADIOCHECK, MFT_OWNERDRAW
    pellard::ustring text;
    std::shared_ptr<MenuModel> sub;
    std::uintptr_t data = 0;
    // A key bound to the command elsewhere (the frame's accelerators), shown after a text that
    // names none.
    pellard::ustring key;
    bool IsSeparator() const { return type & MFT_SEPARATOR; }
  };

  static std::shared_ptr<MenuModel> Create() { return std::make_shared<MenuModel>(); }
  // A deep copy (sub-menus copied too).
  std::shared_ptr<MenuModel> Clone() const;
  // The handle value that stands for this menu as a pop-up item's id.
  std::uintptr_t Handle() const { return reinterpret_cast<std::uintptr_t>(this); }

  int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
  // The command id at pos; 0xFFFFFFFF for a pop-up item or a position out of range.
  UINT GetMenuItemID(int pos) const;
  MenuModel* GetSubMenu(int pos) const;
  // The item by command (searched through sub-menus) or by position (MF_BYPOSITION).
  const Item* GetItem(UINT idOrPos, UINT flags) const;
  Item* GetItem(UINT idOrPos, UINT flags);
  const std::vector<Item>& Items() const { return m_items; }

  // flags: MF_STRING, MF_SEPARATOR, MF_POPUP (idOrSub is then a MenuModel*), MF_GRAYED,
  // MF_CHECKED, MF_OWNERDRAW; the text is the label, optionally "label\tkey".
  bool AppendMenu(UINT flags, std::uintptr_t idOrSub = 0, std::wstring_view text = {});
  bool InsertMenu(UINT pos, UINT flags, std::uintptr_t idOrSub = 0, std::wstring_view text = {});
  bool InsertItem(int pos, Item item);
  // Removes the item; a sub-menu is not destroyed (the caller may hold it).
  bool RemoveMenu(UINT idOrPos, UINT flags);
  bool DeleteMenu(UINT idOrPos, UINT flags) { return RemoveMenu(idOrPos, flags); }
  bool ModifyMenu(UINT idOrPos, UINT flags, std::uintptr_t newId, std::wstring_view text);
  // The previous state (MF_GRAYED/MF_CHECKED) or 0xFFFFFFFF when there is no such item.
  UINT EnableMenuItem(UINT idOrPos, UINT flags);
  UINT CheckMenuItem(UINT idOrPos, UINT flags);
  bool CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags);
  UINT GetMenuState(UINT idOrPos, UINT flags) const;
  pellard::ustring GetMenuString(UINT idOrPos, UINT flags) const;
  bool SetMenuItemText(UINT idOrPos, UINT flags, std::wstring_view text);
  // Every item of the tree, depth first, for translation and searches.
  void ForEach(const std::function<void(Item&)>& fn);
  // The pop-up in this tree that holds the item id (itself when it is there); a pop-up item is
  // found by its id, its sub-menu's handle.
  MenuModel* FindPopupMenuFromID(UINT id);

  // The object that draws this menu's owner-drawn items (null: none). Not copied by Clone.
  void SetOwnerDraw(MenuOwnerDraw* drawer) { m_ownerDraw = drawer; }
  MenuOwnerDraw* GetOwnerDraw() const { return m_ownerDraw; }

 private:
  std::vector<Item> m_items;
  MenuOwnerDraw* m_ownerDraw = nullptr;
};

// A menu resource; each load gets its own copy.
class MenuTemplate {
 public:
  explicit MenuTemplate(std::shared_ptr<const MenuModel> model) : m_model(std::move(model)) {}
  std::shared_ptr<MenuModel> Instantiate() const { return m_model->Clone(); }

 private:
  std::shared_ptr<const MenuModel> m_model;
};

// A menu as a table: text, id, flags and its sub-items.
struct MenuSpec {
  MenuSpec(std::wstring_view t, UINT i, UINT f = MF_STRING, std::vector<MenuSpec> s = {})
      : text(t), id(i), flags(f), sub(std::move(s)) {}
  pellard::ustring text;
  UINT id = 0;
  UINT flags = MF_STRING;
  std::vector<MenuSpec> sub;
};
std::shared_ptr<MenuModel> BuildMenu(const std::vector<MenuSpec>& items);

// LoadMenu: a copy of menu resource id from module (or the chain); null when there is none.
std::shared_ptr<MenuModel> LoadMenu(const ResourceModule* module, UINT id);

// The command-state object of one menu item during the walk.
class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  UINT m_nIndexMax = 0;
  MenuModel* m_pMenu = nullptr;
  MenuModel* m_pSubMenu = nullptr;
  Window* m_pOther = nullptr;  // a control, when the update is for one
  bool m_bEnableChanged = false;

  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(std::wstring_view text);
};

// The walk of an opening pop-up (see above). Nothing happens for a null menu.
void UpdateMenuCommands(Window* owner, MenuModel* popup);

// Shows popup at pt (screen) for owner; the chosen command is posted to owner as WM_COMMAND,
// or returned with TPM_RETURNCMD. Returns 0 when nothing was chosen.
UINT TrackPopupMenu(MenuModel* popup, UINT flags, int x, int y, Window* owner);
// Where a pop-up of size opens for the point and alignment flags (pure).
POINT PopupOrigin(POINT pt, SIZE menuSize, UINT flags);
// The pop-up that TrackPopupMenu is showing on this thread now; null when none is.
MenuModel* GetTrackedMenu();

// Tests: chooses instead of a real menu (the walk has run; the hook answers an id or 0).
using PopupMenuHook = std::function<UINT(MenuModel& popup, Window* owner, POINT pt)>;
PopupMenuHook SetPopupMenuHook(PopupMenuHook hook);

// Builds a Qt menu of the model whose pop-ups run the walk when they open; triggered items post
// WM_COMMAND to owner. The menu belongs to parent.
QMenu* BuildQMenu(MenuModel* model, Window* owner, QWidget* parent);

}  // namespace qwl
