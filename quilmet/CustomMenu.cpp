/*
 * Takes over a menu model, marks its items as owner-drawn and then answers the measure and draw
 * requests for them. Attach fills a text map keyed by item id, and MeasureItem and DrawItem both
 * read from it, so an item without an entry there gets neither a size nor a text. Each object
 * serves one level of the menu; sub-menus are handled by child objects that the parent owns. The
 * check and arrow pictures are shared by all objects and are rendered from the application style
 * on first use.
 */
#include "quilmet/CustomMenu.h"

#include <qwl/screen.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <vector>

namespace quilmet {

using qwl::MenuModel;
using qwl::RECT;
using qwl::SIZE;
using qwl::UINT;

namespace {

int MarkColumnWidth(const qwl::TextMeasure& m) {
  return pellard::GetSystemMetrics(qwl::SM_CXSMICON) + m.width(L" ");
}

// "label\tkey" as its two parts; the key is empty without a tab.
std::pair<std::wstring_view, std::wstring_view> SplitAtTab(std::wstring_view text) {
  // Only the first tab splits: "Open\tCtrl+O" gives "Open" and "Ctrl+O", and a second tab would
  // stay in the key. Both parts are views into text, so the caller's string must outlive them.
  const std::size_t tab = text.find(L'\t');
  if (tab == std::wstring_view::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

// The single-line rectangle a text followed by "_" takes (the key and label keep a gap of one
// underscore to what follows them).
qwl::CRect MeasureWithGap(const qwl::TextMeasure& m, std::wstring_view part) {
  pellard::ustring s(part);
  s += L"_";
  return qwl::LayoutDrawText(s, qwl::CRect(0, 0, 0, 0), qwl::DT_SINGLELINE | qwl::DT_CALCRECT, m).bounds;
}

const QFont& MenuFont() {
  return pellard::GetGUIFonts().GetNormalFont();
}

}  // namespace

// --- the platform's pictures ---------------------------------------------------------------------

CCustomMenu::COEMBitmapImageList::COEMBitmapImageList(unsigned oemId, qwl::COLORREF mask) {
  Load(oemId, mask);
}

namespace {
// The style's primitive drawn on the mask colour; false when the style drew nothing there.
bool RenderPrimitive(QStyle* style, QStyle::PrimitiveElement element, QImage& picture, QColor mask) {
  // The picture starts as pure mask colour, so any pixel that differs afterwards was drawn by the
  // style.
  picture.fill(mask);
  {
    // The block ends the painter before the pixels are read below.
    QPainter p(&picture);
    QStyleOptionButton option;
    option.rect = picture.rect();
    option.state = QStyle::State_Enabled | QStyle::State_On;
    option.palette = QApplication::palette();
    // Black ink stands out from the white mask the shared pictures use; with a dark theme's white
    // text the mark would vanish into the mask.
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      option.palette.setColor(role, Qt::black);
    style->drawPrimitive(element, &option, &p);
  }
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixelColor(x, y) != mask) return true;
    }
  }
  return false;
}
}  // namespace

bool CCustomMenu::COEMBitmapImageList::Load(unsigned oemId, qwl::COLORREF mask) {
  Remove(-1);
  m_loaded = false;
  // Without a running application there is no style to ask; the list then stays empty and the
  // drawing code falls back.
  QStyle* style = qApp ? QApplication::style() : nullptr;
  if (!style) return false;
  // The menu check mark where the style has one; styles that mark checked menu items with their
  // check box (Fusion) draw that instead.
  std::vector<QStyle::PrimitiveElement> elements;
  switch (oemId) {
    case kCheck:
      elements = {QStyle::PE_IndicatorMenuCheckMark, QStyle::PE_IndicatorCheckBox};
      break;
    case kMenuArrow:
      elements = {QStyle::PE_IndicatorArrowRight};
      break;
    default:
      return false;
  }
  // A style that reports a tiny or zero indicator still gets a picture of 8 by 8 pixels.
  const int side = std::max(8, style->pixelMetric(QStyle::PM_IndicatorHeight));
  QImage picture(side, side, QImage::Format_ARGB32);
  const QColor maskColour = qwl::ToQColor(mask);
  bool drawn = false;
  // The first primitive that leaves a visible mark wins. Each attempt refills the picture, so a
  // failed one leaves nothing behind.
  for (const QStyle::PrimitiveElement e : elements) {
    if ((drawn = RenderPrimitive(style, e, picture, maskColour))) break;
  }
  if (!drawn || !Create(side, side, qwl::ILC_COLOR32 | qwl::ILC_MASK, 1, 1)) return false;
  // Draw asks for image 0, so the picture counts as loaded only when it got that index.
  m_loaded = Add(picture, mask) == 0;
  return m_loaded;
}

bool CCustomMenu::COEMBitmapImageList::GetSize(SIZE& size) const {
  if (!m_loaded || GetImageCount() < 1) return false;
  size = GetImageSize();
  return true;
}

void CCustomMenu::COEMBitmapImageList::Draw(QPainter& painter, qwl::POINT pt) const {
  if (m_loaded) ImageList::Draw(painter, 0, pt, qwl::ILD_NORMAL);
}

const CCustomMenu::COEMBitmapImageList& CCustomMenu::CheckBitmap() {
  // Built once and not retried: the first call has to come after the application object exists, or
  // the list stays empty for the rest of the run.
  static const COEMBitmapImageList list(COEMBitmapImageList::kCheck, qwl::RGB(0xFF, 0xFF, 0xFF));
  return list;
}

const CCustomMenu::COEMBitmapImageList& CCustomMenu::MenuArrowBitmap() {
  static const COEMBitmapImageList list(COEMBitmapImageList::kMenuArrow, qwl::RGB(0xFF, 0xFF, 0xFF));
  return list;
}

// --- attaching -------------------------------------------------------------------------------------

CCustomMenu::~CCustomMenu() {
  Release();
}

// The order matters. The children go first and let go of their sub-menus while this menu still
// holds them, and m_keep goes last because it may be the last owner of the menu that the lines
// before it still use. The owner-draw link is cleared only if it still points here, since another
// object may have attached to the menu since.
void CCustomMenu::Release() {
  m_texts.clear();
  m_children.clear();
  if (m_hMenu && m_hMenu->GetOwnerDraw() == this) m_hMenu->SetOwnerDraw(nullptr);
  m_hMenu = nullptr;
  m_keep.reset();
}

qwl::HMENU CCustomMenu::Detach() {
  qwl::HMENU menu = m_hMenu;
  Release();
  return menu;
}

qwl::BOOL CCustomMenu::Attach(qwl::HMENU menu) {
  if (m_hMenu) Detach();
  if (!menu) return qwl::FALSE;
  m_hMenu = menu;
  // Gives null for a menu that no shared_ptr owns; whoever made such a menu must keep it alive
  // while it is attached.
  m_keep = menu->weak_from_this().lock();
  menu->SetOwnerDraw(this);
  // The count is read again on every pass: each item is replaced in its own place.
  for (int pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
    const MenuModel::Item* found = menu->GetItem(static_cast<UINT>(pos), qwl::MF_BYPOSITION);
    if (!found || found->IsSeparator()) continue;
    // A copy, because found points into the menu and the item there is about to be removed.
    MenuModel::Item item = *found;
    item.type |= qwl::MFT_OWNERDRAW;
    // A pop-up item is known by its sub-menu's handle, narrowed to UINT, in both id and data. The
    // new item goes in before the old one is taken out from pos + 1, so a failed insert leaves the
    // old entry in place.
    if (item.sub) {
      item.data = item.sub->Handle();
      item.id = static_cast<UINT>(item.data);
      if (menu->InsertItem(pos, item)) menu->RemoveMenu(static_cast<UINT>(pos + 1), qwl::MF_BYPOSITION);
    } else {
      item.data = item.id;
      menu->RemoveMenu(static_cast<UINT>(pos), qwl::MF_BYPOSITION);
      menu->InsertItem(pos, item);
    }
    // Keyed by id, so two items of one menu with the same id share the text of the later one.
    m_texts[item.id] = item.text;
  }
  // Children are attached once the replacing is over and the item list no longer changes; each
  // converts its own sub-menu in the same way, down to the deepest level.
  for (const MenuModel::Item& i : menu->Items()) {
    if (!i.sub) continue;
    auto child = std::make_shared<CCustomMenu>();
    child->Attach(i.sub.get());
    m_children.push_back(std::move(child));
  }
  return qwl::TRUE;
}

void CCustomMenu::OverrideItemString(UINT id, std::wstring_view text) {
  // Replaces a text that Attach stored as well; measuring and drawing use the new one from their
  // next call on.
  m_texts[id] = pellard::ustring(text);
}

pellard::ustring CCustomMenu::GetItemString(UINT id) const {
  const auto it = m_texts.find(id);
  return it == m_texts.end() ? pellard::ustring() : it->second;
}

const MenuModel::Item* CCustomMenu::FindItem(UINT id) const {
  if (!m_hMenu) return nullptr;
  // Searches this level only and returns the first match. The pointer leads into the menu's own
  // items, so it must not be kept across a change to the menu.
  for (const MenuModel::Item& i : m_hMenu->Items()) {
    if (!i.IsSeparator() && i.id == id) return &i;
  }
  return nullptr;
}

// --- measuring and drawing ---------------------------------------------------------------------------

SIZE CCustomMenu::GetTextExtent(const qwl::TextMeasure& measure, std::wstring_view text) {
  // With a mark column of 20, "Open_" 40 wide and "Ctrl+O_" 50 wide, the item is 40 + 20 + 50 =
  // 110 wide. A text height of 16 becomes 16 * 10 / 8 = 20, and 13 becomes 16, as the division
  // drops the fraction. A text with an empty label gets no mark column.
  const auto [label, key] = SplitAtTab(text);
  SIZE size{0, 0};
  if (!label.empty()) {
    const qwl::CRect r = MeasureWithGap(measure, label);
    size.cx = r.Width() + MarkColumnWidth(measure);
    size.cy = r.Height();
  }
  if (!key.empty()) {
    const qwl::CRect r = MeasureWithGap(measure, key);
    size.cx += r.Width();
    size.cy = std::max<int>(size.cy, r.Height());
  }
  size.cy = size.cy * 10 / 8;
  return size;
}

void CCustomMenu::MeasureItem(qwl::MEASUREITEMSTRUCT* mis) {
  if (!mis) return;
  // An itemID of 0xFFFFFFFF carries no id; the item data does, because Attach stores the id there
  // too.
  const UINT id = mis->itemID == 0xFFFFFFFFu ? static_cast<UINT>(mis->itemData) : mis->itemID;
  const auto text = m_texts.find(static_cast<UINT>(mis->itemData));
  // For an unknown item the structure keeps the values it came with.
  if (text == m_texts.end()) return;
  const MenuModel::Item* item = FindItem(id);
  SIZE size{0, 0};
  if (!item || !item->IsSeparator()) size = GetTextExtent(qwl::MeasureOf(MenuFont()), text->second);
  if (item && item->sub) {
    SIZE arrow{};
    // When the style supplied no arrow, room for a small icon is reserved instead.
    if (!MenuArrowBitmap().GetSize(arrow)) {
      arrow = {pellard::GetSystemMetrics(qwl::SM_CXSMICON), pellard::GetSystemMetrics(qwl::SM_CYSMICON)};
    }
    size.cx += arrow.cx;
    size.cy = std::max(size.cy, arrow.cy);
  }
  // Clamped before the conversion, since a negative size would turn into a huge unsigned one.
  mis->itemWidth = static_cast<UINT>(std::max(0, size.cx));
  mis->itemHeight = static_cast<UINT>(std::max(0, size.cy));
}

void CCustomMenu::DrawTextW(QPainter& painter, std::wstring_view text, const RECT& rect, EMark mark) {
  const auto [label, key] = SplitAtTab(text);
  const QFont previous = painter.font();
  const pellard::CGUIFonts& fonts = pellard::GetGUIFonts();
  const qwl::TextMeasure measure = qwl::MeasureOf(fonts.GetNormalFont());
  const int column = MarkColumnWidth(measure);
  RECT markRect{rect.left, rect.top, rect.left + column, rect.bottom};
  SIZE check{};
  // A check mark uses the style's picture. A radio mark, or a check mark without a picture, is
  // drawn as a character of the symbol font in the same column.
  if (mark == mkCheck && CheckBitmap().GetSize(check)) {
    CheckBitmap().Draw(painter, qwl::POINT{markRect.left + (column - check.cx) / 2,
                                           rect.top + (rect.bottom - rect.top - check.cy) / 2});
  } else if (mark != mkNone) {
    painter.setFont(fonts.GetSymbolFont());
    const wchar_t glyph[] = {pellard::CGUIFonts::SymbolChar(mark == mkCheck ? 0xFC : 0x6C), 0};
    qwl::DrawTextWin(painter, glyph, markRect, qwl::DT_CENTER | qwl::DT_VCENTER | qwl::DT_SINGLELINE);
  }
  painter.setFont(fonts.GetNormalFont());
  RECT labelRect = rect;
  labelRect.left += column;
  qwl::DrawTextWin(painter, label, labelRect, qwl::DT_LEFT | qwl::DT_VCENTER | qwl::DT_SINGLELINE);
  if (!key.empty()) {
    RECT keyRect = rect;
    // Keeps the key one underscore away from the right edge, the gap that GetTextExtent allowed
    // for.
    keyRect.right -= measure.width(L"_");
    qwl::DrawTextWin(painter, key, keyRect, qwl::DT_RIGHT | qwl::DT_VCENTER | qwl::DT_SINGLELINE);
  }
  painter.setFont(previous);
}

void CCustomMenu::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  if (!dis || !dis->hDC) return;
  QPainter& painter = *dis->hDC;
  const UINT id = dis->itemID == 0xFFFFFFFFu ? static_cast<UINT>(dis->itemData) : dis->itemID;
  const bool selected = dis->itemState & qwl::ODS_SELECTED;
  const bool highlight = selected && (dis->itemAction & (qwl::ODA_DRAWENTIRE | qwl::ODA_SELECT));
  const qwl::CRect rect(dis->rcItem);
  // The background is filled before the text is looked up, so an item without a stored text still
  // covers what was there before.
  painter.fillRect(rect.toQRect(), qwl::ToQColor(qwl::GetSysColor(highlight ? qwl::COLOR_HIGHLIGHT : qwl::COLOR_MENU)));
  const auto text = m_texts.find(id);
  if (text == m_texts.end()) return;
  // Grey wins over the selection colour: a disabled item stays grey even while selected.
  const int ink = (dis->itemState & qwl::ODS_GRAYED) ? qwl::COLOR_GRAYTEXT
                  : selected                         ? qwl::COLOR_HIGHLIGHTTEXT
                                                     : qwl::COLOR_MENUTEXT;
  painter.setPen(qwl::ToQColor(qwl::GetSysColor(ink)));
  const MenuModel::Item* item = FindItem(id);
  // Either source is enough: the state kept in the menu model or the one passed with the draw
  // request.
  const bool checked = (item && (item->state & qwl::MFS_CHECKED)) || (dis->itemState & qwl::ODS_CHECKED);
  const EMark mark = !checked ? mkNone : (item && (item->type & qwl::MFT_RADIOCHECK)) ? mkRadio : mkCheck;
  DrawTextW(painter, text->second, dis->rcItem, mark);
  SIZE arrow{};
  if (item && item->sub && MenuArrowBitmap().GetSize(arrow)) {
    MenuArrowBitmap().Draw(painter, qwl::POINT{rect.right - arrow.cx, rect.top + (rect.Height() - arrow.cy) / 2});
    // Takes the item out of the clip region, so later painting through the same painter cannot
    // cover the arrow.
    qwl::ExcludeClipRect(painter, rect);
  }
}

}  // namespace quilmet
