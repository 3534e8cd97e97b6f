/*
 * Keeps a process-wide map from module and id to text behind a shared mutex. Registration fills it
 * under the exclusive lock, and lookups copy out of it under the shared lock. The translated
 * lookup passes its copy on to the translator once that lock is released.
 */
#include <pellard/stringtable.h>
#include <pellard/translator.h>

#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace pellard {

namespace {

struct Index {
  std::shared_mutex mutex;
  std::map<std::pair<std::string, unsigned>, ustring> rows;
  std::vector<StringClash> clashes;
};

// Function-local so that registrars in other translation units find it constructed.
Index& TheIndex() {
  static Index index;
  return index;
}

}  // namespace

std::size_t RegisterStringTable(std::string_view module, std::span<const StringRow> rows) {
  Index& ix = TheIndex();
  std::unique_lock lock(ix.mutex);
  std::size_t repeated = 0;
  for (const StringRow& row : rows) {
    ustring text = row.text ? ustring(row.text) : ustring();
    const auto [at, added] = ix.rows.try_emplace({std::string(module), row.id}, text);
    if (added) continue;
    ++repeated;
    // try_emplace keeps the row that came first. A repeat with equal text is only counted; a
    // differing one is also recorded with both texts.
    if (at->second != text) ix.clashes.push_back({std::string(module), row.id, at->second, std::move(text)});
  }
  return repeated;
}

std::vector<StringClash> StringClashes() {
  Index& ix = TheIndex();
  std::shared_lock lock(ix.mutex);
  return ix.clashes;
}

std::optional<ustring> FindString(std::string_view module, unsigned id) {
  Index& ix = TheIndex();
  std::shared_lock lock(ix.mutex);
  const auto it = ix.rows.find(std::pair<std::string, unsigned>(std::string(module), id));
  if (it == ix.rows.end()) return std::nullopt;
  return it->second;
}

ustring ustring::load(std::string_view module, unsigned id) {
  // A missing row and a row with empty text look the same here; FindString tells them apart.
  return FindString(module, id).value_or(ustring());
}

ustring ustring::xload(std::string_view module, unsigned id) {
  return CTranslatorInstance::Ref().Xlate(load(module, id));
}

}  // namespace pellard
