#include "simulator/lib/faults.h"

#include <algorithm>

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
