// Switches the process to a comma-decimal locale for the life of the object, so tests can show
// that numbers are formatted and parsed the same whatever the user's locale.
#pragma once

#include <clocale>
#include <string>

namespace ferrox::test {

class CommaLocale {
public:
  CommaLocale();
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  // False when the machine has no comma-decimal locale (the test should then fail loudly:
  // the install script generates de_DE.UTF-8).
  bool active() const { return m_active; }

private:
  std::string m_saved;
  bool m_active = false;
};

}  // namespace ferrox::test
