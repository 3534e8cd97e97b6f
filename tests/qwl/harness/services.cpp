// The store header names a member after a word Qt reserves, so it comes before any Qt header.
#include <pellard/store.h>

#include "qwl/harness/services.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "qwl/tipdlg.h"
#include "qwl/window.h"

namespace qwl::testing {

// The decider is asked first. When it gives an answer the queue is left alone, so a queued answer
// waits for the next box the decider declines. With an empty queue as well, the default is
// returned, IDOK unless a test changed it.
int ScriptedMessageBoxes::Show(const MessageBoxRequest& r) {
  // Counted before the answer is decided: a thread polling Opened() sees the box while the decider
  // is still running, whereas m_boxes gets its record only at the end.
  ++m_opened;
  int answer = m_default;
  std::optional<int> decided;
  if (decider) decided = decider(r);
  if (decided) {
    answer = *decided;
  } else if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  // The record keeps the owner's handle and not the Window pointer, so it can still be compared
  // after the owner is destroyed.
  m_boxes.push_back({r.text, r.caption, r.style, answer, r.owner ? r.owner->m_hWnd : nullptr});
  return answer;
}

// An index without a case comes back black, so a test that paints with a further system colour
// needs its own case here.
COLORREF FixedSysColors::Get(int index) const {
  switch (index) {
    case COLOR_BTNFACE:
    case COLOR_MENU:
      return RGB(0xE0, 0xE0, 0xE0);
    case COLOR_HIGHLIGHT:
      return RGB(0x00, 0x33, 0x99);
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_WINDOW:
      return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_GRAYTEXT:
      return RGB(0x80, 0x80, 0x80);
    case COLOR_INFOBK:
      return RGB(0xFF, 0xFF, 0xE1);
    default:
      return RGB(0, 0, 0);
  }
}

// Members are built in the order the class declares them, not the order written here: the doubles
// must stay declared before the slots, which receive them.
WindowTestEnv::WindowTestEnv(int width, int height, double scale)
    : m_screen(std::make_shared<FixedScreenMetrics>(width, height, scale)),
      m_boxes(std::make_shared<ScriptedMessageBoxes>()),
      m_help(std::make_shared<RecordingHelpViewer>()),
      m_keys(std::make_shared<FixedKeyState>()),
      m_cursor(std::make_shared<CountingWaitCursor>()),
      m_files(std::make_shared<ScriptedFileDialogs>()),
      m_colors(std::make_shared<ScriptedColorDialogs>()),
      m_clock(std::make_shared<pellard::ManualClock>(0xFFFF0000ull, 1'700'000'000'000)),
      m_screenSlot(m_screen),
      m_boxSlot(m_boxes),
      m_helpSlot(m_help),
      m_keySlot(m_keys),
      m_cursorSlot(m_cursor),
      m_fileSlot(m_files),
      m_colorDialogSlot(m_colors),
      m_colorSlot(std::make_shared<FixedSysColors>()),
      m_clockScope(m_clock) {
  pellard::SetProcessSettingsStore(pellard::SettingsStore::InMemory());
  // The observer captures this and writes to tips, so it must not outlive the environment.
  SetTipObserver(
      [this](const pellard::ustring& text, bool shown) { tips.push_back((shown ? L"+" : L"-") + text); });
}

WindowTestEnv::~WindowTestEnv() {
  // Done in the destructor's body, while tips still exists; a tip reported later finds no
  // observer.
  SetTipObserver(nullptr);
  pellard::SetProcessSettingsStore(nullptr);
}

bool SaveScreenshot(const QWidget* widget, const QString& path) {
  if (!widget) return false;
  return const_cast<QWidget*>(widget)->grab().save(path, "PNG");
}

QColor PixelAt(const QWidget* widget, QPoint p) {
  if (!widget) return {};
  // The point counts pixels of the grabbed image, which on a scaled display are device pixels. A
  // null widget gives an invalid colour.
  return const_cast<QWidget*>(widget)->grab().toImage().pixelColor(p);
}

bool ImagesClose(const QImage& a, const QImage& b, int tolerance, int* differing) {
  // Images of different size leave `differing` unwritten, so the caller should set it beforehand.
  if (a.size() != b.size()) return false;
  // One 32-bit format for both, so that the scan lines below can be read as QRgb.
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      // The largest channel difference decides, not the sum: with tolerance 2, differences of 2,
      // 2, 2 and 0 pass, while 3, 0, 0 and 0 count the pixel.
      const int d =
          std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                    std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
      if (d > tolerance) ++count;
    }
  }
  if (differing) *differing = count;
  return count == 0;
}

}  // namespace qwl::testing
