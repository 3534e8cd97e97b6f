#include "tessanlib/TessanLibDoc.h"

#include <pellard/exception.h>
#include <pellard/systime.h>

#include <vector>

#include "tessanlib/TessanLibStrings.h"

namespace {

constexpr const char* kBuildNumber = "170189";
constexpr const wchar_t* kBuildDate = L"2023-04-24";

pellard::ustring TessanLibDocLoad(unsigned id, bool translated) {
  tessanlib::EnsureStringTable();
  return translated ? pellard::ustring::xload(tessanlib::kModuleName, id)
                    : pellard::ustring::load(tessanlib::kModuleName, id);
}

// A whole decimal number that fits a calendar field; false for anything else.
bool ParseField(const pellard::ustring& text, pellard::WORD& out) {
  if (!pellard::isnumber(text) || text.size() > 5) return false;
  const unsigned long v = std::stoul(text);
  if (v > 0xFFFF) return false;
  out = static_cast<pellard::WORD>(v);
  return true;
}

}  // namespace

pellard::ustring CTessanLibDoc::GetApplicationVersion(bool translated) {
  return pellard::ustring::format(TessanLibDocLoad(tessanlib::IDS_VERSION_FORMAT, translated),
                                  pellard::ustring::fromUtf8(kBuildNumber));
}

pellard::ustring CTessanLibDoc::GetLongApplicationName(bool translated) {
  return TessanLibDocLoad(tessanlib::IDS_LONG_APPLICATION_NAME, translated);
}

pellard::ustring CTessanLibDoc::GetShortApplicationName(bool translated) {
  return TessanLibDocLoad(tessanlib::IDS_SHORT_APPLICATION_NAME, translated);
}

pellard::ustring CTessanLibDoc::GetCompanyName(bool translated) {
  return TessanLibDocLoad(tessanlib::IDS_COMPANY_NAME, translated);
}

pellard::ustring CTessanLibDoc::GetBuildDate() {
  const pellard::ustring raw(kBuildDate);
  std::vector<pellard::ustring> parts;
  if (raw.split(L'-', parts) != 3) return raw;
  pellard::WORD year = 0, month = 0, day = 0;
  if (!ParseField(parts[0], year) || !ParseField(parts[1], month) || !ParseField(parts[2], day)) return raw;
  try {
    return pellard::CSystemTime(year, month, day).GetDateFormatW(pellard::LOCALE_USER_DEFAULT,
                                                                 pellard::DATE_LONGDATE);
  } catch (const pellard::CStdException&) {
    return raw;
  }
}
