/*
 * Backs the date picker class with a QDateTimeEdit, whose first display format and calendar popup
 * come from the window style. A change by the user goes out as DTN_DATETIMECHANGE, while SetTime
 * and SetRange work inside Programmatic, which the signal handler checks for so that the program's
 * own changes stay silent. Times cross between SYSTEMTIME and QDateTime through the two
 * converters.
 */
#include "qwl/datetime.h"

#include <QDateTimeEdit>

#include "qwl/controlkit.h"
#include "qwl/modal.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

QWidget* MakeDateTime(const ControlTemplate& t, QWidget* parent) {
  auto* d = new QDateTimeEdit(parent);
  // DTS_TIMEFORMAT holds several bits, DTS_UPDOWN among them, so the whole mask is compared; a
  // plain bit test would take a date picker with arrows for a time picker.
  if ((t.style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
    d->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  } else if (t.style & DTS_LONGDATEFORMAT) {
    d->setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
  } else {
    d->setDisplayFormat(QStringLiteral("M/d/yyyy"));
  }
  d->setCalendarPopup(!(t.style & DTS_UPDOWN) && (t.style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT);
  QObject::connect(d, &QDateTimeEdit::dateTimeChanged, d, [d](const QDateTime&) {
    if (IsProgrammatic(d)) return;
    if (Window* w = Window::FromWidgetExact(d)) {
      NMHDR hdr;
      RunGuarded([&] { Control::NotifyHdr(w, hdr, DTN_DATETIMECHANGE); });
    }
  });
  return d;
}

const WindowClassRow kDatetimeClasses[] = {
    {L"SysDateTimePick32", &MakeDateTime, &MakeControlObject<DateTimeCtrl>},
};
const WindowClassRegistrar kDatetimeRegistrar(kDatetimeClasses);

QDateTime FromSystemTime(const pellard::SYSTEMTIME& t) {
  return QDateTime(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds));
}
pellard::SYSTEMTIME ToSystemTime(const QDateTime& d) {
  pellard::SYSTEMTIME t;
  t.wYear = static_cast<WORD>(d.date().year());
  t.wMonth = static_cast<WORD>(d.date().month());
  t.wDay = static_cast<WORD>(d.date().day());
  // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME Sunday as 0: 7 % 7 gives 0, and Saturday
  // stays 6.
  t.wDayOfWeek = static_cast<WORD>(d.date().dayOfWeek() % 7);
  t.wHour = static_cast<WORD>(d.time().hour());
  t.wMinute = static_cast<WORD>(d.time().minute());
  t.wSecond = static_cast<WORD>(d.time().second());
  t.wMilliseconds = static_cast<WORD>(d.time().msec());
  return t;
}
}  // namespace

BOOL DateTimeCtrl::SetTime(const pellard::SYSTEMTIME& time) {
  QDateTimeEdit* d = WidgetOf<QDateTimeEdit>(this);
  const QDateTime v = FromSystemTime(time);
  // An impossible date such as 30 February makes an invalid QDateTime, and the control keeps its
  // old value.
  if (!d || !v.isValid()) return FALSE;
  Programmatic(d, [&] { d->setDateTime(v); });
  return TRUE;
}

DWORD DateTimeCtrl::GetTime(pellard::SYSTEMTIME& time) const {
  QDateTimeEdit* d = WidgetOf<QDateTimeEdit>(this);
  if (!d) return 0xFFFFFFFFu;
  time = ToSystemTime(d->dateTime());
  return 0;  // GDT_VALID
}

BOOL DateTimeCtrl::SetRange(const pellard::SYSTEMTIME* min, const pellard::SYSTEMTIME* max) {
  QDateTimeEdit* d = WidgetOf<QDateTimeEdit>(this);
  if (!d) return FALSE;
  // A new bound can push the current value into range, which emits dateTimeChanged, hence the
  // Programmatic wrapper. A null pointer leaves that bound as it was.
  Programmatic(d, [&] {
    if (min) d->setMinimumDateTime(FromSystemTime(*min));
    if (max) d->setMaximumDateTime(FromSystemTime(*max));
  });
  return TRUE;
}

BOOL DateTimeCtrl::SetFormat(std::wstring_view picture) {
  QDateTimeEdit* d = WidgetOf<QDateTimeEdit>(this);
  if (!d) return FALSE;
  d->setDisplayFormat(QtFormatFromPicture(picture));
  return TRUE;
}

}  // namespace qwl
