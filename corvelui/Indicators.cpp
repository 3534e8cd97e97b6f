/*
 * Keeps a list of named states and paints it as one strip, with an optional note at the right end.
 * AddIndicator and SetIndicatorState change the list and ask for a repaint. Both paint routes,
 * OnPaint and DrawItem, end in Draw, which measures the names, lets Place turn the widths into
 * positions and then draws dots and texts from left to right.
 */
#include "corvelui/Indicators.h"

#include <QPainter>
#include <QPixmap>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/TerminalResources.h"

QWL_BEGIN_MESSAGE_MAP(CIndicators, qwl::Static)
m.Message(qwl::WM_PAINT, &CIndicators::OnPaint);
QWL_END_MESSAGE_MAP()

CIndicators::CIndicators() {
  // Create fills this map from icon id to position in the image list. An id that is absent from it
  // yields -1, and Draw then leaves out the dot but still writes the name.
  std::map<unsigned, int> index;
  m_images.Create(index, pellard::CImageList::kPolicyBestSize, kIconSize, kIconSize, qwl::ILC_COLOR32 | qwl::ILC_MASK,
                  CorvelUIModule(), IDI_DOT_GREY, IDI_DOT_RED, IDI_DOT_GREEN);
  const auto at = [&](unsigned id) {
    const auto found = index.find(id);
    return found == index.end() ? -1 : found->second;
  };
  m_unknown = at(IDI_DOT_GREY);
  m_off = at(IDI_DOT_RED);
  m_on = at(IDI_DOT_GREEN);
}

void CIndicators::PreSubclassWindow() {
  qwl::Static::PreSubclassWindow();
  ModifyStyle(qwl::SS_TYPEMASK, qwl::SS_OWNERDRAW);
}

bool CIndicators::AddIndicator(const pellard::ustring& name, int state) {
  // The size before push_back is the position the new item is about to take. Items are only ever
  // appended, so the positions held in the index stay valid.
  if (!m_index.emplace(name, m_items.size()).second) return false;
  m_items.push_back({name, state});
  Invalidate(qwl::TRUE);
  return true;
}

bool CIndicators::SetIndicatorState(const pellard::ustring& name, int state) {
  const auto found = m_index.find(name);
  if (found == m_index.end()) return false;
  m_items[found->second].state = state;
  Invalidate(qwl::TRUE);
  return true;
}

int CIndicators::GetIndicatorState(const pellard::ustring& name) const {
  const auto found = m_index.find(name);
  return found == m_index.end() ? -1 : m_items[found->second].state;
}

// A state other than on or off, including a number outside EState, gets the grey dot.
int CIndicators::ImageOf(int state) const {
  return state == STATE_ON ? m_on : state == STATE_OFF ? m_off : m_unknown;
}

std::vector<CIndicators::Placed> CIndicators::Place(const std::vector<int>& textWidths, int left) {
  std::vector<Placed> out;
  int x = left;
  for (const int w : textWidths) {
    // With left 0 and widths 30 and 40, the first entry is dot 0, text 16, right 46; the second
    // starts 5 pixels on, at dot 51, text 67, right 107.
    out.push_back({x, x + kIconSize, x + kIconSize + w});
    x = out.back().right + kGap;
  }
  return out;
}

void CIndicators::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  if (dis && dis->hDC) Draw(*dis->hDC);
}

void CIndicators::OnPaint() {
  qwl::CPaintDC dc(this);
  if (dc.IsValid()) Draw(dc.painter());
}

void CIndicators::Draw(QPainter& dc) {
  qwl::CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  // Paired with restore at the end, because the painter may belong to the caller of DrawItem and
  // must get its clip, font and pen back.
  dc.save();
  dc.setClipRect(client.toQRect());
  dc.setFont(pellard::GetGUIFonts().GetNormalFont());
  dc.fillRect(client.toQRect(), qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_BTNFACE)));
  dc.setPen(GetWidget() ? GetWidget()->palette().color(QPalette::WindowText) : QColor(Qt::black));
  const qwl::TextMeasure measure = qwl::MeasureOf(dc.font());
  std::vector<int> widths;
  for (const auto& item : m_items) widths.push_back(measure.width(L" " + item.name));
  const auto placed = Place(widths, client.left);
  // Centres the dot vertically: in a strip 24 pixels high it starts (24 - 16) / 2 = 4 pixels below
  // the top.
  const int top = client.top + (client.Height() - kIconSize) / 2;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const int image = ImageOf(m_items[i].state);
    if (image >= 0) m_images.Draw(dc, image, {placed[i].dot, top}, qwl::ILD_TRANSPARENT);
    qwl::RECT r{placed[i].text, client.top, placed[i].right + 1, client.bottom};
    qwl::DrawTextWin(dc, L" " + m_items[i].name, r, qwl::DT_SINGLELINE | qwl::DT_VCENTER | qwl::DT_NOPREFIX);
  }
  if (!m_note.empty()) {
    // Drawn after the indicators, so the note lies on top where the two overlap.
    qwl::RECT r{client.left, client.top, client.right - kGap, client.bottom};
    qwl::DrawTextWin(dc, m_note, r, qwl::DT_SINGLELINE | qwl::DT_VCENTER | qwl::DT_RIGHT | qwl::DT_NOPREFIX);
  }
  dc.restore();
}

void CIndicators::SetNote(const pellard::ustring& note) {
  m_note = note;
  // A note may be set before the window exists; it is then shown by the first paint.
  if (GetSafeHwnd()) Invalidate();
}
