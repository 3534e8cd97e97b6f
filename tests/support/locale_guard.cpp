#include "support/locale_guard.h"

#include <locale>

namespace ferrox::test {

CommaLocale::CommaLocale() {
  const char* cur = std::setlocale(LC_ALL, nullptr);
  m_saved = cur ? cur : "C";
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
    if (std::setlocale(LC_ALL, name)) {
      const std::lconv* lc = std::localeconv();
      if (lc && lc->decimal_point && lc->decimal_point[0] == ',') {
        m_active = true;
        try {
          std::locale::global(std::locale(name));
        } catch (...) {
        }
        break;
      }
    }
  }
}

CommaLocale::~CommaLocale() {
  std::setlocale(LC_ALL, m_saved.c_str());
  try {
    std::locale::global(std::locale::classic());
  } catch (...) {
  }
}

}  // namespace ferrox::test
