// The window classes: every standard class a template may name becomes its widget and its control
// object through the registry the families fill themselves; the program's own classes; what a
// class nobody registered gives; and screen changes reaching the windows through the queue.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <typeinfo>

#include "qwl/controls.h"
#include "qwl/harness/services.h"
#include "qwl/listctrl.h"
#include "qwl/screen.h"
#include "qwl/treectrl.h"
#include "qwl/windowclass.h"

namespace qwl::testing {
namespace {

template <class W>
bool IsWidget(const QWidget* w) {
  return qobject_cast<const W*>(w) != nullptr;
}
template <class O>
bool IsObject(const Window* o) {
  return dynamic_cast<const O*>(o) != nullptr;
}

struct ClassCase {
  const wchar_t* className;
  DWORD style;
  std::function<bool(const QWidget*)> widget;
  std::function<bool(const Window*)> object;
};

// Makes the widget and the object of the case's class from a template, checks both, and lets the
// object take the widget over as a dialog's would.
void CheckClass(const ClassCase& c, QWidget& parent) {
  SCOPED_TRACE(pellard::ustring(c.className).toUtf8());
  const ControlTemplate t = tmpl::Control(L"x", 100, c.className, tmpl::kChild | c.style, 0, 0, 20, 10);
  QWidget* w = CreateStandardControlWidget(t, &parent);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(c.widget(w));
  EXPECT_EQ(w->property("qwl_style").toUInt(), t.style);
  const std::unique_ptr<Window> obj = CreateStandardControlObject(t);
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(c.object(obj.get()));
  ASSERT_TRUE(obj->Attach(w, t.id, t.style));
  obj->PreSubclassWindow();
  EXPECT_EQ(Window::FromWidgetExact(w), obj.get());
  delete w;  // before its object, which lets go of the window when the widget goes
  EXPECT_FALSE(obj->IsWindow());
}

// A widget of its own, not the plain surface of a class nobody registered.
bool IsOwnWidget(const QWidget* w) {
  return !qobject_cast<const WindowWidget*>(w);
}

bool IsPlainControl(const Window* o) {
  return typeid(*o) == typeid(Control);
}

TEST(WindowClasses, EveryStandardClassGivesItsWidgetAndItsControl) {
  const ClassCase cases[] = {
      {L"BUTTON", BS_PUSHBUTTON, IsWidget<QPushButton>, IsObject<Button>},
      {L"button", BS_AUTOCHECKBOX, IsWidget<QCheckBox>, IsObject<Button>},  // letter case ignored
      {L"EDIT", 0, IsWidget<QLineEdit>, IsObject<Edit>},
      {L"Edit", ES_MULTILINE, IsWidget<QPlainTextEdit>, IsObject<Edit>},
      {L"STATIC", SS_LEFT, IsWidget<QLabel>, IsObject<Static>},
      {L"COMBOBOX", CBS_DROPDOWNLIST, IsWidget<QComboBox>, IsObject<ComboBox>},
      {L"LISTBOX", 0, IsWidget<QListWidget>, IsObject<ListBox>},
      {L"msctls_progress32", 0, IsWidget<QProgressBar>, IsObject<ProgressCtrl>},
      {L"msctls_trackbar32", 0, IsWidget<QSlider>, IsObject<SliderCtrl>},
      {L"msctls_updown32", 0, IsOwnWidget, IsObject<SpinButtonCtrl>},
      {L"SysDateTimePick32", 0, IsWidget<QDateTimeEdit>, IsObject<DateTimeCtrl>},
      {L"SysTabControl32", 0, IsWidget<QTabBar>, IsObject<TabCtrl>},
      {L"SysListView32", LVS_REPORT, IsOwnWidget, IsObject<ListCtrl>},
      {L"SysTreeView32", 0, IsWidget<QTreeWidget>, IsObject<TreeCtrl>},
      {L"SCROLLBAR", 0, IsWidget<QScrollBar>, IsPlainControl},
  };
  QWidget parent;
  for (const ClassCase& c : cases) CheckClass(c, parent);
}

TEST(WindowClasses, TheProgramsClassesAndUnknownOnes) {
  static int made;  // the factory outlives the test
  made = 0;
  RegisterWindowClass(L"FerroxTestGauge", [](const ControlTemplate&, QWidget* p) {
    ++made;
    return new QLabel(QStringLiteral("gauge"), p);
  });
  // A program's class never replaces a standard one.
  RegisterWindowClass(L"Button", [](const ControlTemplate&, QWidget* p) { return new QLabel(p); });

  const ClassCase cases[] = {
      {L"FERROXTESTGAUGE", 0, [](const QWidget* w) { return IsWidget<QLabel>(w) && IsOwnWidget(w); },
       IsPlainControl},
      {L"BUTTON", 0, IsWidget<QPushButton>, IsObject<Button>},
      {L"NoSuchClass", 0, IsWidget<WindowWidget>, IsPlainControl},
      {L"NoSuchClass", WS_DISABLED,
       [](const QWidget* w) { return IsWidget<WindowWidget>(w) && !w->isEnabled(); }, IsPlainControl},
      {L"FerroxTestGauge", WS_DISABLED,
       [](const QWidget* w) { return IsWidget<QLabel>(w) && !w->isEnabled(); }, IsPlainControl},
  };
  QWidget parent;
  for (const ClassCase& c : cases) CheckClass(c, parent);
  EXPECT_EQ(made, 2);
}

TEST(WindowClasses, AStandardNameRegisteredTwiceKeepsItsFirstRow) {
  static const WindowClassRow kAgain[] = {
      {L"edit", [](const ControlTemplate&, QWidget* p) -> QWidget* { return new QLabel(p); }, nullptr},
      {L"FerroxTestFresh", [](const ControlTemplate&, QWidget* p) -> QWidget* { return new QSlider(p); },
       &MakeControlObject<SliderCtrl>},
  };
  // A repeated run finds its own fresh class from the run before.
  const std::size_t freshTaken = FindClassObjectMaker(L"FerroxTestFresh") ? 1 : 0;
  EXPECT_EQ(RegisterWindowClasses(kAgain), 1 + freshTaken) << "EDIT was taken";
  QWidget parent;
  const ControlTemplate edit = tmpl::EditText(100, 0, 0, 20, 10);
  EXPECT_TRUE(IsWidget<QLineEdit>(CreateStandardControlWidget(edit, &parent)));
  EXPECT_TRUE(IsObject<Edit>(CreateStandardControlObject(edit).get()));
  const ControlTemplate fresh = tmpl::Control(L"", 101, L"FerroxTestFresh", tmpl::kChild, 0, 0, 20, 10);
  EXPECT_TRUE(IsWidget<QSlider>(CreateStandardControlWidget(fresh, &parent)));
  EXPECT_TRUE(IsObject<SliderCtrl>(CreateStandardControlObject(fresh).get()));
}

class SettingsWatcher : public Window {
 public:
  int changes = 0;
  void OnSettingChange() { ++changes; }
  QWL_DECLARE_MESSAGE_MAP()
};
QWL_BEGIN_MESSAGE_MAP(SettingsWatcher, Window)
m.Message(WM_SETTINGCHANGE, &SettingsWatcher::OnSettingChange);
QWL_END_MESSAGE_MAP()

TEST(WindowClasses, AScreenChangeIsPostedToEveryTopLevelWindowNotSent) {
  WindowTestEnv env{240, 320, 1.0};
  SettingsWatcher first, second, child;
  ASSERT_TRUE(first.Attach(new WindowWidget, 0));
  ASSERT_TRUE(second.Attach(new WindowWidget, 0));
  ASSERT_TRUE(child.CreateChild(&first, 10, RECT{0, 0, 10, 10}));
  MessageQueue::DispatchPending();

  env.screen().SetSize(320, 240);
  BroadcastScreenChange();
  EXPECT_EQ(first.changes + second.changes, 0) << "nothing runs inside the screen code";
  int queued = 0;
  for (const PendingMessage& p : MessageQueue::Pending()) {
    if (p.message == WM_SETTINGCHANGE) {
      ++queued;
      EXPECT_TRUE(p.hwnd == first.m_hWnd || p.hwnd == second.m_hWnd);
    }
  }
  EXPECT_EQ(queued, 2);

  second.DestroyWindow();  // dies while its message waits: the message is dropped
  MessageQueue::DispatchPending();
  EXPECT_EQ(first.changes, 1);
  EXPECT_EQ(second.changes, 0);
  EXPECT_EQ(child.changes, 0) << "child windows follow their top-level window";
  first.DestroyWindow();
}

}  // namespace
}  // namespace qwl::testing
