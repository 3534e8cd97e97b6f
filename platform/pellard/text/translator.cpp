/*
 * Looks texts up in a constant catalogue that is replaced only as a whole. Readers copy the shared
 * pointer under a shared lock and search after releasing it, so a swap in between cannot free the
 * map they use. Loading parses the complete text first and installs the result only if no line was
 * bad.
 */
#include <pellard/translator.h>

#include <mutex>
#include <utility>

namespace pellard {

ustring CTranslator::Xlate(std::wstring_view text) const {
  std::shared_ptr<const Catalogue> cat;
  {
    std::shared_lock lock(m_mutex);
    cat = m_catalogue;
  }
  if (cat) {
    const auto it = cat->find(std::wstring(text));
    if (it != cat->end()) return ustring(it->second);
  }
  return ustring(text);
}

void CTranslator::XlateEx(std::wstring& text) const {
  std::shared_ptr<const Catalogue> cat;
  {
    std::shared_lock lock(m_mutex);
    cat = m_catalogue;
  }
  if (!cat) return;
  const auto it = cat->find(text);
  if (it != cat->end()) text = it->second;
}

void CTranslator::setCatalogue(Catalogue catalogue) {
  std::shared_ptr<const Catalogue> next;
  // An empty catalogue is stored as null, and texts then pass through unchanged. The map is built
  // before the lock is taken, so readers wait only for the swap.
  if (!catalogue.empty()) next = std::make_shared<const Catalogue>(std::move(catalogue));
  std::unique_lock lock(m_mutex);
  m_catalogue.swap(next);
  // The old catalogue is released after the lock, by `next` going out of scope.
  lock.unlock();
}

namespace {

// Undoes the escapes of one catalogue field; false on an unknown escape or a lone backslash.
bool Unescape(std::wstring_view in, std::wstring& out) {
  out.clear();
  for (std::size_t k = 0; k < in.size(); ++k) {
    if (in[k] != L'\\') {
      out.push_back(in[k]);
      continue;
    }
    if (++k >= in.size()) return false;
    switch (in[k]) {
      case L't':
        out.push_back(L'\t');
        break;
      case L'n':
        out.push_back(L'\n');
        break;
      case L'r':
        out.push_back(L'\r');
        break;
      case L'\\':
        out.push_back(L'\\');
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

CTranslator::LoadResult CTranslator::loadCatalogue(std::string_view utf8) {
  LoadResult result;
  Catalogue cat;
  const ustring text = ustring::fromUtf8(utf8);
  std::wstring_view rest(text);
  std::size_t lineNo = 0;
  while (!rest.empty()) {
    ++lineNo;
    const std::size_t lf = rest.find(L'\n');
    std::wstring_view line = rest.substr(0, lf);
    rest = lf == std::wstring_view::npos ? std::wstring_view() : rest.substr(lf + 1);
    if (line.ends_with(L'\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == L'#') continue;
    const std::size_t tab = line.find(L'\t');
    std::wstring source, translation;
    // Exactly one raw tab must split the line. The npos test has to come first, since tab + 1
    // would wrap to 0 and the substr calls rely on a real position.
    if (tab == std::wstring_view::npos || line.find(L'\t', tab + 1) != std::wstring_view::npos ||
        !Unescape(line.substr(0, tab), source) || !Unescape(line.substr(tab + 1), translation) ||
        source.empty()) {
      // Returning here leaves the catalogue in use untouched.
      result.badLine = lineNo;
      return result;
    }
    // A later line with the same source wins, so entries counts distinct sources.
    cat.insert_or_assign(std::move(source), std::move(translation));
  }
  result.ok = true;
  result.entries = cat.size();
  setCatalogue(std::move(cat));
  return result;
}

CTranslator& CTranslatorInstance::Ref() {
  static CTranslator instance;
  return instance;
}

}  // namespace pellard
