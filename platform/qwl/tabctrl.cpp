/*
 * Backs TabCtrl with a QTabBar and turns the bar's signals into notifications to the owner. A tap
 * first raises tabBarClicked, where the owner may refuse, and then currentChanged, which either
 * undoes the move or reports it. Changes made through TabCtrl run inside Programmatic, so the same
 * signal only records the new index and tells the owner nothing.
 */
#include "qwl/tabctrl.h"

#include <QTabBar>

#include "qwl/controlkit.h"
#include "qwl/modal.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

class TabBarWidget : public QTabBar {
 public:
  explicit TabBarWidget(QWidget* parent) : QTabBar(parent) {
    setDrawBase(true);
    setExpanding(false);
    QObject::connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
      // A press beside the tabs gives -1, and one on the current tab changes nothing, so neither
      // asks the owner.
      if (index < 0 || index == currentIndex()) return;
      Window* w = Window::FromWidgetExact(this);
      if (!w) return;
      NMHDR hdr;
      LRESULT refuse = 0;
      RunGuarded([&] { refuse = Control::NotifyHdr(w, hdr, TCN_SELCHANGING); });
      // Kept for currentChanged, which Qt raises after this signal; the move cannot be stopped
      // from here.
      m_veto = refuse != 0;
    });
    QObject::connect(this, &QTabBar::currentChanged, this, [this](int index) {
      if (IsProgrammatic(this)) {
        m_last = index;
        return;
      }
      if (m_veto) {
        m_veto = false;
        // With tab 0 current and a refused tap on tab 2, m_last is still 0, so the bar goes back
        // to 0. Programmatic keeps the nested currentChanged from reporting that.
        Programmatic(this, [&] { setCurrentIndex(m_last); });
        return;
      }
      m_last = index;
      if (Window* w = Window::FromWidgetExact(this)) {
        NMHDR hdr;
        RunGuarded([&] { Control::NotifyHdr(w, hdr, TCN_SELCHANGE); });
      }
    });
  }

 private:
  bool m_veto = false;
  int m_last = -1;
};

QWidget* MakeTabBar(const ControlTemplate&, QWidget* parent) {
  return new TabBarWidget(parent);
}

const WindowClassRow kTabctrlClasses[] = {
    {L"SysTabControl32", &MakeTabBar, &MakeControlObject<TabCtrl>},
};
const WindowClassRegistrar kTabctrlRegistrar(kTabctrlClasses);

}  // namespace

int TabCtrl::InsertItem(int index, std::wstring_view text) {
  QTabBar* t = WidgetOf<QTabBar>(this);
  if (!t) return -1;
  int at = -1;
  // Qt appends when index is out of range, so the returned position can differ from index.
  Programmatic(t, [&] { at = t->insertTab(index, ToQ(text)); });
  return at;
}

BOOL TabCtrl::DeleteItem(int index) {
  QTabBar* t = WidgetOf<QTabBar>(this);
  if (!t || index < 0 || index >= t->count()) return FALSE;
  Programmatic(t, [&] { t->removeTab(index); });
  return TRUE;
}

BOOL TabCtrl::DeleteAllItems() {
  QTabBar* t = WidgetOf<QTabBar>(this);
  if (!t) return FALSE;
  Programmatic(t, [&] {
    while (t->count() > 0) t->removeTab(0);
  });
  return TRUE;
}

int TabCtrl::GetItemCount() const {
  QTabBar* t = WidgetOf<QTabBar>(this);
  return t ? t->count() : 0;
}

pellard::ustring TabCtrl::GetItemText(int index) const {
  QTabBar* t = WidgetOf<QTabBar>(this);
  return (t && index >= 0 && index < t->count()) ? FromQ(t->tabText(index)) : pellard::ustring();
}

BOOL TabCtrl::SetItemText(int index, std::wstring_view text) {
  QTabBar* t = WidgetOf<QTabBar>(this);
  if (!t || index < 0 || index >= t->count()) return FALSE;
  t->setTabText(index, ToQ(text));
  return TRUE;
}

int TabCtrl::GetCurSel() const {
  QTabBar* t = WidgetOf<QTabBar>(this);
  return t ? t->currentIndex() : -1;
}

// Returns the tab that was current before, or -1 on failure.
int TabCtrl::SetCurSel(int index) {
  QTabBar* t = WidgetOf<QTabBar>(this);
  if (!t || index < 0 || index >= t->count()) return -1;
  const int old = t->currentIndex();
  Programmatic(t, [&] { t->setCurrentIndex(index); });
  return old;
}

}  // namespace qwl
