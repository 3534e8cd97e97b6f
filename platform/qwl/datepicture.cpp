#include "qwl/datepicture.h"

#include <pellard/systime.h>

#include <QDate>
#include <QLocale>
#include <memory>

#include "qwl/hooks.h"
#include "qwl/qtext.h"

namespace qwl {

namespace {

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

// The user's dates as the core formats them: the system locale's short and long forms, or a
// picture.
const HookRegistrar kHook([] { pellard::SetUserDateFormatter(std::make_shared<LocaleDateFormatter>()); });

}  // namespace

QString QtFormatFromPicture(std::wstring_view picture) {
  QString out;
  for (std::size_t i = 0; i < picture.size();) {
    const wchar_t c = picture[i];
    if (c == L'\'') {
      std::size_t j = picture.find(L'\'', i + 1);
      if (j == std::wstring_view::npos) j = picture.size();
      out += QLatin1Char('\'') + ToQ(picture.substr(i + 1, j - i - 1)) + QLatin1Char('\'');
      i = j + 1;
      continue;
    }
    std::size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == c) ++n;
    const QString run = ToQ(picture.substr(i, n));
    if (c == L't') {
      out += QStringLiteral("AP");
    } else if (c == L'h' || c == L'H' || c == L'm' || c == L's' || c == L'd' || c == L'M' || c == L'y') {
      out += run;
    } else {
      out += QLatin1Char('\'') + run + QLatin1Char('\'');
    }
    i += n;
  }
  return out;
}

}  // namespace qwl
