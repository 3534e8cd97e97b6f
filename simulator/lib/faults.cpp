#include "simulator/lib/faults.h"

#include <algorithm>

#include "pellard/ustring.h"
#include "simulator/lib/frames.h"
#include "simulator/lib/paramtree.h"

namespace ferrox::sim {

namespace {

std::string MakeGarbage() {
  std::string out = "RE0G1%sgl?1%x\r\n";        // a length that is no hexadecimal number
  out += "ER%%%\r\n";                           // no frame at all
  out += std::string("\x00\xFF\xFE", 3);        // noise
  out += Frame("RE", "%zzz?1%stray") + "\r\n";  // a tag nobody uses
  out += Frame("RE", "%sgl?x%y") + "\r\n";      // an id that is no number
  out += Frame("ER", "%mul?") + "\r\n";         // a tag that never closes
  return out;
}

}  // namespace

const std::string kGarbage = MakeGarbage();

std::wstring RewriteReply(Fault::Rewrite rewrite, std::wstring_view reply) {
  if (reply.size() < 2 || reply.front() != L'{' || reply.back() != L'}') return std::wstring(reply);
  std::vector<pellard::ustring> items;
  pellard::ustring(reply.substr(1, reply.size() - 2)).split(L',', items);
  switch (rewrite) {
    case Fault::Rewrite::Unordered:
      std::reverse(items.begin(), items.end());
      break;
    case Fault::Rewrite::Duplicate:
      if (!items.empty()) {
        pellard::ustring twin = items.front();
        if (!twin.empty()) twin.back() = twin.back() == L'y' ? L'n' : L'y';
        items.insert(items.begin() + 1, twin);
      }
      break;
    case Fault::Rewrite::Malformed:
      return std::wstring(reply.substr(0, reply.size() - 1));
  }
  std::wstring out = L"{";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? L"," : L"") + std::wstring(items[i]);
  return out + L"}";
}

std::optional<Fault> CFaultTable::Take(std::wstring_view word, std::wstring_view path) {
  const std::vector<std::wstring> components = SplitPath(path);
  for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
    if (!it->word.empty() && it->word != word) continue;
    const std::vector<std::wstring> prefix = SplitPath(it->path);
    if (prefix.size() > components.size() || !std::equal(prefix.begin(), prefix.end(), components.begin()))
      continue;
    Fault fault = *it;
    if (it->count == 1) {
      m_faults.erase(it);
    } else if (it->count > 1) {
      --it->count;
    }
    return fault;
  }
  return std::nullopt;
}

}  // namespace ferrox::sim
