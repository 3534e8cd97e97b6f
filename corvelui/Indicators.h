// CIndicators: the terminal's status line, named on/off signals side by side, each a coloured dot
// (grey not reported, red off, green on) followed by a space and its name, kGap pixels before the
// next dot. What does not fit is cut off at the right edge. The control knows nothing of ports.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/draw.h>
#include <qwl/static.h>

#include <map>
#include <vector>

#include "pellard/ustring.h"

class CIndicators : public qwl::Static {
 public:
  enum EState { STATE_UNKNOWN = 0, STATE_OFF = 1, STATE_ON = 2 };
  static constexpr int kGap = 5;
  static constexpr int kIconSize = 16;

  CIndicators();

  // False, changing nothing, when the name is already there.
  bool AddIndicator(const pellard::ustring& name, int state);
  // False when there is no indicator of that name.
  bool SetIndicatorState(const pellard::ustring& name, int state);
  std::size_t GetCount() const { return m_items.size(); }
  // The state of a named indicator; -1 when there is none.
  int GetIndicatorState(const pellard::ustring& name) const;
  // A short text at the right end of the strip (the outcome of a send); empty: none.
  void SetNote(const pellard::ustring& note);
  const pellard::ustring& GetNote() const { return m_note; }

  struct Placed {
    int dot;    // left edge of the dot
    int text;   // left edge of " name"
    int right;  // right edge of the text
  };
  // Where each indicator goes in a strip starting at x = left, by the text widths (pure).
  static std::vector<Placed> Place(const std::vector<int>& textWidths, int left);

  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  QWL_DECLARE_MESSAGE_MAP()

 private:
  struct Item {
    pellard::ustring name;
    int state;
  };
  void Draw(QPainter& dc);
  int ImageOf(int state) const;

  pellard::CImageList m_images;
  int m_unknown = -1, m_off = -1, m_on = -1;
  std::vector<Item> m_items;
  std::map<pellard::ustring, std::size_t> m_index;
  pellard::ustring m_note;
};
