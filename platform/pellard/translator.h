// pellard::CTranslator — the run-time translator every shown text passes through.
//
// Without a catalogue it is the identity. A catalogue maps source texts (the English texts of the
// string tables, data files and code) to their translation; a text the catalogue lacks passes
// unchanged. Format strings are translated before they are filled in, so a catalogue entry keeps
// the directives of its source.
//
// Thread safety: every member may be called from any thread at once. Lookups take a shared lock;
// installing a catalogue replaces it as a whole, so a reader sees either the old or the new one.
#pragma once

#include <pellard/ustring.h>

#include <cstddef>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pellard {

class CTranslator {
 public:
  using Catalogue = std::unordered_map<std::wstring, std::wstring>;

  // The translation of text (a copy).
  ustring Xlate(std::wstring_view text) const;
  // Translates text in place.
  void XlateEx(std::wstring& text) const;

  // Installs a catalogue, replacing any earlier one; an empty catalogue restores the identity.
  void setCatalogue(Catalogue catalogue);
  void clear() { setCatalogue({}); }

  // Result of reading a catalogue text.
  struct LoadResult {
    bool ok = false;
    std::size_t entries = 0;
    std::size_t badLine = 0;  // 1-based line of the first malformed line when !ok
  };
  // Parses a catalogue text (UTF-8) and installs it when it is well formed; a malformed text
  // leaves the current catalogue in place. One entry per line: the source text, one TAB, the
  // translation. "\t", "\n", "\r" and "\\" stand for TAB, LF, CR and a backslash inside either
  // part. Empty lines and lines starting with '#' are skipped; a CR before the LF is ignored.
  LoadResult loadCatalogue(std::string_view utf8);

 private:
  mutable std::shared_mutex m_mutex;
  std::shared_ptr<const Catalogue> m_catalogue;
};

// The process-wide translator.
class CTranslatorInstance {
 public:
  static CTranslator& Ref();
};

}  // namespace pellard
