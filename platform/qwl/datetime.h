// The date and time picker (SysDateTimePick32) on QDateTimeEdit; the user's changes report
// DTN_DATETIMECHANGE.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>
#include <qwl/datepicture.h>

#include <pellard/systime.h>

namespace qwl {

class DateTimeCtrl : public Control {
 public:
  BOOL SetTime(const pellard::SYSTEMTIME& time);
  DWORD GetTime(pellard::SYSTEMTIME& time) const;
  BOOL SetRange(const pellard::SYSTEMTIME* min, const pellard::SYSTEMTIME* max);
  // A picture of the platform's elements (yyyy MM dd HH hh mm ss tt, quoted text).
  BOOL SetFormat(std::wstring_view picture);
};

}  // namespace qwl
