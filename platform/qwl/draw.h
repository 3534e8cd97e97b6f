// Drawing helpers: the platform's DrawText placement, colour mixing, system colours, image
// lists, icons and the shared GUI fonts.
//
// The placement of DrawText (single line or word-wrapped, aligned, vertically centred, with end
// ellipsis, mnemonic "&" marks and the measuring form) is a pure function of text metrics
// (LayoutDrawText), so it is tested with a fixed-width measure; DrawTextWin applies it with a
// painter. Qt double-buffers its widgets, so code that drew into a memory device context paints
// directly.
//
// Thread safety: pure functions are safe anywhere; painters, image lists, icons and fonts are for
// the UI thread, except the shared GUI-font object, whose creation is guarded.
#pragma once

#include <qwl/services.h>
#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QIcon>
#include <QPixmap>
#include <QStaticText>
#include <functional>

class QWidget;
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace qwl {

class ResourceModule;

// --- DrawText --------------------------------------------------------------------------------------
inline constexpr UINT DT_LEFT = 0x0;
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_RIGHT = 0x2;
inline constexpr UINT DT_VCENTER = 0x4;
inline constexpr UINT DT_BOTTOM = 0x8;
inline constexpr UINT DT_WORDBREAK = 0x10;
inline constexpr UINT DT_SINGLELINE = 0x20;
inline constexpr UINT DT_EXPANDTABS = 0x40;
inline constexpr UINT DT_NOCLIP = 0x100;
inline constexpr UINT DT_CALCRECT = 0x400;
inline constexpr UINT DT_NOPREFIX = 0x800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;

// How text is measured: the width of a piece of text, and the line height.
struct TextMeasure {
  std::function<int(std::wstring_view)> width;
  int lineHeight;
};

struct DrawTextLine {
  pellard::ustring text;  // as drawn (mnemonic marks removed, ellipsis applied)
  int x;                  // left edge
  int y;                  // top edge
  int mnemonic = -1;      // index in text of the underlined character, -1 for none
};

struct DrawTextLayout {
  std::vector<DrawTextLine> lines;
  CRect bounds;  // the rectangle the text takes (what DT_CALCRECT returns)
};

// Places text in rect by the flags (DT_CALCRECT included: bounds is then the measured rectangle,
// grown from rect's top-left corner; a word-wrapped measure keeps rect's width).
DrawTextLayout LayoutDrawText(std::wstring_view text, const CRect& rect, UINT flags,
                              const TextMeasure& measure);
// Draws with the painter's font and pen; returns the text height, and with DT_CALCRECT only
// measures and writes the bounds into rect.
int DrawTextWin(QPainter& painter, std::wstring_view text, RECT& rect, UINT flags);
TextMeasure MeasureOf(const QFont& font);

// Draws texts as DrawTextWin does, keeping each single-line text's shaped form and width from its
// first drawing in the painter's font: a view that repaints the same texts at every refresh shapes
// each once. Texts it does not keep (line breaks, tabs, "&" marks, ellipsis, word breaks, the
// measuring form) go to DrawTextWin. It holds up to `capacity` texts and starts afresh past them
// or when the font changes.
class CachedText {
 public:
  explicit CachedText(std::size_t capacity = 1024) : m_capacity(capacity) {}
  void Draw(QPainter& painter, std::wstring_view text, const RECT& rect, UINT flags);
  // Texts shaped so far (each once per font and fill).
  std::size_t Shaped() const { return m_shaped; }

 private:
  struct Entry {
    QStaticText text;
    int width = 0;
  };
  std::size_t m_capacity;
  QFont m_font;
  int m_lineHeight = -1;
  std::map<std::wstring, Entry, std::less<>> m_entries;
  std::size_t m_shaped = 0;
};

// --- colours ---------------------------------------------------------------------------------------
// weight/255 of a and the rest of b, per channel.
COLORREF MixColors(COLORREF a, COLORREF b, int weight);
QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor& c);

// System colours (COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_WINDOW, ...); the default reads the
// application palette; tests fix them.
class SysColors {
 public:
  virtual ~SysColors() = default;
  virtual COLORREF Get(int index) const = 0;
  static std::shared_ptr<SysColors> CreateDefault();
};
using SysColorService = Service<SysColors>;
// The platform's GetSysColor (the index may carry SYS_COLOR_INDEX_FLAG).
COLORREF GetSysColor(int index);
// The colour dialogs paint with (the button face).
COLORREF GetDlgSysColor(int index);

// --- frames and focus ---------------------------------------------------------------------------
inline constexpr UINT DFC_BUTTON = 4;
inline constexpr UINT DFCS_BUTTONPUSH = 0x10;
inline constexpr UINT DFCS_INACTIVE = 0x100;
inline constexpr UINT DFCS_PUSHED = 0x200;
// A push button's face (raised, pushed or inactive) in the style's own look.
void DrawFrameControl(QPainter& painter, const RECT& rect, UINT type, UINT state);
void DrawFocusRect(QPainter& painter, const RECT& rect);
// Nothing is drawn inside rect from now on (until the painter is restored).
void ExcludeClipRect(QPainter& painter, const RECT& rect);

// --- image lists and icons -------------------------------------------------------------------------
inline constexpr UINT ILC_MASK = 0x1;
inline constexpr UINT ILC_COLOR32 = 0x20;
inline constexpr UINT ILD_NORMAL = 0x0;
inline constexpr UINT ILD_TRANSPARENT = 0x1;
inline constexpr UINT ILD_BLEND50 = 0x4;

class ImageList {
 public:
  ImageList() = default;
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  bool IsCreated() const { return m_cx > 0; }
  int Add(const QIcon& icon);
  // Adds a bitmap strip; with ILC_MASK the mask colour is transparent.
  int Add(const QImage& bitmap, COLORREF maskColor);
  int ReplaceIcon(int index, const QIcon& icon);  // -1 appends
  BOOL Remove(int index);                         // -1 removes all
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  SIZE GetImageSize() const { return {m_cx, m_cy}; }
  QIcon GetIcon(int index) const;
  QPixmap GetPixmap(int index) const;
  BOOL Draw(QPainter& painter, int index, POINT pt, UINT style) const;
  // The indirect form: ILD_BLEND50 blends the image half with foreground instead of the
  // highlight colour.
  BOOL DrawIndirect(QPainter& painter, int index, POINT pt, UINT style, COLORREF foreground) const;
  // Every pixel of image index gets colour c, keeping its alpha (opaque pixels only).
  BOOL Recolor(int index, COLORREF c);

 private:
  int m_cx = 0, m_cy = 0;
  UINT m_flags = 0;
  std::vector<QPixmap> m_images;
};

// The width a check box or radio button needs to show its mark and its whole text (without the
// mnemonic marks), as the style draws them (its size hint adds slack); 0 for any other widget
// and for one without text.
int MarkAndTextWidth(const QWidget& widget);

}  // namespace qwl

namespace pellard {

// An icon of several sizes, from a module's resources.
class CIcon {
 public:
  CIcon() = default;
  explicit CIcon(const QIcon& icon) : m_icon(icon) {}
  // Loads icon id of module (null: the current module) at size x size; false when missing.
  bool LoadFromResource(const qwl::ResourceModule* module, unsigned id, int size);
  bool IsNull() const { return m_icon.isNull(); }
  const QIcon* GetHandle() const { return m_icon.isNull() ? nullptr : &m_icon; }
  operator const QIcon*() const { return GetHandle(); }
  const QIcon& icon() const { return m_icon; }
  int GetSize() const { return m_size; }

  // The size among sizes nearest to wanted, preferring the larger on a tie; the smallest is taken
  // when sizes is empty of larger ones.
  static int FindBestIconSize(int wanted, const std::vector<int>& sizes);
  // The sizes an icon resource holds, ascending.
  static std::vector<int> EnumAllIconSizes(const qwl::ResourceModule* module, unsigned id);

 private:
  QIcon m_icon;
  int m_size = 0;
};

// An image list filled from a module's icon resources in one call.
class CImageList : public qwl::ImageList {
 public:
  // Image-list policy: each icon is drawn at the list's size from the resource size that suits it
  // best, so small lists stay sharp.
  static constexpr int kPolicyBestSize = 1;

  // Creates the list (cx x cy, flags) and appends the icons ids of module in order; the list of ids
  // ends at the first 0. idToIndex gets resource id -> image index for each icon that loaded. True
  // when the list was made and every icon loaded.
  template <class... Ids>
  bool Create(std::map<unsigned, int>& idToIndex, int policy, int cx, int cy, unsigned flags,
              const qwl::ResourceModule* module, Ids... ids) {
    return CreateFromIds(idToIndex, policy, cx, cy, flags, module, {static_cast<unsigned>(ids)...});
  }
  using qwl::ImageList::Create;

 private:
  bool CreateFromIds(std::map<unsigned, int>& idToIndex, int policy, int cx, int cy, unsigned flags,
                     const qwl::ResourceModule* module, std::initializer_list<unsigned> ids);
};

// Anti-aliased lines and circles, with an opacity of 0..255.
class CDCEx {
 public:
  explicit CDCEx(QPainter& painter) : m_p(painter) {}
  void SmoothLine(qwl::POINT a, qwl::POINT b, qwl::COLORREF colour, int width, int opacity = 255);
  void Circle(qwl::POINT centre, int radius, qwl::COLORREF colour, int width, int opacity = 255);
  void FilledCircle(qwl::POINT centre, int radius, qwl::COLORREF colour, int opacity = 255);
  QPainter& painter() { return m_p; }

 private:
  QPainter& m_p;
};

// An off-screen picture of a window's client size: the picture is drawn through its painter and
// then reaches the window's paint in one copy, so a repaint never shows half a picture. Tests
// take the image itself to compare pictures.
class CCompatibleDC {
 public:
  // An image of cx x cy pixels (invalid for an empty size).
  CCompatibleDC(int cx, int cy);
  ~CCompatibleDC();
  CCompatibleDC(const CCompatibleDC&) = delete;
  CCompatibleDC& operator=(const CCompatibleDC&) = delete;

  bool IsValid() const { return m_painter != nullptr; }
  QPainter& painter() { return *m_painter; }
  qwl::RECT GetRect() const { return {0, 0, m_image.width(), m_image.height()}; }
  // Ends the drawing and copies the picture to target at (x, y).
  void Commit(QPainter& target, int x = 0, int y = 0);
  // Ends the drawing; the picture.
  const QImage& GetImage();

 private:
  QImage m_image;
  std::unique_ptr<QPainter> m_painter;
};

// The shared fonts of lists, menus, the terminal and the indicators.
class CGUIFonts {
 public:
  CGUIFonts();
  const QFont& GetNormalFont() const { return m_normal; }
  const QFont& GetBoldFont() const { return m_bold; }
  const QFont& GetMonoFont() const { return m_mono; }
  // The symbol face: 0xFC check, 0x6C radio dot, 0xE1/0xE2 sort arrows, mapped to Unicode glyphs.
  const QFont& GetSymbolFont() const { return m_symbol; }
  // The character of the symbol font's code.
  static wchar_t SymbolChar(unsigned code);

 private:
  QFont m_normal, m_bold, m_mono, m_symbol;
};
// The library's one font set, made on first use under a lock.
const CGUIFonts& GetGUIFonts();

// The platform's logical font description, for the few callers that build fonts by height.
class CLogFont {
 public:
  // The default GUI font height in pixels at the screen's scale.
  static int GetDefaultHeight();
  // A font of face and pixel height (weight 400 normal, 700 bold), escapement in tenths of a
  // degree for rotated labels.
  static QFont Make(std::wstring_view face, int height, int weight = 400, int escapement = 0);
};

}  // namespace pellard
