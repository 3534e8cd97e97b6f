#include "support/hang_reports.h"

#include <map>
#include <mutex>

namespace ferrox::test {

namespace {
std::mutex g_mutex;
std::map<int, std::function<std::string()>>& Reporters() {
  static std::map<int, std::function<std::string()>> reporters;
  return reporters;
}
int g_next = 0;
}  // namespace

int AddHangReporter(std::function<std::string()> describe) {
  std::lock_guard<std::mutex> g(g_mutex);
  Reporters().emplace(++g_next, std::move(describe));
  return g_next;
}

void RemoveHangReporter(int id) {
  std::lock_guard<std::mutex> g(g_mutex);
  Reporters().erase(id);
}

std::string HangReports() {
  std::lock_guard<std::mutex> g(g_mutex);
  std::string out;
  for (const auto& [id, describe] : Reporters()) out += describe();
  return out;
}

}  // namespace ferrox::test
