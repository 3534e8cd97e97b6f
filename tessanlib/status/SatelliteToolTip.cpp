/*
 * Lays out and paints the satellite pop-up in one downward pass. Show stores the record and the
 * brief flag, then creates the window; DrawContent reads both, draws icon, label, value table,
 * signal table and notes in turn, and reports the area used. What it drew is gathered in a local
 * Drawing that replaces m_drawing only on completion.
 */
#include "tessanlib/status/SatelliteToolTip.h"

#include <algorithm>

#include <QPainter>

#include "pellard/translator.h"
#include "qwl/draw.h"
#include "qwl/screen.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/satellites.h"
#include "tessanlib/status/res/SatelliteViewResources.h"

namespace {

namespace C = corvel::zqv::Constellation;
using SatelliteToolTipEColumn = CSatelliteInfoEx::EColumn;

// Spacings of the layout, in pixels.
constexpr int kIconGap = 5;
constexpr int kSectionGap = 10;
constexpr int kNoteGap = 5;
constexpr std::uint32_t kScintillationColour = 0x0000FF;  // red, as COLORREF

// The value table's titles (string ids) and the value each gives.
struct SatelliteToolTipField {
  unsigned title;
  pellard::ustring (CSatelliteInfoEx::*value)() const;
};
// GetSS has to stay the last entry here and in kOtherFields, because the brief form drops whatever
// stands last.
constexpr SatelliteToolTipField kGlonassFields[] = {
    {3165, &CSatelliteInfoEx::GetSVN}, {3156, &CSatelliteInfoEx::GetFCN}, {3157, &CSatelliteInfoEx::GetElevation},
    {3158, &CSatelliteInfoEx::GetAzimuth}, {3163, &CSatelliteInfoEx::GetTC}, {3164, &CSatelliteInfoEx::GetSS},
};
constexpr SatelliteToolTipField kOtherFields[] = {
    {3225, &CSatelliteInfoEx::GetSVN}, {3157, &CSatelliteInfoEx::GetElevation}, {3158, &CSatelliteInfoEx::GetAzimuth},
    {3163, &CSatelliteInfoEx::GetTC}, {3164, &CSatelliteInfoEx::GetSS},
};

CSatellitesRegistry& Registry() {
  static CSatellitesRegistry registry;
  return registry;
}

// Both bounds are exclusive, so this depends on the order of the enumerators: NONE and OTHER get
// no signal table.
bool HasSignalRows(int constellation) {
  return constellation > C::NONE && constellation < C::OTHER;
}

}  // namespace

CSatelliteToolTip::CSatelliteToolTip() : m_satellite(C::OTHER) {
  tessanlib::status::EnsureSatelliteViewResources();
}

qwl::BOOL CSatelliteToolTip::Show(qwl::Window* parent, const qwl::SIZE& size, const SatelliteInfo& satellite,
                                  bool brief, qwl::DWORD lifetimeMs) {
  // Record and flag are set before Create, so they are in place whenever DrawContent runs for this
  // pop-up.
  m_satellite = CSatelliteInfoEx(satellite);
  m_brief = brief;
  return Create(parent, size, lifetimeMs, 0);
}

// While drawing, size.cx holds the rightmost edge reached and size.cy the top of the next block;
// each block must advance them for the next one to land below it.
bool CSatelliteToolTip::DrawContent(QPainter& dc, qwl::SIZE& size) {
  Drawing d;
  const int screenW = pellard::GetSystemMetrics(qwl::SM_CXFULLSCREEN);
  const int screenH = pellard::GetSystemMetrics(qwl::SM_CYFULLSCREEN);
  const pellard::CGUIFonts& fonts = pellard::GetGUIFonts();

  // Icon.
  const qwl::SIZE icon = CSatelliteImageLib::GetImageSize();
  d.iconConstellation = m_satellite.GetConstellation(true);
  m_images.Draw(dc, {0, 0}, d.iconConstellation, m_satellite.navigationStatus, m_satellite.scintillation != 0);
  size = icon;

  // Cell size of the tables.
  dc.setFont(fonts.GetBoldFont());
  qwl::RECT cell{0, 0, screenW, screenH};
  // Six bold characters set the width of every table column; DT_CALCRECT only shrinks the
  // rectangle to the text and draws nothing.
  qwl::DrawTextWin(dc, L"00000 ", cell, qwl::DT_CALCRECT);
  const int cw = cell.right - cell.left, rh = cell.bottom - cell.top;

  // Label: the registry's name, else the constellation's long name.
  CSatellitesRegistry::Satellite known;
  // known.name is read only when Find succeeds; otherwise the label falls back to the
  // constellation's long name.
  d.label = Registry().Find(m_satellite.number, known)
                ? pellard::CTranslatorInstance::Ref().Xlate(known.name)
                : CSatelliteInfoEx::GetSystemX(m_satellite.GetConstellation(true), false);
  qwl::RECT label{icon.cx + kIconGap, 0, screenW, rh};
  qwl::DrawTextWin(dc, d.label, label, qwl::DT_CALCRECT | qwl::DT_SINGLELINE);
  qwl::DrawTextWin(dc, d.label, label, qwl::DT_SINGLELINE);
  size.cx = label.right;
  size.cy = label.bottom + kSectionGap;

  // A table of title above value, one column per entry.
  auto table = [&](const std::vector<pellard::ustring>& titles, const std::vector<pellard::ustring>& values) {
    // Titles and values must have equal length, since one index reads both. With cw 40, entry 2
    // starts at x = 80 and five entries need a width of 200.
    for (std::size_t i = 0; i < titles.size(); ++i) {
      const int x = cw * static_cast<int>(i);
      qwl::RECT t{x, size.cy, x + cw, size.cy + rh};
      qwl::DrawTextWin(dc, titles[i], t, 0);
      qwl::RECT v{x, size.cy + rh, x + cw, size.cy + 2 * rh};
      qwl::DrawTextWin(dc, values[i], v, 0);
    }
    if (!titles.empty()) size.cx = std::max<int>(size.cx, cw * static_cast<int>(titles.size()));
    size.cy += 2 * rh;
  };

  const bool glonass = m_satellite.GetConstellation(false) == C::GLONASS;
  std::vector<SatelliteToolTipField> fields(glonass ? std::begin(kGlonassFields) : std::begin(kOtherFields),
                            glonass ? std::end(kGlonassFields) : std::end(kOtherFields));
  if (m_brief) fields.pop_back();
  for (const SatelliteToolTipField& f : fields) {
    d.titles.push_back(CSatelliteInfoEx::ColumnTitle(f.title));
    d.values.push_back((m_satellite.*f.value)());
  }
  table(d.titles, d.values);
  if (m_brief) {
    d.size = size;
    m_drawing = std::move(d);
    return true;
  }

  // Signals of the record's own column set.
  size.cy += kSectionGap;
  if (HasSignalRows(m_satellite.GetConstellation(false))) {
    std::vector<std::pair<SatelliteToolTipEColumn, unsigned>> columns;
    CSatelliteInfoEx::GetColumnsFor(m_satellite.GetConstellation(false), columns);
    for (const auto& [column, title] : columns) {
      // The column set also holds non-signal columns, skipped here. The rest map to signals 0 to
      // 5: COL_SNR3 is 6, and 6 - 4 gives signal 2, the one GetSNR3 reads.
      if (column < CSatelliteInfoEx::COL_SNR1 || column > CSatelliteInfoEx::COL_SNR6) continue;
      d.signalTitles.push_back(CSatelliteInfoEx::ColumnTitle(title));
      d.signalValues.push_back(CSatelliteInfoEx::GetSNRStr(m_satellite.GetColumnSNR(column - CSatelliteInfoEx::COL_SNR1)));
    }
  }
  table(d.signalTitles, d.signalValues);
  size.cy += kSectionGap;

  // Notes, wrapped at the owner's width less a scroll bar, never narrower than the tables.
  dc.setFont(fonts.GetNormalFont());
  // Stays 0 without a live owner window, which leaves the table width as the limit. An owner 400
  // wide with a 17 pixel scroll bar gives 383; a table 420 wide would win over that.
  int wrap = 0;
  if (qwl::Window* owner = GetOwner(); owner && owner->IsWindow()) {
    qwl::RECT r{};
    owner->GetWindowRect(&r);
    wrap = (r.right - r.left) - pellard::GetSystemMetrics(qwl::SM_CXVSCROLL);
  }
  d.wrapRight = std::max<int>(size.cx, wrap);
  auto note = [&](const pellard::ustring& text) {
    qwl::RECT r{0, size.cy + kNoteGap, d.wrapRight, size.cy + screenH + kNoteGap};
    // The first call shrinks r to the wrapped text, the second draws into it. DT_NOPREFIX keeps an
    // ampersand in the text as a plain character.
    qwl::DrawTextWin(dc, text, r, qwl::DT_CALCRECT | qwl::DT_WORDBREAK | qwl::DT_NOPREFIX);
    size.cx = std::max<int>(size.cx, r.right);
    const int h = qwl::DrawTextWin(dc, text, r, qwl::DT_WORDBREAK | qwl::DT_NOPREFIX);
    size.cy = r.top + h;
    d.notes.push_back(text);
  };
  if (m_satellite.scintillation != 0) {
    // The pen is put back afterwards so that the status note does not turn red as well.
    const QPen previous = dc.pen();
    dc.setPen(qwl::ToQColor(kScintillationColour));
    note(g_TessanLibApp.XLoadString(tessanlib::status::IDS_SV_SCINTILLATION));
    dc.setPen(previous);
  }
  std::wstring status = m_satellite.GetSSFull();
  if (!status.empty()) {
    pellard::CTranslatorInstance::Ref().XlateEx(status);
    note(status);
  }
  d.size = size;
  m_drawing = std::move(d);
  return true;
}
