// Where a person finds a window's page cut or covered: a control that leaves the page, two that
// overlap, a control on a group box's frame or title, fields of one row that do not line up, a
// one-line label, a check box or a push button whose text is wider than its room, a label whose
// wrapped lines are taller than it, a list column whose title is wider than the column.
//
// Thread safety: UI thread.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The rig first: the simulator's headers before Qt's.
#include "program_rig.h"
#include "qwl/button.h"
#include "qwl/draw.h"
#include "qwl/listctrl.h"
#include "qwl/sheet.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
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
  if (const int needed = qwl::MarkAndTextWidth(w)) {
    shown = plain(qobject_cast<QAbstractButton*>(&w)->text());
    return needed;
  }
  return 0;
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
// that leaves the page (as far as a page that scrolls reaches), or two that overlap (a group box frames others and is left out of that;
// a label counts as far as its text reaches), a label, check box or push button whose text is
// cut, a list column whose title is cut.
inline void LayoutFaults(qwl::Window& window, std::vector<LayoutFault>& out) {
  auto* sheet = dynamic_cast<qwl::PropertySheet*>(&window);
  qwl::Window& scope = sheet && sheet->GetActivePage() ? *sheet->GetActivePage() : window;
  const std::string page = sheet && sheet->GetActivePage() ? scope.GetWindowText().toUtf8() : std::string();
  QWidget* area = scope.GetWidget();
  if (!area) return;
  // A page that scrolls holds its controls within its whole area, which its frame's bars reach;
  // past what they reach, a control is cut as on a page without one.
  QRect bounds = area->rect();
  if (auto* frame = qobject_cast<QScrollArea*>(scope.GetPlacedWidget()); frame && frame->widget() == area) {
    const QSize view = frame->viewport()->size();
    const auto reach = [](const QScrollBar* bar, int seen) {
      return seen + (bar->isVisible() ? bar->maximum() : 0);
    };
    bounds.setSize(bounds.size().boundedTo(
        QSize(reach(frame->horizontalScrollBar(), view.width()), reach(frame->verticalScrollBar(), view.height()))));
  }
  struct Placed {
    int id;
    std::string kind;
    QRect rect;
    QRect inked;  // what covers others: a label's text, another control's whole box
    bool frame;
    QRect inside;  // a group box's room for its controls, below its title, within its frame
    bool field;    // an edit, a combo box or a spin box: what a person types or picks in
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
    QRect inside;
    if (auto* group = qobject_cast<QGroupBox*>(w)) inside = qwl::GroupBoxRoom(*group).translated(rect.topLeft());
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
    placed.push_back({child->GetDlgCtrlID(), w->metaObject()->className(), rect, inked, frame, inside, field});
    // A one-line label, a check box or a push button whose text is wider than its room shows the
    // text cut.
    // A label that wraps its text shows every line it wraps to, or the last ones are cut.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap() && !label->text().isEmpty() &&
                                                label->pixmap().isNull() && label->textFormat() != Qt::RichText) {
      const int high = label->heightForWidth(rect.width());
      if (high > rect.height() + 1) {
        out.push_back({page, child->GetDlgCtrlID(), {}, "QLabel " + std::to_string(child->GetDlgCtrlID()) + " \"" +
                                                        label->text().toStdString() + "\" needs " + std::to_string(high) +
                                                        " px high, has " + std::to_string(rect.height())});
      }
    }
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
  // A control that reaches into a group box lies within the box's room, not on its frame or title.
  const auto container = [&](const Placed& p) -> const Placed* {
    const Placed* found = nullptr;
    for (const Placed& g : placed)
      if (&g != &p && !g.inside.isNull() && g.rect.contains(p.rect) && (!found || found->rect.contains(g.rect))) found = &g;
    return found;
  };
  for (const Placed& g : placed) {
    if (g.inside.isNull()) continue;
    for (const Placed& p : placed) {
      if (&p == &g || p.frame || !p.rect.intersects(g.rect) || g.inside.contains(p.rect)) continue;
      out.push_back({page, p.id, {}, name(p) + " at " + text(p.rect) + " lies on the frame of " + name(g) + " at " +
                                         text(g.rect) + " (its room " + text(g.inside) + ")"});
    }
  }
  // Fields side by side in one row of the same box share their top or their middle.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    if (!a.field) continue;
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& b = placed[j];
      if (!b.field || container(a) != container(b)) continue;
      const int rowOverlap = std::min(a.rect.bottom(), b.rect.bottom()) - std::max(a.rect.top(), b.rect.top());
      const bool sideBySide = rowOverlap > 0 && (a.rect.right() < b.rect.left() || b.rect.right() < a.rect.left());
      const bool aligned = std::abs(a.rect.top() - b.rect.top()) <= 1 ||
                           std::abs(a.rect.center().y() - b.rect.center().y()) <= 1;
      if (sideBySide && !aligned) {
        out.push_back({page, a.id, {}, name(a) + " at " + text(a.rect) + " is not aligned with " + name(b) + " at " +
                                           text(b.rect) + " in its row"});
      }
    }
  }
  std::vector<qwl::ListCtrl*> lists;
  VisibleLists(scope, lists);
  for (qwl::ListCtrl* list : lists) HeaderFaults(*list, page, out);
  // A sheet's tabs: each as wide as its title asks, or the title is cut (the bar scrolls to the
  // ones past its edge).
  if (!sheet) return;
  struct Measure : QTabBar {
    static QSize (QTabBar::*Member())(int) const { return &Measure::tabSizeHint; }
  };
  for (const QTabBar* bar : sheet->GetWidget()->findChildren<QTabBar*>()) {
    if (!bar->isVisible()) continue;
    for (int i = 0; i < bar->count(); ++i) {
      const int needed = (bar->*Measure::Member())(i).width(), has = bar->tabRect(i).width();
      if (needed > has) {
        out.push_back({page, -1, {}, "tab " + std::to_string(i) + " \"" + bar->tabText(i).toStdString() + "\" needs " +
                                         std::to_string(needed) + " px, has " + std::to_string(has)});
      }
    }
  }
}

// The labels of an icon list that a person finds cut: a word wider than its cell, or more lines
// than the cell holds below the icon.
inline void IconLabelFaults(qwl::ListCtrl& list, std::vector<LayoutFault>& out) {
  for (const QListView* view : list.GetWidget()->findChildren<QListView*>()) {
    if (!view->isVisible() || view->viewMode() != QListView::IconMode) continue;
    const QFontMetrics fm(view->font());
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const QSize grid = view->gridSize();
    for (int r = 0; r < view->model()->rowCount(); ++r) {
      const QModelIndex index = view->model()->index(r, 0);
      const QString label = index.data().toString();
      QRect cell = view->visualRect(index);
      if (grid.isValid()) cell.setSize(cell.size().boundedTo(grid));
      const int room = cell.width() - margin;
      // Without wrapping the whole label is one line.
      const int words = [&] {
        if (!view->wordWrap()) return fm.horizontalAdvance(label);
        int widest = 0;
        for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts))
          widest = std::max(widest, fm.horizontalAdvance(word));
        return widest;
      }();
      const int lines = fm.boundingRect(QRect(0, 0, std::max(1, room), 1 << 16), Qt::TextWordWrap, label).height();
      const int below = cell.height() - view->iconSize().height();
      if (words > room || lines > below) {
        out.push_back({{}, list.GetDlgCtrlID(), {}, "entry \"" + label.toStdString() + "\" needs " +
                                                      std::to_string(words) + " x " + std::to_string(lines) + " px, has " +
                                                      std::to_string(room) + " x " + std::to_string(below)});
      }
    }
  }
}

}  // namespace ferrox::testing
