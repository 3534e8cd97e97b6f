// The level and compass sensor's calibration dates and need flags: texts read through their rows
// and taken apart here, so that a reply that does not parse never reaches a window as a date.
#include <cstdio>
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/text.h"

namespace corvel {

namespace {

constexpr const wchar_t* kMateSensorsCategory = L"ZqvReceiverMate";

bool InRange(unsigned v, unsigned low, unsigned high) {
  return v >= low && v <= high;
}

}  // namespace

pellard::SYSTEMTIME CZqvReceiverMate::CalibrationDate(const mate::PARAM& row) {
  pellard::ustring reply = GetValueText(row);
  reply.trim(L" \t");
  unsigned short y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  wchar_t tail = 0;
  // The receiver's own form first, then the ISO form; anything after the seconds is refused.
  int n = std::swscanf(reply.c_str(), L"%huY%huM%huD%huh%hum%hus%lc", &y, &mo, &d, &h, &mi, &s, &tail);
  if (n != 6) {
    unsigned uy = 0, umo = 0, ud = 0, uh = 0, umi = 0, us = 0;
    n = std::swscanf(reply.c_str(), L"%04u-%02u-%02u %02u:%02u:%02u%lc", &uy, &umo, &ud, &uh, &umi, &us, &tail);
    y = static_cast<unsigned short>(uy);
    mo = static_cast<unsigned short>(umo);
    d = static_cast<unsigned short>(ud);
    h = static_cast<unsigned short>(uh);
    mi = static_cast<unsigned short>(umi);
    s = static_cast<unsigned short>(us);
    if (n == 6 && (uy > 9999 || umo > 12 || ud > 31 || uh > 23 || umi > 59 || us > 59)) n = 0;
  }
  if (n != 6 || !InRange(y, 1601, 9999) || !InRange(mo, 1, 12) || !InRange(d, 1, 31) || h > 23 || mi > 59 ||
      s > 59) {
    throw pellard::CWinException(PELLARD_HERE, kMateSensorsCategory, 13, mate::ReadCommand(row, {}));
  }
  pellard::SYSTEMTIME date;
  date.wYear = y;
  date.wMonth = mo;
  date.wDay = d;
  date.wHour = h;
  date.wMinute = mi;
  date.wSecond = s;
  return date;
}

CZqvReceiverMate::ELC_CALIBRATION_NEED CZqvReceiverMate::GetElcCalibrationNeeded() {
  pellard::ustring body = GetValueText(mate::P::InsElcCalibNeed);
  body.trim(L" \t");
  std::vector<pellard::ustring> items;
  ELC_CALIBRATION_NEED need;
  if (!zqv::StripBraces(body).first || !zqv::SplitList(body, items, L',') || items.size() < 3) return need;
  auto yes = [](pellard::ustring item) {
    item.trim(L" \t");
    return item == L"y";
  };
  need.level = yes(items[0]);
  need.compass = yes(items[1]);
  need.compassA = yes(items[2]);
  return need;
}

}  // namespace corvel
