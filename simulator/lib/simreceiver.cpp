#include "simulator/lib/simreceiver.h"

#include <algorithm>
#include <chrono>

#include "pellard/ustring.h"
#include "simulator/lib/commandline.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/frames.h"

namespace ferrox::sim {

namespace {

// A line longer than this never ends; its bytes are dropped as a receiver's line buffer would.
constexpr std::size_t kMaxLine = 64 * 1024;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

CSimReceiver::CSimReceiver() : CSimReceiver(CParamTree::DefaultFile()) {}

CSimReceiver::CSimReceiver(const std::string& treeFile) : m_maxPiece(kMaxBody) {
  m_tree.Load(treeFile);
}

CSimReceiver::~CSimReceiver() = default;

void CSimReceiver::Attach(ISimLink& link) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_states[&link] = LinkState{};
  }
  std::lock_guard<std::mutex> links(m_linksMutex);
  m_links.push_back(&link);
}

void CSimReceiver::Detach(ISimLink& link) {
  {
    std::lock_guard<std::mutex> links(m_linksMutex);
    std::erase(m_links, &link);
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_states.erase(&link);
}

void CSimReceiver::OnBytes(ISimLink& link, std::string_view bytes) {
  std::shared_ptr<ISimInputHook> hook;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    hook = m_hook;
  }
  std::string kept;
  if (hook) {
    kept = hook->Filter(link, bytes);
    bytes = kept;
  }
  Outcome outcome;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    LinkState& state = m_states[&link];
    state.pending.append(bytes);
    std::size_t end = 0;
    while (!outcome.drop && (end = state.pending.find_first_of("\r\n")) != std::string::npos) {
      const std::string line = state.pending.substr(0, end);
      state.pending.erase(0, end + 1);
      if (!line.empty()) HandleLine(link, state, line, outcome);
    }
    if (outcome.drop || state.pending.size() > kMaxLine) state.pending.clear();
  }
  if (!outcome.replies.empty()) link.Send(outcome.replies);
  for (const auto& action : outcome.after) action(link);
  if (hook) hook->Delivered(link);
  if (outcome.drop) link.Drop();
}

void CSimReceiver::HandleLine(ISimLink& link, LinkState& state, std::string_view line, Outcome& outcome) {
  for (const std::string& raw : SplitLine(line)) {
    const CommandItem item = ParseItem(raw);
    if (item.tag.empty() && item.text.empty() && !item.hasChecksum) continue;
    m_log.push_back(CommandRecord{link.PortName(), item.tag, pellard::ustring::fromUtf8(item.text),
                                  item.hasChecksum, item.checksumOk});
    m_logged.notify_all();
    if (m_observer) m_observer(m_log.back());

    if (StartsWith(item.tag, "etx?") && state.silent.erase(item.tag.substr(4)) > 0) continue;
    auto reply = [&](bool ok, const std::wstring& text) {
      const std::string utf8 = pellard::ustring(text).toUtf8();
      const bool pieces = StartsWith(item.tag, "mul?");
      if (!pieces && item.tag.size() + 2 + utf8.size() > kMaxBody) {
        outcome.replies +=
            ReplyFrames(false, item.tag, pellard::ustring(errors::kReplyTooLong).toUtf8(), m_maxPiece);
        return;
      }
      outcome.replies += ReplyFrames(ok, item.tag, utf8, m_maxPiece);
    };
    if (item.hasChecksum && !item.checksumOk) {
      reply(false, errors::kWrongChecksum);
      continue;
    }

    const std::wstring text = pellard::ustring::fromUtf8(item.text);
    const std::size_t comma = text.find(L',');
    CommandContext context{m_tree, link.PortName(), {}, {}, comma != std::wstring::npos, &m_files, &m_boot, {}};
    pellard::ustring word(text.substr(0, comma));
    context.word = word.trim();
    if (context.hasArgs) context.args = text.substr(comma + 1);

    std::wstring first, rest;
    bool hasRest = false;
    SplitArguments(context.args, first, rest, hasRest);
    const std::wstring path = ResolvePath(first, RootOf(context.word), context.port).path;
    if (const auto fault = m_faults.Take(context.word, path.empty() ? L"/" : path)) {
      switch (fault->kind) {
        case Fault::Kind::Silence:
          if (StartsWith(item.tag, "mul?")) state.silent.insert(item.tag.substr(4));
          continue;
        case Fault::Kind::Error:
          reply(false, fault->errorText);
          continue;
        case Fault::Kind::Garbage:
          outcome.replies += fault->garbage.empty() ? kGarbage : fault->garbage;
          continue;
        case Fault::Kind::Drop:
          outcome.drop = true;
          return;
      }
    }

    const CommandHandler handler = FindHandler(context.word);
    if (!handler) {
      reply(false, errors::kWrongCommand);
      continue;
    }
    const CommandReply answer = handler(context);
    reply(answer.ok, answer.text);
    if (context.afterReply) outcome.after.push_back(std::move(context.afterReply));
  }
}

std::optional<std::wstring> CSimReceiver::GetValue(std::wstring_view path) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const CParamNode* node = m_tree.Find(path);
  if (!node || !node->IsLeaf()) return std::nullopt;
  return node->Value();
}

void CSimReceiver::SetValue(std::wstring_view path, std::wstring_view value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  CParamNode& node = m_tree.Make(path);
  if (!node.IsLeaf()) node.MakeLeaf(CParamNode::Type::Any, {});
  node.SetValueRaw(std::wstring(value));
}

void CSimReceiver::LoadTree(const std::string& file) {
  CParamTree tree;
  tree.Load(file);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_tree = std::move(tree);
}

std::vector<CommandRecord> CSimReceiver::GetLog() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_log;
}

std::size_t CSimReceiver::LogSize() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_log.size();
}

void CSimReceiver::ClearLog() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_log.clear();
}

bool CSimReceiver::WaitForLog(std::size_t count, unsigned guardMs) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_logged.wait_for(lock, std::chrono::milliseconds(guardMs), [&] { return m_log.size() >= count; });
}

void CSimReceiver::SetObserver(std::function<void(const CommandRecord&)> observer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_observer = std::move(observer);
}

void CSimReceiver::AddFault(Fault fault) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_faults.Add(std::move(fault));
}

void CSimReceiver::ClearFaults() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_faults.Clear();
}

void CSimReceiver::EmitMessage(std::string_view id, std::string_view body) {
  EmitRaw(Frame(id, body));
}

void CSimReceiver::EmitRaw(std::string_view bytes) {
  std::lock_guard<std::mutex> links(m_linksMutex);
  for (ISimLink* link : m_links) link->Send(bytes);
}

void CSimReceiver::SetInputHook(std::shared_ptr<ISimInputHook> hook) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_hook = std::move(hook);
}

void CSimReceiver::SetMaxPiece(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_maxPiece = std::clamp<std::size_t>(bytes, 1, kMaxBody);
}

}  // namespace ferrox::sim
