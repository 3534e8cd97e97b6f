/*
 * Carries Win32-style drawing over to QPainter: text, system colours, frames, image lists, icons
 * and GUI fonts. Text is first laid out by LayoutDrawText, which needs only a measuring function,
 * and DrawTextWin then paints the result; CachedText::Draw repeats the placement for plain
 * one-line text and hands other text to DrawTextWin. Image lists keep pixmaps cut or scaled on
 * entry, and CImageList fills one from icon resources and records which id landed at which index.
 * Fonts take their size from the screen scale and their face from the dialog template helpers.
 */
#include "qwl/draw.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <mutex>

#include "qwl/dialogtemplate.h"
#include "qwl/resources.h"
#include "qwl/screen.h"

namespace qwl {

namespace {
// Text without its marks; mnemonic is an index into that stripped text, or -1 for none.
struct Piece {
  pellard::ustring text;
  int mnemonic = -1;
};

// Removes the mnemonic marks: "&&" is one "&", "&x" underlines x.
Piece StripPrefix(std::wstring_view s, bool noPrefix) {
  Piece p;
  if (noPrefix) {
    p.text = pellard::ustring(s);
    return p;
  }
  // Only the first mark sets the mnemonic, later ones are just removed. "A&&B &Save" becomes "A&B
  // Save" with mnemonic 4, the length of the output when the mark is met. A lone "&" at the end is
  // dropped.
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != L'&' && p.mnemonic < 0) p.mnemonic = static_cast<int>(p.text.size());
    } else if (s[i] == L'&') {
      continue;
    }
    p.text += s[i];
  }
  return p;
}

// Returns at least one line, even for empty text, and a break at the end adds an empty line.
std::vector<pellard::ustring> SplitLines(const pellard::ustring& s) {
  std::vector<pellard::ustring> out(1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Skipping the CR of a CR LF pair leaves the LF to make the break, so the pair counts once.
    if (s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n') continue;
    if (s[i] == L'\n' || s[i] == L'\r') {
      out.emplace_back();
      continue;
    }
    out.back() += s[i];
  }
  return out;
}

// Word-wraps one line to width (a word longer than width keeps a line of its own).
std::vector<pellard::ustring> Wrap(const pellard::ustring& line, int width, const TextMeasure& m) {
  // Greedy fill: a word joins the current line while the joined text still fits. At one pixel per
  // character and width 5, "ab cd ef" gives "ab cd" and "ef". Runs of spaces shrink to one, spaces
  // at either end vanish, and an empty line still yields one empty entry.
  std::vector<pellard::ustring> out;
  pellard::ustring current;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t j = i;
    while (j < line.size() && line[j] != L' ') ++j;
    const pellard::ustring word = line.substr(i, j - i);
    const pellard::ustring candidate = current.empty() ? word : pellard::ustring(current + L" " + word);
    if (!current.empty() && m.width(candidate) > width) {
      out.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    i = j;
    while (i < line.size() && line[i] == L' ') ++i;
  }
  out.push_back(current);
  return out;
}

// Cuts characters from the end until the rest plus the dots fits. If nothing fits, the dots alone
// are returned, even when they are wider than width.
pellard::ustring Ellipsis(const pellard::ustring& s, int width, const TextMeasure& m) {
  if (m.width(s) <= width) return s;
  pellard::ustring t = s;
  while (!t.empty() && m.width(t + L"...") > width) t.pop_back();
  return t + L"...";
}
}  // namespace

// Computes positions only and paints nothing, so it can run with any TextMeasure. Steps run in a
// fixed order: strip marks, split or wrap, locate the mnemonic, shorten, then place.
DrawTextLayout LayoutDrawText(std::wstring_view text, const CRect& rect, UINT flags, const TextMeasure& m) {
  DrawTextLayout out;
  const Piece p = StripPrefix(text, flags & DT_NOPREFIX);
  std::vector<pellard::ustring> lines;
  int mnemonicLine = 0, mnemonicPos = p.mnemonic;
  if (flags & DT_SINGLELINE) {
    pellard::ustring one = p.text;
    // Each break character is replaced one for one, so the length stays the same and the mnemonic
    // index remains valid. DT_WORDBREAK has no effect in this branch.
    std::replace(one.begin(), one.end(), L'\n', L' ');
    std::replace(one.begin(), one.end(), L'\r', L' ');
    lines.push_back(one);
  } else {
    for (const pellard::ustring& l : SplitLines(p.text)) {
      if (flags & DT_WORDBREAK) {
        for (auto& w : Wrap(l, rect.Width(), m)) lines.push_back(w);
      } else {
        lines.push_back(l);
      }
    }
    // The underlined character's line and place after splitting.
    int left = mnemonicPos;
    mnemonicPos = -1;
    if (left >= 0) {
      std::size_t acc = 0;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        if (static_cast<std::size_t>(left) < acc + lines[k].size()) {
          mnemonicLine = static_cast<int>(k);
          mnemonicPos = left - static_cast<int>(acc);
          break;
        }
        acc += lines[k].size() + 1;
      }
    }
  }
  if (flags & DT_END_ELLIPSIS) {
    for (auto& l : lines) {
      const pellard::ustring e = Ellipsis(l, rect.Width(), m);
      if (e != l) l = e;
    }
  }
  const int h = m.lineHeight * static_cast<int>(lines.size());
  int top = rect.top;
  // Vertical alignment applies to single-line text only; more lines start at the top. With both
  // flags set, DT_BOTTOM wins. A 13-pixel line in a 20-pixel box is moved down by 3.
  if (flags & DT_SINGLELINE) {
    if (flags & DT_VCENTER) top = rect.top + (rect.Height() - m.lineHeight) / 2;
    if (flags & DT_BOTTOM) top = rect.bottom - m.lineHeight;
  }
  int maxWidth = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int w = m.width(lines[k]);
    maxWidth = std::max(maxWidth, w);
    int x = rect.left;
    // When only measuring, lines stay at the left edge, since the rectangle's width is what is
    // being worked out. Otherwise DT_RIGHT overrides DT_CENTER.
    if (!(flags & DT_CALCRECT)) {
      if (flags & DT_CENTER) x = rect.left + (rect.Width() - w) / 2;
      if (flags & DT_RIGHT) x = rect.right - w;
    }
    DrawTextLine line{lines[k], x, top + m.lineHeight * static_cast<int>(k), -1};
    // The upper bound matters after DT_END_ELLIPSIS, which may have shortened the line so far that
    // the index lies beyond its end.
    if (static_cast<int>(k) == mnemonicLine && mnemonicPos >= 0 &&
        mnemonicPos < static_cast<int>(lines[k].size())) {
      line.mnemonic = mnemonicPos;
    }
    out.lines.push_back(line);
  }
  if (flags & DT_CALCRECT) {
    out.bounds = CRect(rect.left, rect.top, rect.left + maxWidth, rect.top + h);
  } else {
    // Starts from the opposite edges so that the lines pull the bounds in around the text:
    // left-aligned text 40 wide in a box from 0 to 100 gives 0..40.
    int l = rect.right, r = rect.left;
    for (const auto& line : out.lines) {
      l = std::min(l, line.x);
      r = std::max(r, line.x + m.width(line.text));
    }
    out.bounds = CRect(std::min(l, r), top, std::max(l, r), top + h);
  }
  return out;
}

// The lambda holds its own copy of the metrics, so the result can outlive the font passed in.
TextMeasure MeasureOf(const QFont& font) {
  const QFontMetrics fm(font);
  return TextMeasure{
      [fm](std::wstring_view s) {
        return fm.horizontalAdvance(QString::fromWCharArray(s.data(), static_cast<qsizetype>(s.size())));
      },
      fm.height()};
}

int DrawTextWin(QPainter& painter, std::wstring_view text, RECT& rect, UINT flags) {
  const TextMeasure m = MeasureOf(painter.font());
  const DrawTextLayout layout = LayoutDrawText(text, CRect(rect), flags, m);
  // Measuring writes the computed bounds back into the caller's rect and returns before painting;
  // without DT_CALCRECT rect is left unchanged.
  if (flags & DT_CALCRECT) {
    rect = layout.bounds;
    return layout.bounds.Height();
  }
  painter.save();
  // Intersecting keeps a clip the caller has already set; restore() below brings that clip back.
  if (!(flags & DT_NOCLIP)) painter.setClipRect(CRect(rect).toQRect(), Qt::IntersectClip);
  const QFontMetrics fm(painter.font());
  for (const DrawTextLine& line : layout.lines) {
    const QString s = QString::fromWCharArray(line.text.data(), static_cast<qsizetype>(line.text.size()));
    // The layout gives the top of a line but drawText expects the baseline, hence the added
    // ascent.
    painter.drawText(QPoint(line.x, line.y + fm.ascent()), s);
    if (line.mnemonic >= 0) {
      // Measures the text before the mark to find where the underline starts. It sits one pixel
      // below the baseline and ends at x1 - 1, because drawLine paints its end point too.
      const int x0 = line.x + fm.horizontalAdvance(s.left(line.mnemonic));
      const int x1 = x0 + fm.horizontalAdvance(s.mid(line.mnemonic, 1));
      const int y = line.y + fm.ascent() + 1;
      painter.drawLine(x0, y, x1 - 1, y);
    }
  }
  painter.restore();
  return layout.bounds.Height();
}

// Fast path for plain one-line text, which is shaped once and then reused. A flag outside kKept,
// an active "&" mark, a line break or a tab sends the call to DrawTextWin.
void CachedText::Draw(QPainter& painter, std::wstring_view text, const RECT& rect, UINT flags) {
  constexpr UINT kKept = DT_LEFT | DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
  const bool marks = !(flags & DT_NOPREFIX) && text.find(L'&') != std::wstring_view::npos;
  if ((flags & ~kKept) != 0 || marks || text.find_first_of(L"\r\n\t") != std::wstring_view::npos) {
    // DrawTextWin takes a writable rect and fills it under DT_CALCRECT, so it gets a copy and the
    // caller's stays as it was.
    RECT r = rect;
    DrawTextWin(painter, text, r, flags);
    return;
  }
  // The entries belong to one font, as shaping and widths depend on it; a change of font empties
  // the cache. A negative m_lineHeight also forces this set-up.
  if (m_lineHeight < 0 || painter.font() != m_font) {
    m_entries.clear();
    m_font = painter.font();
    m_lineHeight = QFontMetrics(m_font).height();
  }
  auto it = m_entries.find(text);
  if (it == m_entries.end()) {
    // A full cache is emptied as a whole instead of dropping single entries, so the text being
    // added always starts from a clean map.
    if (m_entries.size() >= m_capacity) m_entries.clear();
    const QString s = QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
    Entry entry;
    entry.text.setText(s);
    // QStaticText would otherwise guess the format and could read text with tags as rich text.
    entry.text.setTextFormat(Qt::PlainText);
    entry.text.prepare(QTransform(), m_font);
    entry.width = QFontMetrics(m_font).horizontalAdvance(s);
    // The key is an owned string because the caller's view need not outlive this call.
    it = m_entries.emplace(std::wstring(text), std::move(entry)).first;
    ++m_shaped;
  }
  // The placement of LayoutDrawText for one line.
  const CRect box(rect);
  int top = box.top;
  if (flags & DT_SINGLELINE) {
    if (flags & DT_VCENTER) top = box.top + (box.Height() - m_lineHeight) / 2;
    if (flags & DT_BOTTOM) top = box.bottom - m_lineHeight;
  }
  int x = box.left;
  if (flags & DT_CENTER) x = box.left + (box.Width() - it->second.width) / 2;
  if (flags & DT_RIGHT) x = box.right - it->second.width;
  painter.save();
  if (!(flags & DT_NOCLIP)) painter.setClipRect(box.toQRect(), Qt::IntersectClip);
  // drawStaticText takes the top left corner, so no ascent is added here, unlike in DrawTextWin.
  painter.drawStaticText(QPoint(x, top), it->second.text);
  painter.restore();
}

// weight is the share of a: 255 gives a and 0 gives b. Adding 127 rounds to the nearest value: 200
// and 100 at weight 128 give (25600 + 12700 + 127) / 255 = 150.
COLORREF MixColors(COLORREF a, COLORREF b, int weight) {
  weight = std::clamp(weight, 0, 255);
  auto mix = [weight](int x, int y) { return (x * weight + y * (255 - weight) + 127) / 255; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

QColor ToQColor(COLORREF c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
COLORREF FromQColor(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

namespace {
// Reads the palette on each call instead of storing it, so a palette change takes effect at the
// next lookup. Without an application object it falls back to a default QPalette, and an index not
// listed gets the window colour.
class PaletteColors final : public SysColors {
 public:
  COLORREF Get(int index) const override {
    const QPalette p = QApplication::instance() ? QApplication::palette() : QPalette();
    switch (index) {
      case COLOR_BTNFACE:
      case COLOR_MENU:
        return FromQColor(p.color(QPalette::Button));
      case COLOR_HIGHLIGHT:
        return FromQColor(p.color(QPalette::Highlight));
      case COLOR_HIGHLIGHTTEXT:
        return FromQColor(p.color(QPalette::HighlightedText));
      case COLOR_INFOBK:
        return FromQColor(p.color(QPalette::ToolTipBase));
      case COLOR_INFOTEXT:
        return FromQColor(p.color(QPalette::ToolTipText));
      case COLOR_WINDOW:
        return FromQColor(p.color(QPalette::Base));
      case COLOR_WINDOWTEXT:
      case COLOR_MENUTEXT:
      case COLOR_BTNTEXT:
        return FromQColor(p.color(QPalette::Text));
      case COLOR_INACTIVECAPTIONTEXT:
        // The lists draw a selection without the focus in it on the button face: it stays
        // readable in the ink of text, where the greyed ink would be grey on grey.
        return FromQColor(p.color(QPalette::Text));
      case COLOR_GRAYTEXT:
        return FromQColor(p.color(QPalette::Disabled, QPalette::Text));
      case COLOR_BTNSHADOW:
        return FromQColor(p.color(QPalette::Dark));
      case COLOR_BTNHIGHLIGHT:
        return FromQColor(p.color(QPalette::Light));
      default:
        return FromQColor(p.color(QPalette::Window));
    }
  }
};
}  // namespace

std::shared_ptr<SysColors> SysColors::CreateDefault() {
  return std::make_shared<PaletteColors>();
}

// The flag bit is masked off first, because lookups such as PaletteColors::Get compare bare
// indices.
COLORREF GetSysColor(int index) {
  return SysColorService::Get()->Get(index & ~SYS_COLOR_INDEX_FLAG);
}
COLORREF GetDlgSysColor(int index) {
  return GetSysColor(index);
}

// Paints push-button bevels only; other types return without drawing. Only the inactive and pushed
// bits of state have an effect.
void DrawFrameControl(QPainter& painter, const RECT& rect, UINT type, UINT state) {
  if (type != DFC_BUTTON) return;
  QStyleOptionButton o;
  o.rect = CRect(rect).toQRect();
  o.state = (state & DFCS_INACTIVE) ? QStyle::State_None : QStyle::State_Enabled;
  o.state |= (state & DFCS_PUSHED) ? QStyle::State_Sunken : QStyle::State_Raised;
  QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &o, &painter);
}

void DrawFocusRect(QPainter& painter, const RECT& rect) {
  QStyleOptionFocusRect o;
  o.rect = CRect(rect).toQRect();
  // Some styles draw the focus frame only when this state is set.
  o.state = QStyle::State_KeyboardFocusChange;
  QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &painter);
}

void ExcludeClipRect(QPainter& painter, const RECT& rect) {
  // A painter without a clip has no region to subtract from, so the viewport stands in. The new
  // clip stays in force afterwards; a caller that needs the old one must save and restore the
  // painter.
  const QRegion current = painter.hasClipping() ? painter.clipRegion() : QRegion(painter.viewport());
  painter.setClipRegion(current.subtracted(QRegion(CRect(rect).toQRect())));
}

// --- ImageList ----------------------------------------------------------------------------------------
BOOL ImageList::Create(int cx, int cy, UINT flags, int initial, int) {
  // A size that is not positive fails before anything is changed. Success discards the images held
  // so far, and the last parameter is ignored.
  if (cx <= 0 || cy <= 0) return FALSE;
  m_cx = cx;
  m_cy = cy;
  m_flags = flags;
  m_images.clear();
  m_images.reserve(static_cast<std::size_t>(std::max(0, initial)));
  return TRUE;
}

int ImageList::Add(const QIcon& icon) {
  if (!IsCreated() || icon.isNull()) return -1;
  // QIcon::pixmap may return less than the size asked for, so the result is stretched to the exact
  // cell size.
  m_images.push_back(
      icon.pixmap(m_cx, m_cy).scaled(m_cx, m_cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return GetImageCount() - 1;
}

// Cuts a horizontal strip into cells and returns the index of the first one. A strip 70 wide with
// 16-pixel cells adds 4 images and ignores the last 6 columns; one narrower than a cell adds none
// and returns -1.
int ImageList::Add(const QImage& bitmap, COLORREF maskColor) {
  if (!IsCreated() || bitmap.isNull()) return -1;
  QImage img = bitmap.convertToFormat(QImage::Format_ARGB32);
  if (m_flags & ILC_MASK) {
    const QRgb mask = qRgb(GetRValue(maskColor), GetGValue(maskColor), GetBValue(maskColor));
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        // Compares colour without alpha and makes matching pixels fully transparent. The
        // conversion to ARGB32 above is what allows a scan line to be read as QRgb.
        if ((line[x] & 0xFFFFFF) == (mask & 0xFFFFFF)) line[x] = 0;
      }
    }
  }
  const int first = GetImageCount();
  for (int x = 0; x + m_cx <= img.width(); x += m_cx)
    m_images.push_back(QPixmap::fromImage(img.copy(x, 0, m_cx, m_cy)));
  return GetImageCount() > first ? first : -1;
}

// An index out of range, such as -1, appends; a valid one replaces in place, so the other indices
// stay the same.
int ImageList::ReplaceIcon(int index, const QIcon& icon) {
  if (index < 0 || index >= GetImageCount()) return Add(icon);
  m_images[static_cast<std::size_t>(index)] = icon.pixmap(m_cx, m_cy);
  return index;
}

// -1 clears the list. Removing a single image moves the later ones down by one, so indices stored
// elsewhere for them must be adjusted.
BOOL ImageList::Remove(int index) {
  if (index == -1) {
    m_images.clear();
    return TRUE;
  }
  if (index < 0 || index >= GetImageCount()) return FALSE;
  m_images.erase(m_images.begin() + index);
  return TRUE;
}

BOOL ImageList::DrawIndirect(QPainter& painter, int index, POINT pt, UINT style, COLORREF foreground) const {
  if (index < 0 || index >= GetImageCount()) return FALSE;
  // Painting on this copy detaches it, so the tint does not reach the stored image. SourceAtop
  // keeps the image's own alpha, which leaves transparent areas untinted, and alpha 128 mixes in
  // about half of the foreground.
  QPixmap pm = m_images[static_cast<std::size_t>(index)];
  if (style & ILD_BLEND50) {
    QPainter p(&pm);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QColor c = ToQColor(foreground);
    c.setAlpha(128);
    p.fillRect(pm.rect(), c);
  }
  painter.drawPixmap(pt.x, pt.y, pm);
  return TRUE;
}

QIcon ImageList::GetIcon(int index) const {
  return (index >= 0 && index < GetImageCount()) ? QIcon(m_images[static_cast<std::size_t>(index)]) : QIcon();
}

QPixmap ImageList::GetPixmap(int index) const {
  return (index >= 0 && index < GetImageCount()) ? m_images[static_cast<std::size_t>(index)] : QPixmap();
}

// Works like DrawIndirect, but takes the tint from the system highlight colour.
BOOL ImageList::Draw(QPainter& painter, int index, POINT pt, UINT style) const {
  if (index < 0 || index >= GetImageCount()) return FALSE;
  QPixmap pm = m_images[static_cast<std::size_t>(index)];
  if (style & ILD_BLEND50) {
    QPainter p(&pm);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QColor c = ToQColor(GetSysColor(COLOR_HIGHLIGHT));
    c.setAlpha(128);
    p.fillRect(pm.rect(), c);
  }
  painter.drawPixmap(pt.x, pt.y, pm);
  return TRUE;
}

// Changes the stored image for good. Each visible pixel gets the new colour but keeps its alpha,
// so soft edges stay soft.
BOOL ImageList::Recolor(int index, COLORREF c) {
  if (index < 0 || index >= GetImageCount()) return FALSE;
  QImage img = m_images[static_cast<std::size_t>(index)].toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int a = qAlpha(line[x]);
      if (a > 0) line[x] = qRgba(GetRValue(c), GetGValue(c), GetBValue(c), a);
    }
  }
  m_images[static_cast<std::size_t>(index)] = QPixmap::fromImage(img);
  return TRUE;
}

// Adds indicator, spacing and label width as the widget's own style and font give them. Returns 0
// for widgets other than check boxes and radio buttons, and for those without text.
int MarkAndTextWidth(const QWidget& widget) {
  const auto* box = qobject_cast<const QAbstractButton*>(&widget);
  const bool radio = qobject_cast<const QRadioButton*>(&widget) != nullptr;
  if (!box || !(radio || qobject_cast<const QCheckBox*>(&widget)) || box->text().isEmpty()) return 0;
  // Removes each "&" that is not followed by another: "&Save" becomes "Save" and "A&&B" becomes
  // "A&B", the text as it appears on screen.
  const QString shown = QString(box->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
  const QStyle& style = *box->style();
  return style.pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, box) +
         style.pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
         box->fontMetrics().horizontalAdvance(shown);
}

}  // namespace qwl

namespace pellard {

namespace {
QColor WithOpacity(qwl::COLORREF c, int opacity) {
  QColor q = qwl::ToQColor(c);
  q.setAlpha(std::clamp(opacity, 0, 255));
  return q;
}
}  // namespace

void CDCEx::SmoothLine(qwl::POINT a, qwl::POINT b, qwl::COLORREF colour, int width, int opacity) {
  m_p.save();
  m_p.setRenderHint(QPainter::Antialiasing);
  // Round caps let segments that share an end point join without a notch.
  m_p.setPen(QPen(WithOpacity(colour, opacity), width, Qt::SolidLine, Qt::RoundCap));
  m_p.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
  m_p.restore();
}

void CDCEx::Circle(qwl::POINT c, int radius, qwl::COLORREF colour, int width, int opacity) {
  m_p.save();
  m_p.setRenderHint(QPainter::Antialiasing);
  m_p.setPen(QPen(WithOpacity(colour, opacity), width));
  // Without this, a brush already set on the painter would fill the ring.
  m_p.setBrush(Qt::NoBrush);
  m_p.drawEllipse(QPoint(c.x, c.y), radius, radius);
  m_p.restore();
}

void CDCEx::FilledCircle(qwl::POINT c, int radius, qwl::COLORREF colour, int opacity) {
  m_p.save();
  m_p.setRenderHint(QPainter::Antialiasing);
  // An outline would make the disc larger than radius.
  m_p.setPen(Qt::NoPen);
  m_p.setBrush(WithOpacity(colour, opacity));
  m_p.drawEllipse(QPoint(c.x, c.y), radius, radius);
  m_p.restore();
}

// On a bad size or failed allocation m_painter stays null, which is the state Commit tests for.
CCompatibleDC::CCompatibleDC(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return;
  m_image = QImage(cx, cy, QImage::Format_ARGB32_Premultiplied);
  if (m_image.isNull()) return;
  // A new QImage has undefined contents, so it must be cleared before anything is blended onto it.
  m_image.fill(Qt::transparent);
  m_painter = std::make_unique<QPainter>(&m_image);
}

CCompatibleDC::~CCompatibleDC() = default;

// Ends painting so that the pixels are complete, which means nothing more can be drawn through
// this painter. The object itself stays allocated, so a later Commit still copies the image.
const QImage& CCompatibleDC::GetImage() {
  if (m_painter) m_painter->end();
  return m_image;
}

void CCompatibleDC::Commit(QPainter& target, int x, int y) {
  if (!m_painter) return;
  target.drawImage(QPoint(x, y), GetImage());
}

bool CIcon::LoadFromResource(const qwl::ResourceModule* module, unsigned id, int size) {
  // The members are set only after every check has passed, so a failed load keeps the previous
  // icon and size.
  const qwl::IconResource* r = qwl::FindIconResource(id, module);
  if (!r || !r->render || size <= 0) return false;
  const QImage img = r->render(size);
  if (img.isNull()) return false;
  m_icon = QIcon(QPixmap::fromImage(img));
  m_size = size;
  return true;
}

// Loads the icons in order and maps each loaded id to its index. An icon that fails takes up no
// slot, so later images move forward; look indices up in the map instead of counting ids. The
// result is then false, though the remaining icons are still loaded.
bool CImageList::CreateFromIds(std::map<unsigned, int>& idToIndex, int, int cx, int cy, unsigned flags,
                               const qwl::ResourceModule* module, std::initializer_list<unsigned> ids) {
  // Every policy draws at the best-fitting size; the value is kept for the callers' signature.
  idToIndex.clear();
  if (!Create(cx, cy, flags, static_cast<int>(ids.size()), 1)) return false;
  bool all = true;
  for (unsigned id : ids) {
    // An id of 0 ends the list early.
    if (id == 0) break;
    const int side = CIcon::FindBestIconSize(std::max(cx, cy), CIcon::EnumAllIconSizes(module, id));
    CIcon icon;
    const int index = icon.LoadFromResource(module, id, side) ? Add(icon.icon()) : -1;
    if (index < 0) {
      all = false;
      continue;
    }
    idToIndex[id] = index;
  }
  return all;
}

// Picks the smallest size that is not below wanted, else the largest: from 16, 32 and 48, wanting
// 24 gives 32 and wanting 64 gives 48. An empty list returns wanted itself, which also covers ids
// EnumAllIconSizes cannot find.
int CIcon::FindBestIconSize(int wanted, const std::vector<int>& sizes) {
  if (sizes.empty()) return wanted;
  std::vector<int> s = sizes;
  std::sort(s.begin(), s.end());
  for (int v : s) {
    if (v >= wanted) return v;
  }
  return s.back();
}

std::vector<int> CIcon::EnumAllIconSizes(const qwl::ResourceModule* module, unsigned id) {
  const qwl::IconResource* r = qwl::FindIconResource(id, module);
  return r ? r->sizes : std::vector<int>{};
}

CGUIFonts::CGUIFonts() {
  // At scale 1.5 this gives 12 points, which DialogFont turns into 16 pixels.
  const int pt = static_cast<int>(qwl::ScaledPointSize(8, GetScaleFactor(true)));
  m_normal = qwl::DialogFont(L"Tahoma", pt);
  m_bold = m_normal;
  m_bold.setBold(true);
  m_mono = qwl::DialogFont(L"Courier New", pt);
  // An ordinary text face is enough because SymbolChar translates the symbol codes to Unicode
  // characters.
  m_symbol = qwl::DialogFont(L"Tahoma", pt);
}

wchar_t CGUIFonts::SymbolChar(unsigned code) {
  switch (code) {
    case 0xFC:
      return L'\u2713';  // check mark
    case 0x6C:
      return L'\u25CF';  // radio dot
    case 0xE1:
      return L'\u25B2';  // ascending
    case 0xE2:
      return L'\u25BC';  // descending
    default:
      // Other codes pass through unchanged as characters.
      return static_cast<wchar_t>(code);
  }
}

const CGUIFonts& GetGUIFonts() {
  static std::once_flag once;
  static CGUIFonts* fonts = nullptr;
  // Created on first use and never deleted, so the reference stays valid until the process ends.
  // The scale is read only then; later changes do not reach these fonts.
  std::call_once(once, [] { fonts = new CGUIFonts; });
  return *fonts;
}

int CLogFont::GetDefaultHeight() {
  return qwl::MulDiv(static_cast<int>(qwl::ScaledPointSize(8, GetScaleFactor(true))), 96, 72);
}

// height is in pixels and is raised to at least 1. Weights collapse to two, bold from 700 upwards
// and normal below, and the last parameter is ignored.
QFont CLogFont::Make(std::wstring_view face, int height, int weight, int) {
  QFont f(qwl::SubstituteFace(face));
  f.setPixelSize(std::max(1, height));
  f.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
  return f;
}

}  // namespace pellard
