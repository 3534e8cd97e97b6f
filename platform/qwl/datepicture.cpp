/*
 * Translates between the platform's date and time pictures and Qt's format strings, and gives the
 * core a formatter that follows the system locale. The registered hook hands the core one
 * LocaleDateFormatter. Its format methods send a non-empty picture through QtFormatFromPicture and
 * otherwise use the locale's own forms, while TimePicture converts the other way, from Qt's format
 * to a picture. Nothing is cached: the system locale is asked on each call.
 */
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
  // A non-empty picture wins over the flags; DATE_LONGDATE counts only without one.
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
      if (flags & pellard::TIME_NOSECONDS) {
        // The user's own form without its seconds, whatever the short form holds.
        fmt = QtFormatFromPicture(pellard::UserTimePicture(false));
      } else if (!fmt.contains(QLatin1Char('s'))) {
        // A short form without seconds gains them here: "h:mm AP" becomes "h:mm:ss AP".
        fmt.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
      }
      if (flags & pellard::TIME_FORCE24HOURFORMAT) {
        fmt.replace(QLatin1Char('h'), QLatin1Char('H'));
        // The two-letter marks go first, since taking "A" out of "AP" would leave a stray "P". The
        // space before the mark stays until the trim: "H:mm:ss AP" ends as "H:mm:ss".
        fmt.remove(QStringLiteral("AP"))
            .remove(QStringLiteral("ap"))
            .remove(QStringLiteral("A"))
            .remove(QStringLiteral("a"));
        fmt = fmt.trimmed();
      }
    }
    return FromQ(l.toString(tm, fmt));
  }
  // Walks Qt's long form run by run, so "h:mm:ss AP t" becomes "h:mm:ss tt"; the space before the
  // dropped zone goes in the final trim.
  pellard::ustring TimePicture() const override {
    const QString fmt = QLocale::system().timeFormat(QLocale::LongFormat);
    QString out;
    for (int i = 0; i < fmt.size();) {
      const QChar c = fmt[i];
      int n = 1;
      if (c == QLatin1Char('\'')) {
        while (i + n < fmt.size() && fmt[i + n] != QLatin1Char('\'')) ++n;
        // Quoted text is copied whole, quotes included, so that its letters are not taken for
        // fields.
        out += fmt.mid(i, n + 1);
        i += n + 1;
        continue;
      }
      while (i + n < fmt.size() && fmt[i + n] == c) ++n;
      if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
        out += QStringLiteral("tt");  // Qt's "AP", "ap", "A", "a": the am/pm mark
        if (i + n < fmt.size() && (fmt[i + n] == QLatin1Char('P') || fmt[i + n] == QLatin1Char('p'))) ++n;
      } else if (c != QLatin1Char('t')) {  // Qt's "t": the time zone, which pictures lack
        out += fmt.mid(i, n);
      }
      i += n;
    }
    return FromQ(out.trimmed());
  }
};

// The user's dates as the core formats them: the system locale's short and long forms, or a
// picture.
const HookRegistrar kDatepictureHook([] { pellard::SetUserDateFormatter(std::make_shared<LocaleDateFormatter>()); });

}  // namespace

QString QtFormatFromPicture(std::wstring_view picture) {
  QString out;
  // Literal text is gathered and quoted once: two quoted runs side by side ("' ''Uhr'") would read
  // as one run holding a quote character.
  QString literal;
  const auto flush = [&] {
    if (literal.isEmpty()) return;
    out += QLatin1Char('\'') + literal + QLatin1Char('\'');
    literal.clear();
  };
  for (std::size_t i = 0; i < picture.size();) {
    const wchar_t c = picture[i];
    if (c == L'\'') {
      std::size_t j = picture.find(L'\'', i + 1);
      // An unclosed quote takes the rest of the picture as text; i then lands past the end and the
      // loop stops.
      if (j == std::wstring_view::npos) j = picture.size();
      literal += ToQ(picture.substr(i + 1, j - i - 1));
      i = j + 1;
      continue;
    }
    std::size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == c) ++n;
    const QString run = ToQ(picture.substr(i, n));
    if (c == L't') {
      flush();
      out += QStringLiteral("AP");
    } else if (c == L'h' || c == L'H' || c == L'm' || c == L's' || c == L'd' || c == L'M' || c == L'y') {
      flush();
      out += run;
    } else {
      // Separators count as text too: "HH:mm tt" comes out as "HH':'mm' 'AP".
      literal += run;
    }
    i += n;
  }
  flush();
  return out;
}

}  // namespace qwl
