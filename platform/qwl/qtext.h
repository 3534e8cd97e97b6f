// Texts between the system's wide strings and Qt's.
//
// Thread safety: pure functions.
#pragma once

#include <pellard/ustring.h>

#include <QString>
#include <string_view>

namespace qwl {

inline QString ToQ(std::wstring_view s) {
  return QString::fromWCharArray(s.data(), static_cast<qsizetype>(s.size()));
}
inline pellard::ustring FromQ(const QString& s) {
  return pellard::ustring(s.toStdWString());
}

}  // namespace qwl
