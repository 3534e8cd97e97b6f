/*
 * Parses the file commands' arguments and carries them out on the file store found in the command
 * context. Handlers that move a file's content only check and prepare; the transfer itself is left
 * in the context's afterReply, which runs a CDtpPeer over the link and records the result in the
 * store. The printing and listing handlers answer at once from the store and the parameter tree. A
 * table at the end ties verbs and argument forms to these handlers and to those of the
 * neighbouring files.
 */
#include "simulator/lib/files/filecommands.h"

#include <array>
#include <charconv>
#include <cwchar>
#include <memory>

#include "pellard/event.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/drivemoves.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/files/stick.h"
#include "simulator/lib/link.h"

namespace ferrox::sim {
namespace {

constexpr const wchar_t* kTooManyFiles = L"{3,,too many files}";

// The whole trimmed text must be one unsigned decimal number: "12" passes, while "12x", "-1", an
// empty text and a value too big for 64 bits fail.
bool FilecommandsParseNumber(std::wstring_view text, std::uint64_t& value) {
  const std::string digits = pellard::ustring(text).trim().toUtf8();
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return !digits.empty() && ec == std::errc{} && end == digits.data() + digits.size();
}

// The handlers for quoted names share this, so the same name leads to the same file in each of
// them.
std::wstring LogPath(const std::wstring& name) {
  return corvel::zqv::MakeAbsolutePath(name, L"/log/");
}

bool FilecommandsStartsWith(std::wstring_view text, std::wstring_view prefix) {
  // substr shortens itself to the text's length, so a text shorter than the prefix simply compares
  // unequal.
  return text.substr(0, prefix.size()) == prefix;
}

// "<file>":{T,B},<offset>
struct TransferArgs {
  std::wstring path;
  // In seconds as the command gives it; the handlers multiply by 1000 for the peer.
  unsigned timeLimitS = 0;
  unsigned blockSize = 0;
  std::uint64_t offset = 0;
};

// For "a":{10,512},0 the text after the name and ":{" is 10,512},0 with the comma at 2 and the
// brace at 6. That gives a time of 10 and, from 3 characters at position 3, a block size of 512;
// the rest after the brace is ,0 and holds the offset.
std::optional<TransferArgs> ParseTransfer(std::wstring_view args) {
  const auto name = ParseQuotedName(args);
  if (!name) return std::nullopt;
  std::wstring_view rest = name->rest;
  if (!FilecommandsStartsWith(rest, L":{")) return std::nullopt;
  rest.remove_prefix(2);
  const std::size_t close = rest.find(L'}');
  const std::size_t comma = rest.find(L',');
  // A comma behind the brace belongs to the offset, so {10},0 has no block size and is refused.
  if (close == std::wstring_view::npos || comma == std::wstring_view::npos || comma > close)
    return std::nullopt;
  std::uint64_t t = 0;
  std::uint64_t b = 0;
  std::uint64_t offset = 0;
  if (!FilecommandsParseNumber(rest.substr(0, comma), t) || !FilecommandsParseNumber(rest.substr(comma + 1, close - comma - 1), b)) {
    return std::nullopt;
  }
  rest.remove_prefix(close + 1);
  if (!FilecommandsStartsWith(rest, L",") || !FilecommandsParseNumber(rest.substr(1), offset)) return std::nullopt;
  // These bounds make the narrowing casts lossless, keep the time in milliseconds within unsigned,
  // and leave only block sizes that the peer accepts.
  if (t == 0 || t > 3600 || b == 0 || b > CDtpPeer::kMaxBlockSize) return std::nullopt;
  return TransferArgs{LogPath(name->name), static_cast<unsigned>(t), static_cast<unsigned>(b), offset};
}

}  // namespace

std::optional<QuotedName> ParseQuotedName(std::wstring_view text) {
  if (text.empty() || text.front() != L'"') return std::nullopt;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == L'\\') {
      // Jumps over the escaped character, so \" does not close the name. A backslash at the very
      // end runs past the text and the name counts as unclosed.
      ++i;
      continue;
    }
    if (text[i] == L'"') {
      return QuotedName{corvel::zqv::UnquoteValue(text.substr(0, i + 1)), std::wstring(text.substr(i + 1))};
    }
  }
  return std::nullopt;
}

CommandReply HandleGet(CommandContext& context) {
  const auto args = ParseTransfer(context.args);
  if (!args || !context.files) return {false, errors::kWrongFirstParameter};
  const auto bytes = context.files->Read(args->path);
  if (!bytes) return {false, errors::kWrongFirstParameter};
  // An offset equal to the size is allowed and sends an empty transfer; only one beyond the end is
  // refused.
  if (args->offset > bytes->size()) return {false, errors::kWrongSecondParameter};
  // Copied now, since the transfer runs after the handler has returned and the stored file may
  // change by then.
  auto data = std::make_shared<std::vector<std::uint8_t>>(
      bytes->begin() + static_cast<std::ptrdiff_t>(args->offset), bytes->end());
  CFileStore* files = context.files;
  // Taken after all checks, so a refused command leaves the armed fault for the next transfer.
  const DtpFault fault = files->TakeFault();
  // Holds its own copies and not the context, which belongs to this call. The store is held by
  // pointer and must outlive the transfer.
  context.afterReply = [files, data, fault, wireTime = files->WireTime(), a = *args](ISimLink& link) {
    const ISimLink::RawAccess raw = link.Raw();
    CFileStore::TransferRecord record{false, a.path, a.offset, {}};
    if (raw.port && raw.stop) {
      CDtpPeer peer(*raw.port, *raw.stop, [&link] { link.Drop(); });
      peer.SetWireTime(wireTime);
      record.result = peer.Send(*data, a.blockSize, a.timeLimitS * 1000, fault);
    } else {
      // Without a port or stop event no peer can run, but the attempt is still recorded.
      record.result.outcome = CDtpPeer::Outcome::LinkLost;
    }
    files->Record(record);
  };
  return {true, {}};
}

CommandReply HandlePut(CommandContext& context) {
  const auto args = ParseTransfer(context.args);
  if (!args || !context.files) return {false, errors::kWrongFirstParameter};
  CFileStore* files = context.files;
  const auto size = files->Size(args->path);
  // The limit applies to new files only; a full memory still takes an upload to a file that
  // exists.
  if (!size && files->Count() >= files->MaxFiles()) return {false, kTooManyFiles};
  // Prepares the file before the success reply goes out, so a refused offset is reported as an
  // error and no transfer starts.
  if (!files->BeginUpload(args->path, args->offset)) return {false, errors::kWrongSecondParameter};
  const DtpFault fault = files->TakeFault();
  context.afterReply = [files, fault, a = *args](ISimLink& link) {
    const ISimLink::RawAccess raw = link.Raw();
    CFileStore::TransferRecord record{true, a.path, a.offset, {}};
    if (raw.port && raw.stop) {
      CDtpPeer peer(*raw.port, *raw.stop, [&link] { link.Drop(); });
      record.result =
          peer.Receive([&](std::span<const std::uint8_t> bytes) { return files->Append(a.path, bytes); },
                       a.blockSize, a.timeLimitS * 1000, fault);
    } else {
      record.result.outcome = CDtpPeer::Outcome::LinkLost;
    }
    files->Record(record);
  };
  return {true, {}};
}

CommandReply HandleRemove(CommandContext& context) {
  const auto name = ParseQuotedName(context.args);
  // An unreadable name leaves the path empty, which is not on the stick, and so falls to the wrong
  // first parameter below.
  const std::wstring path = name ? LogPath(name->name) : std::wstring();
  const bool stick = path.starts_with(kStickFolder);
  // Checked before the removal, so an unmounted stick gets its own error and not that of a missing
  // file.
  if (stick && !IsStickMounted(context.tree)) return {false, kStickNotMounted};
  if (!name || !context.files || !context.files->Remove(path)) {
    return {false, errors::kWrongFirstParameter};
  }
  // Only after the store has removed the file, so a failed removal leaves the tree unchanged.
  if (stick) ForgetStickFile(context.tree, path);
  return {true, {}};
}

CommandReply HandleFilePrint(CommandContext& context) {
  const auto name = context.files ? ParseQuotedName(context.args) : std::nullopt;
  if (!name) return {false, errors::kWrongFirstParameter};
  std::wstring path = LogPath(name->name);
  constexpr std::wstring_view kSize = L"&size";
  // The suffix stands inside the quotes, as in "a.txt&size", and must be cut off before the file
  // is looked up.
  const bool sizeOnly = path.size() > kSize.size() && path.ends_with(kSize);
  if (sizeOnly) path.resize(path.size() - kSize.size());
  const auto size = context.files->Size(path);
  if (!size) return {false, errors::kWrongFirstParameter};
  const std::wstring number = std::to_wstring(*size);
  // Returned ahead of the folder check, because the bare size is given for files in any folder.
  if (sizeOnly) return {true, number};
  if (!FilecommandsStartsWith(path, L"/log/") && !FilecommandsStartsWith(path, L"/blk/")) return {false, errors::kWrongFirstParameter};
  return {true, L"{" + number + L"," + context.files->TimeText(path) + L"}"};
}

namespace {

// The memory's figures under dev/blk/a.
struct Figure {
  std::wstring_view name;
  // A plain function pointer is enough, as the lambdas below capture nothing, and it lets the
  // table be constexpr.
  std::uint64_t (*value)(const CFileStore&);
};
constexpr Figure kFigures[] = {
    {L"free", [](const CFileStore& f) { return f.Free(); }},
    {L"files", [](const CFileStore& f) -> std::uint64_t { return f.Count(); }},
    {L"max_files", [](const CFileStore& f) -> std::uint64_t { return f.MaxFiles(); }},
};

// Serves both the row's test and the handler, so the two cannot disagree on which paths are
// figures. The pointer goes into the constant table and stays valid; null means no figure.
const Figure* FigureOf(std::wstring_view args) {
  const std::wstring path = ResolvePath(args, L"/par/", L"").path;
  for (const Figure& figure : kFigures) {
    if (path == L"/par/dev/blk/a/" + std::wstring(figure.name)) return &figure;
  }
  return nullptr;
}

bool IsFigure(std::wstring_view args) {
  return FigureOf(args) != nullptr;
}

CommandReply HandleMemoryPrint(CommandContext& context) {
  const Figure* figure = FigureOf(context.args);
  if (!figure || !context.files) return {false, errors::kWrongFirstParameter};
  // Has to come before the figure is read, so the number reflects the state after it.
  CompleteMounts(context);
  return {true, std::to_wstring(figure->value(*context.files))};
}

// The folder a "list" names below /log, when it is one.
bool IsLogFolder(std::wstring_view args) {
  const std::wstring path = ResolvePath(args, L"/log/", L"").path;
  // The slash in the prefix keeps out siblings such as /logs.
  return path == L"/log" || path.starts_with(L"/log/");
}

// list of a folder below /log: the folders of the tree and the files the memory holds there.
CommandReply HandleLogList(CommandContext& context) {
  std::wstring folder = ResolvePath(context.args, L"/log/", context.port).path;
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  const CParamNode* node = context.tree.Find(folder);
  std::vector<std::wstring> names;
  if (context.files) {
    const std::wstring prefix = folder + L"/";
    for (const std::wstring& file : context.files->Names()) {
      if (!file.starts_with(prefix)) continue;
      // For the folder /log/a, the file /log/a/b is listed as b, while /log/a/b/c leaves b/c and
      // is skipped as lying deeper.
      const std::wstring rest = file.substr(prefix.size());
      if (!rest.empty() && rest.find(L'/') == std::wstring::npos) names.push_back(rest);
    }
  }
  // A folder may exist in the tree only, or only through the names of stored files; it is an error
  // when neither knows it.
  if (!node && names.empty()) return {false, errors::kWrongFirstParameter};
  std::wstring text = L"{";
  // A length above 1 means that something already follows the opening brace, so a comma is due: a
  // and b give {a,b.
  for (const std::wstring& name : names) text += (text.size() > 1 ? L"," : L"") + name;
  if (node && !node->IsLeaf()) {
    for (const CParamNode& child : node->Children()) {
      text += (text.size() > 1 ? L"," : L"") + child.Name();
      if (!child.Children().empty()) text += L'=' + ListTree(child);
    }
  }
  return {true, text + L"}"};
}

// The fourth entry, where given, is a test on the arguments that tells apart rows with the same
// verb. The narrower remove, with its test, stands ahead of the plain one, which has none.
constexpr DispatchRow kRows[] = {
    {L"print", L"\"", &HandleFilePrint},
    {L"print", L"", &HandleListing, &IsListing},
    {L"print", L"/cur/file/", &HandleFilePortPrint, &IsFilePortPrint},
    {L"print", L"", &HandleMemoryPrint, &IsFigure},
    {L"print", L"", &HandleDriveMountPrint, &IsDrivePrint},
    {L"set", L"", &HandleDriveMount, &IsDriveMount},
    {L"set", L"", &HandleDriveCheck, &IsDriveCheck},
    {L"set", L"", &HandleCurrentDriveSet, &IsCurrentDriveSet},
    {L"init", L"", &HandleDriveInit, &IsDriveInit},
    {L"remove", L"", &HandleRemoveAll, &IsRemoveAll},
    {L"list", L"", &HandleLogList, &IsLogFolder},
    {L"get", L"", &HandleGet},
    {L"put", L"", &HandlePut},
    {L"remove", L"", &HandleRemove},
};

}  // namespace

long long TreeNumber(const CParamTree& tree, const std::wstring& path, long long fallback) {
  const CParamNode* node = tree.Find(path);
  // The fallback covers a missing node or one that is not a leaf; a leaf whose text does not start
  // with a number gives 0.
  return node && node->IsLeaf() ? std::wcstoll(node->Value().c_str(), nullptr, 10) : fallback;
}

void TreeStore(CParamTree& tree, const std::wstring& path, const std::wstring& value) {
  CParamNode& node = tree.Make(path);
  // A node that is not yet a leaf, such as one just made, is turned into one before it takes the
  // value.
  if (!node.IsLeaf()) node.MakeLeaf(CParamNode::Type::Any, {});
  node.SetValueRaw(value);
}

std::span<const DispatchRow> FileRows() {
  return kRows;
}

}  // namespace ferrox::sim
