#include "qwl/app.h"

#include <pellard/exception.h>
#include <pellard/systime.h>
#include <pellard/wait.h>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <mutex>

#include "qwl/controls.h"
#include "qwl/dialogtemplate.h"
#include "qwl/keys.h"
#include "qwl/messages.h"
#include "qwl/modal.h"
#include "qwl/msgbox.h"
#include "qwl/screen.h"
#include "qwl/uiwait.h"
#include "qwl/window.h"

namespace qwl {

namespace {

// Offers every key message to the target window and its ancestors before it is handled.
class PreTranslateFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    if (e == m_last) return false;  // the same event propagating to a parent widget
    m_last = e;
    auto* widget = qobject_cast<QWidget*>(o);
    Window* target = Window::FromWidget(widget);
    if (!target) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    MSG msg;
    msg.hwnd = target->m_hWnd;
    msg.message = e->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
    msg.wParam = VirtualKeyFromQt(k->key());
    msg.lParam = static_cast<LPARAM>(1 | (k->isAutoRepeat() ? 0x40000000 : 0));
    if (msg.wParam == 0) return false;
    bool eaten = false;
    RunGuarded([&] {
      for (Window* w = target; w; w = w->GetParent()) {
        if (w->PreTranslateMessage(&msg)) {
          eaten = true;
          return;
        }
      }
    });
    if (eaten) {
      e->accept();
      return true;
    }
    // F1 asks for help: WM_HELP goes to the window and up its parents until one takes it.
    if (msg.message == WM_KEYDOWN && msg.wParam == pellard::VK_F1) {
      RunGuarded([&] { target->SendMessage(WM_HELP); });
      e->accept();
      return true;
    }
    return false;
  }

 private:
  QEvent* m_last = nullptr;
};

class LocaleDateFormatter final : public pellard::DateFormatter {
 public:
  pellard::ustring FormatDate(const pellard::SYSTEMTIME& t, std::uint32_t flags,
                              std::wstring_view picture) const override {
    const QDate d(t.wYear, t.wMonth, t.wDay);
    const QLocale l = QLocale::system();
    QString s;
    if (!picture.empty()) {
      s = l.toString(d, QtFormatFromPicture(picture));
    } else {
      s = l.toString(d, (flags & pellard::DATE_LONGDATE) ? QLocale::LongFormat : QLocale::ShortFormat);
    }
    return FromQ(s);
  }
  pellard::ustring FormatTime(const pellard::SYSTEMTIME& t, std::uint32_t flags,
                              std::wstring_view picture) const override {
    const QTime tm(t.wHour, t.wMinute, t.wSecond);
    const QLocale l = QLocale::system();
    QString fmt;
    if (!picture.empty()) {
      fmt = QtFormatFromPicture(picture);
    } else {
      fmt = l.timeFormat(QLocale::ShortFormat);
      if (!(flags & pellard::TIME_NOSECONDS) && !fmt.contains(QLatin1Char('s'))) {
        fmt.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
      }
      if (flags & pellard::TIME_FORCE24HOURFORMAT) {
        fmt.replace(QLatin1Char('h'), QLatin1Char('H'));
        fmt.remove(QStringLiteral("AP"))
            .remove(QStringLiteral("ap"))
            .remove(QStringLiteral("A"))
            .remove(QStringLiteral("a"));
        fmt = fmt.trimmed();
      }
    }
    return FromQ(l.toString(tm, fmt));
  }
};

int ReportThroughBox(const pellard::CStdException& e, void* owner, unsigned style, std::wstring_view source,
                     int line) {
  pellard::ustring text = e.GetMessage();
  if (!source.empty()) {
    text += L"\n\n";
    text += pellard::ustring::format(L"%ls, line %d", source, line);
  }
  if (style == 0) style = pellard::MB_OK | pellard::MB_ICONERROR;
  if (!pellard::IsUiThread()) {
    // A worker never waits for the user: the box is shown by the UI thread later.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text, style] { ShowMessageBox(nullptr, text, {}, style); },
        Qt::QueuedConnection);
    return IDOK;
  }
  Window* w = Window::FromHandle(reinterpret_cast<HWND>(owner));
  if (!w) w = Window::FromObjectAddress(owner);
  return ShowMessageBox(w, text, {}, style);
}

}  // namespace

void PrepareScaling(double ratio) {
  pellard::g_fAuxScalingRatio = ratio;
  if (ratio > 0) {
    const pellard::ustring v = pellard::fcvt(ratio, 3, true);
    ::setenv("QT_SCALE_FACTOR", v.toUtf8().c_str(), 1);
  }
}

void InstallHooks() {
  static bool done = false;
  if (done || !QCoreApplication::instance()) return;
  done = true;
  pellard::SetUiThread();
  pellard::SetMessageSink(
      [](HWND h, UINT msg, WPARAM w, LPARAM l) { return MessageQueue::Post(h, msg, w, l); });
  pellard::SetErrorReporter(&ReportThroughBox);
  pellard::SetUserDateFormatter(std::make_shared<LocaleDateFormatter>());
  pellard::SetMsgSleepHook(
      [](std::uint32_t ms, pellard::Waitable* event) { return UiWait::MsgSleep(ms, event); });
  auto* filter = new PreTranslateFilter;
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
  for (const char* face : {"Tahoma", "MS Shell Dlg", "MS Shell Dlg 2", "Arial", "Segoe UI"}) {
    QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("DejaVu Sans"));
  }
  for (const char* face : {"Courier New", "Courier", "Lucida Console"}) {
    QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("DejaVu Sans Mono"));
  }
}

void AfterApplicationCreated() {
  std::setlocale(LC_NUMERIC, "C");
  InstallHooks();
  QApplication::setFont(
      DialogFont(L"Tahoma", static_cast<int>(ScaledPointSize(8, pellard::GetScaleFactor(true)))));
}

}  // namespace qwl
