// Where a person finds a window's page cut or covered: a control that leaves the page, two that
// overlap, a one-line label, a check box or a push button whose text is wider than its room, a list
// column whose title is wider than the column.
//
// Thread safety: UI thread.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The rig first: the simulator's headers before Qt's.
#include "program_rig.h"
#include "qwl/listctrl.h"
#include "qwl/sheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>

namespace ferrox::testing {

// A control a person finds cut or covered: the page it is on (the tab's title, empty for a window
// that is no sheet), its control id, the title of a list's column that is cut (empty for any other
// control) and what is wrong.
struct LayoutFault {
  std::string page;
  int id;
  std::string column;
  std::string fault;
};

// The width a one-line label, a check box or a push button needs to show its text whole (its text,
// without the mnemonic marks, in shown); 0 for any other control and for a button its owner draws
// (it shows what the owner draws, an icon as often as its text).
inline int TextWidthNeeded(qwl::Window& control, QString& shown) {
  QWidget& w = *control.GetWidget();
  const auto plain = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); };
  if (auto* label = qobject_cast<QLabel*>(&w); label && !label->wordWrap() && label->pixmap().isNull()) {
    if (label->text().contains(QLatin1Char('\n')) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
      return 0;
    shown = plain(label->text());
    return label->fontMetrics().horizontalAdvance(shown) + 2 * label->margin();
  }
  // A push button's text between the style's button margins and its frame, as the style sizes a
  // button to its text.
  if (auto* button = qobject_cast<QPushButton*>(&w)) {
    if (button->text().isEmpty() || (control.GetStyle() & qwl::BS_TYPEMASK) == qwl::BS_OWNERDRAW) return 0;
    shown = plain(button->text());
    const QStyle& style = *button->style();
    return button->fontMetrics().horizontalAdvance(shown) +
           style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  }
  auto* box = qobject_cast<QAbstractButton*>(&w);
  if (!box || !(qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) || box->text().isEmpty()) return 0;
  // The indicator, its gap and the text: what the box draws (its size hint adds slack).
  const bool radio = qobject_cast<QRadioButton*>(&w) != nullptr;
  shown = plain(box->text());
  return box->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, box) +
         box->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                                   box) +
         box->fontMetrics().horizontalAdvance(shown);
}

// The width a header section needs to show its title whole, as the header itself works it out
// (its margins and an owner-drawn title's insets and mark included): the header's own measure is
// protected, so it is reached through a member pointer, which calls a subclass's override.
inline int SectionWidthNeeded(const QHeaderView& header, int logical) {
  struct Measure : QHeaderView {
    static QSize (QHeaderView::*Member())(int) const { return &Measure::sectionSizeFromContents; }
  };
  return (header.*Measure::Member())(logical).width();
}

// The column titles of a visible list that a person finds cut: a title wider than its column.
// Hidden columns (no width) show nothing to cut.
inline void HeaderFaults(qwl::ListCtrl& list, const std::string& page, std::vector<LayoutFault>& out) {
  for (const QTreeView* view : list.GetWidget()->findChildren<QTreeView*>()) {
    const QHeaderView* header = view->header();
    if (!view->isVisible() || !header || header->isHidden()) continue;
    for (int c = 0; c < header->count(); ++c) {
      const int has = header->sectionSize(c);
      if (header->isSectionHidden(c) || has <= 0) continue;
      const int needed = SectionWidthNeeded(*header, c);
      if (needed <= has) continue;
      const std::string title = list.GetColumnText(c).toUtf8();
      out.push_back({page, list.GetDlgCtrlID(), title,
                     "list " + std::to_string(list.GetDlgCtrlID()) + " column " + std::to_string(c) + " \"" + title +
                         "\" needs " + std::to_string(needed) + " px, has " + std::to_string(has)});
    }
  }
}

// Where a person finds a control cut or covered: a visible control of the window's current page
// that leaves the page, or two that overlap (a group box frames others and is left out of that;
// a label counts as far as its text reaches), a label, check box or push button whose text is
// cut, a list column whose title is cut.
inline void LayoutFaults(qwl::Window& window, std::vector<LayoutFault>& out) {
  auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window);
  qwl::Window& scope = sheet && sheet->GetActivePage() ? *sheet->GetActivePage() : window;
  const std::string page = sheet && sheet->GetActivePage() ? scope.GetWindowText().toUtf8() : std::string();
  QWidget* area = scope.GetWidget();
  if (!area) return;
  const QRect bounds = area->rect();
  struct Placed {
    int id;
    std::string kind;
    QRect rect;
    QRect inked;  // what covers others: a label's text, another control's whole box
    bool frame;
  };
  std::vector<Placed> placed;
  for (qwl::Window* child : scope.GetChildren()) {
    QWidget* w = child->GetWidget();
    if (!w || !child->IsWindowVisible() || w->property("qwl_nonclient").toBool() || w->isWindow()) continue;
    if (w->width() <= 0 || w->height() <= 0) continue;
    const bool frame = qobject_cast<QGroupBox*>(w) || (child->GetStyle() & qwl::BS_TYPEMASK) == qwl::BS_GROUPBOX;
    const QRect rect = w->geometry();
    QRect inked = rect;
    // A label covers what its text covers: a left-aligned label's room past its text is empty.
    if (auto* label = qobject_cast<QLabel*>(w);
        label && (label->alignment() & Qt::AlignLeft) && !label->text().contains(QLatin1Char('\n'))) {
      const int used = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin() + 2;
      inked.setWidth(std::min(rect.width(), used));
    }
    placed.push_back({child->GetDlgCtrlID(), w->metaObject()->className(), rect, inked, frame});
    // A one-line label, a check box or a push button whose text is wider than its room shows the
    // text cut.
    QString shown;
    const int needed = TextWidthNeeded(*child, shown);
    if (needed > rect.width() + 1) {
      out.push_back({page, child->GetDlgCtrlID(), {}, std::string(w->metaObject()->className()) + " " +
                                                      std::to_string(child->GetDlgCtrlID()) + " \"" +
                                                      shown.toStdString() + "\" needs " + std::to_string(needed) +
                                                      " px, has " + std::to_string(rect.width())});
    }
  }
  const auto name = [](const Placed& p) { return p.kind + " " + std::to_string(p.id); };
  const auto text = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  };
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!bounds.contains(placed[i].rect))
      out.push_back({page, placed[i].id, {}, name(placed[i]) + " at " + text(placed[i].rect) + " leaves the page of " + text(bounds)});
    if (placed[i].frame) continue;
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (placed[j].frame || !placed[i].inked.intersects(placed[j].inked)) continue;
      out.push_back({page, placed[i].id, {}, name(placed[i]) + " at " + text(placed[i].rect) + " overlaps " +
                                             name(placed[j]) + " at " + text(placed[j].rect)});
    }
  }
  std::vector<qwl::ListCtrl*> lists;
  VisibleLists(scope, lists);
  for (qwl::ListCtrl* list : lists) HeaderFaults(*list, page, out);
}

}  // namespace ferrox::testing
