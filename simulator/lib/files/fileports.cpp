// The receiver's file ports (/cur/file/<x>): the tree holds the name of the file each one writes
// (below /log/); the file grows in the memory by /sim/file/<x>/rate bytes for every whole second
// of the current clock since the port was first asked about.
//   print,/cur/file/<x>[&full][:{qu}]   the name; "&full" with its folder, ":{qu}" quoted, escaped
//   print,/cur/file/<x>&size            the file's size
#include <cwchar>
#include <string>

#include "pellard/clock.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kFileportsPorts = L"/cur/file/";

struct PortQuery {
  wchar_t letter = 0;
  bool full = false;
  bool size = false;
  bool quoted = false;
};

std::optional<PortQuery> ParsePortQuery(std::wstring_view args) {
  if (!args.starts_with(kFileportsPorts) || args.size() < kFileportsPorts.size() + 1) return std::nullopt;
  PortQuery q;
  q.letter = args[kFileportsPorts.size()];
  std::wstring_view rest = args.substr(kFileportsPorts.size() + 1);
  if (rest.ends_with(L":{qu}")) {
    q.quoted = true;
    rest.remove_suffix(5);
  }
  if (rest == L"&full") {
    q.full = true;
  } else if (rest == L"&size") {
    q.size = true;
  } else if (!rest.empty()) {
    return std::nullopt;
  }
  return q;
}

std::wstring FileportsSimPath(wchar_t letter, const wchar_t* name) {
  return std::wstring(L"/sim/file/") + letter + L"/" + name;
}

// Lets the port's file grow to what its rate has written by now.
void Grow(CommandContext& context, wchar_t letter, const std::wstring& path) {
  const long long now = static_cast<long long>(pellard::NowMs());
  const long long since = TreeNumber(context.tree, FileportsSimPath(letter, L"since"), -1);
  const auto bytes = context.files->Read(path);
  if (since < 0) {
    TreeStore(context.tree, FileportsSimPath(letter, L"since"), std::to_wstring(now));
    TreeStore(context.tree, FileportsSimPath(letter, L"base"), std::to_wstring(bytes ? bytes->size() : 0));
    if (!bytes) context.files->Write(path, {});
    return;
  }
  const long long rate = TreeNumber(context.tree, FileportsSimPath(letter, L"rate"), 0);
  const auto want = static_cast<std::size_t>(TreeNumber(context.tree, FileportsSimPath(letter, L"base"), 0) +
                                             rate * ((now - since) / 1000));
  std::vector<std::uint8_t> grown = bytes.value_or(std::vector<std::uint8_t>{});
  if (grown.size() < want) {
    grown.resize(want, std::uint8_t('x'));
    context.files->Write(path, std::move(grown), context.files->TimeText(path));
  }
}

}  // namespace

bool IsFilePortPrint(std::wstring_view args) {
  return ParsePortQuery(args).has_value();
}

CommandReply HandleFilePortPrint(CommandContext& context) {
  const auto q = ParsePortQuery(context.args);
  const CParamNode* node = q ? context.tree.Find(std::wstring(kFileportsPorts) + q->letter) : nullptr;
  if (!node || !node->IsLeaf() || !context.files) return {false, errors::kWrongFirstParameter};
  const std::wstring name = node->Value();
  if (name.empty()) return {true, q->quoted ? L"\"\"" : L""};
  const std::wstring path = corvel::zqv::MakeAbsolutePath(name, L"/log/");
  Grow(context, q->letter, path);
  if (q->size) return {true, std::to_wstring(context.files->Size(path).value_or(0))};
  const std::wstring shown = q->full ? path : name;
  return {true, q->quoted ? L"\"" + std::wstring(corvel::zqv::EscapeValue(shown)) + L"\"" : shown};
}

}  // namespace ferrox::sim
