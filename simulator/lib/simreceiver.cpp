/*
 * Answers the command lines of the attached links from one shared parameter tree. A link hands its
 * input to OnBytes(), which cuts it into lines; HandleUnit() runs the commands under m_mutex
 * through the faults and Dispatch(), and gathers replies, delay and drop in an Outcome that is
 * acted on after the lock is released. Late replies wait in m_delayed for the thread in
 * RunDelays(). m_mutex guards tree, log and faults, m_linksMutex the list of links, m_delayMutex
 * the late replies; the methods here take them one after another, not nested.
 */
#include "simulator/lib/simreceiver.h"

#include <algorithm>
#include <chrono>

#include "pellard/clock.h"

#include "pellard/ustring.h"
#include "simulator/lib/commands/refpoints.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/frames.h"
#include "simulator/lib/ntrip/ntripcaster.h"
#include "simulator/lib/ntrip/ntripclient.h"
#include "simulator/lib/ntrip/ntripserver.h"
#include "simulator/lib/streams/inquiry.h"
#include "simulator/lib/threadname.h"

namespace ferrox::sim {

namespace {

// A line longer than this never ends; its bytes are dropped as a receiver's line buffer would.
constexpr std::size_t kSimreceiverMaxLine = 64 * 1024;
// The commands refused by the receiver itself that Refused() still tells, and the bytes their
// records may hold together: a peer sending long garbage must not grow the receiver either.
constexpr std::size_t kSimreceiverRefusedKept = 4096;
// The two bounds meet at 1024 bytes a record (4 MiB / 4096): shorter records reach the count
// first, longer ones the bytes.
constexpr std::size_t kSimreceiverRefusedBytes = 4u << 20;
// The characters of a command's text (or of its path) that a count or a refused record keeps.
constexpr std::size_t kSimreceiverKeptLength = 512;

// Counts lengths, not capacities. HandleUnit() adds this figure when a record goes in and
// subtracts it when the record goes out, so a record must not change while it is kept.
std::size_t SimreceiverRecordBytes(const CommandRecord& record) {
  return sizeof record + record.tag.size() +
         (record.port.size() + record.text.size() + record.error.size()) * sizeof(wchar_t);
}

// A text shorter than the prefix gives false, since substr() stops at the end.
bool SimreceiverStartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

CSimReceiver::CSimReceiver() : CSimReceiver(CParamTree::DefaultFile()) {}

// The callbacks given to the NTRIP parts lock m_mutex, through SetValue(), GetValue() or directly.
// The mutex is not recursive, so they must not be called by a thread that already holds it.
CSimReceiver::CSimReceiver(const std::string& treeFile)
    : m_maxPiece(kMaxBody), m_inquiry(std::make_unique<CBluetoothInquiry>()) {
  m_ntrip = std::make_unique<CNtripClient>([this](const std::wstring& state, const std::wstring& error) {
    SetValue(L"/par/ntrip/state", state);
    SetValue(L"/par/ntrip/error", error);
  });
  // The first server shares the client's state and error; a numbered one keeps its own.
  for (std::size_t n = 0; n < m_ntripServers.size(); ++n) {
    // Number 0 writes "/par/ntrip/state", number 2 "/app/ntrip/server/2/state". The lambda copies
    // the folder because this variable ends with the loop's pass.
    const std::wstring folder = n == 0 ? L"/par/ntrip/" : L"/app/ntrip/server/" + std::to_wstring(n) + L"/";
    m_ntripServers[n] = std::make_unique<CNtripServer>([this, folder](const std::wstring& state, const std::wstring& error) {
      SetValue(folder + L"state", state);
      SetValue(folder + L"error", error);
    });
  }
  m_ntripCaster = std::make_unique<CNtripCaster>(
      [this] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return ntrip::ReadCasterConfig(m_tree);
      },
      [this](const std::wstring& port) { return GetValue(L"/par/out/" + port).value_or(L"{}"); });
  m_tree.Load(treeFile);
  SeedListedReferencePoints(m_tree);
  // Copied after the seeding, so the initial tree holds the listed reference points too.
  m_initialTree = m_tree;
  for (const auto& [path, bytes] : m_tree.InitialFiles()) m_files.Write(path, bytes);
  m_messageSets = CMessageSetStore(m_tree.InitialMessageSets());
}

// The flag and the generation change under the lock the delay thread waits with, so the wake-up
// cannot be missed. The join comes before any member is destroyed; replies still held are not
// sent.
CSimReceiver::~CSimReceiver() {
  {
    std::lock_guard<std::mutex> lock(m_delayMutex);
    m_delayStop = true;
    ++m_delayGeneration;
  }
  m_delayChanged.notify_all();
  if (m_delayThread.joinable()) m_delayThread.join();
}

// Keeps only the link's address, so the link must call Detach() before it is destroyed. Attaching
// again starts with an empty line buffer.
void CSimReceiver::Attach(ISimLink& link) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_states[&link] = LinkState{};
  }
  std::lock_guard<std::mutex> links(m_linksMutex);
  m_links.push_back(&link);
}

// Once the link is out of m_links, which needs the lock the senders hold, no Send() from the loops
// over m_links is running on it or can begin. Input must have ended before this call, because
// OnBytes() would create the link's state anew.
void CSimReceiver::Detach(ISimLink& link) {
  {
    std::lock_guard<std::mutex> links(m_linksMutex);
    std::erase(m_links, &link);
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_states.erase(&link);
  }
  std::lock_guard<std::mutex> delays(m_delayMutex);
  std::erase_if(m_delayed, [&](const Delayed& d) { return d.link == &link; });
}

void CSimReceiver::SendLater(ISimLink& link, std::string bytes, unsigned delayMs) {
  std::unique_lock<std::mutex> lock(m_delayMutex);
  // Started with the first late reply. The check is made under m_delayMutex, so two links cannot
  // both start the thread.
  if (!m_delayThread.joinable()) {
    m_delayThread = std::thread([this] {
      NameThisThread("sim-delays");
      RunDelays();
    });
  }
  std::uint64_t due = pellard::GetClock()->DeadlineAfter(delayMs);
  // A receiver answers one line after the other: nothing overtakes a late answer on its link.
  for (const Delayed& d : m_delayed) {
    // With a reply held until 1000, one that would be due at 400 is moved to 1000 as well;
    // RunDelays() then keeps the two in the order they were added.
    if (d.link == &link) due = std::max(due, d.dueMs);
  }
  m_delayed.push_back(Delayed{&link, due, std::move(bytes)});
  ++m_delayGeneration;
  lock.unlock();
  m_delayChanged.notify_all();
  m_heldSignal.notify_all();
}

// Counts the replies held at this moment, not those ever queued: one that has been sent no longer
// counts. The guard runs in real time, whatever clock pellard has set.
bool CSimReceiver::WaitForHeld(std::size_t count, unsigned guardMs) {
  std::unique_lock<std::mutex> lock(m_delayMutex);
  return m_heldSignal.wait_for(lock, std::chrono::milliseconds(guardMs), [&] { return m_delayed.size() >= count; });
}

void CSimReceiver::RunDelays() {
  // Taken once, so the thread keeps the clock that was set when it started.
  const std::shared_ptr<pellard::Clock> clock = pellard::GetClock();
  std::unique_lock<std::mutex> lock(m_delayMutex);
  while (!m_delayStop) {
    std::uint64_t next = pellard::kNeverMs;
    for (const Delayed& d : m_delayed) next = std::min(next, d.dueMs);
    // Noted under the lock before waiting: a reply queued meanwhile changes the number and ends
    // the wait, so an earlier due time is taken into account.
    const std::size_t generation = m_delayGeneration;
    clock->WaitUntil(lock, m_delayChanged, next, [&] { return m_delayStop || m_delayGeneration != generation; });
    if (m_delayStop) break;
    const std::uint64_t now = clock->NowMs();
    std::vector<Delayed> due;
    // Goes through the queue in the order of adding. Since due times on one link never decrease,
    // its replies also leave in that order.
    for (auto it = m_delayed.begin(); it != m_delayed.end();) {
      if (it->dueMs <= now) {
        due.push_back(std::move(*it));
        it = m_delayed.erase(it);
      } else {
        ++it;
      }
    }
    if (due.empty()) continue;
    // Released while sending, so that SendLater() and Detach() need not wait for a link's Send().
    lock.unlock();
    {
      // A link that went meanwhile gets nothing: Detach takes it out under this lock.
      std::lock_guard<std::mutex> links(m_linksMutex);
      for (const Delayed& d : due) {
        if (std::find(m_links.begin(), m_links.end(), d.link) != m_links.end()) d.link->Send(d.bytes);
      }
    }
    lock.lock();
  }
}

void CSimReceiver::OnBytes(ISimLink& link, std::string_view bytes) {
  // The copy keeps the hook alive through this call even if SetInputHook() replaces it meanwhile,
  // and lets it run without m_mutex.
  std::shared_ptr<ISimInputHook> hook;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    hook = m_hook;
  }
  std::string kept;
  if (hook) {
    // The filtered text must stay in a variable of this scope, because bytes is only a view of it.
    kept = hook->Filter(link, bytes);
    bytes = kept;
  }
  Outcome outcome;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    LinkState& state = m_states[&link];
    state.pending.append(bytes);
    std::size_t end = 0;
    // Either character ends a line, so "a\r\nb" gives "a", an empty line that is skipped, and "b",
    // which waits for its end. All lines of one call share the outcome: a delay asked for by one
    // holds back the replies of all.
    while (!outcome.drop && (end = state.pending.find_first_of("\r\n")) != std::string::npos) {
      const std::string line = state.pending.substr(0, end);
      state.pending.erase(0, end + 1);
      if (!line.empty()) HandleLine(link, state, line, outcome);
    }
    // Checked after the complete lines are taken out, so the limit applies to the unfinished rest
    // only, not to a large block of short lines.
    if (outcome.drop || state.pending.size() > kSimreceiverMaxLine) state.pending.clear();
  }
  bool queued = false;
  if (outcome.delayMs == 0) {
    std::lock_guard<std::mutex> delays(m_delayMutex);
    // A reply without a delay must join the queue while this link still has a held one; sent
    // directly, it would pass it.
    queued = std::any_of(m_delayed.begin(), m_delayed.end(), [&](const Delayed& d) { return d.link == &link; });
  }
  if (!outcome.replies.empty()) {
    if (outcome.delayMs > 0 || queued) {
      SendLater(link, std::move(outcome.replies), outcome.delayMs);
    } else {
      link.Send(outcome.replies);
    }
  }
  // Runs after the reply is sent or queued and without m_mutex, so an action may call the
  // receiver's locking methods.
  for (const auto& action : outcome.after) action(link);
  if (hook) hook->Delivered(link);
  // Comes last, so that replies to commands before the drop are still handed to the link.
  if (outcome.drop) link.Drop();
}

void CSimReceiver::HandleLine(ISimLink& link, LinkState& state, std::string_view line, Outcome& outcome) {
  for (const std::string& raw : SplitUnits(line)) {
    HandleUnit(link, state, ParseItem(raw), outcome);
    // A drop ends the line at once; the units after it are neither run nor logged.
    if (outcome.drop) return;
  }
}

// Reads m_bareErrors and m_maxPiece, so the caller must hold m_mutex.
std::string CSimReceiver::ReplyFor(bool ok, const std::string& tag, const std::wstring& text) const {
  std::wstring shown = text;
  if (!ok && m_bareErrors && shown.size() >= 2 && shown.front() == L'{' && shown.back() == L'}') {
    // "{2,,wrong 1st parameter}" -> "wrong 1st parameter"
    const std::size_t second = shown.find(L',', shown.find(L',') + 1);
    // In the example the second comma is at index 3 of 24 characters, so 24 - 3 - 2 = 19 are taken
    // from index 4, which leaves out the closing brace. A text with fewer than two commas stays as
    // it is.
    if (second != std::wstring::npos) shown = shown.substr(second + 1, shown.size() - second - 2);
  }
  const std::string utf8 = pellard::ustring(shown).toUtf8();
  const bool pieces = SimreceiverStartsWith(tag, "mul?");
  // A frame's length field has three hexadecimal digits: a reply whose tag and text (or first
  // piece) do not fit one frame is refused, with as much of the tag as leaves room for the error.
  const std::size_t first = pieces ? std::min<std::size_t>(utf8.size(), 1) : utf8.size();
  if (tag.size() + 2 + first > kMaxBody) {
    std::wstring error = errors::kReplyTooLong;
    if (m_bareErrors) error = L"reply too long";
    const std::string errorText = pellard::ustring(error).toUtf8();
    const std::string cut = tag.substr(0, std::min(tag.size(), kMaxBody - 2 - errorText.size()));
    return ReplyFrames(false, cut, errorText, kMaxBody);
  }
  return ReplyFrames(ok, tag, utf8, m_maxPiece);
}

// Needs m_mutex, and calls the observer under it, so an observer must not call back into methods
// that lock it. m_logged goes on counting records the limit discards, which WaitForLog() relies
// on.
void CSimReceiver::Log(CommandRecord record) {
  ++m_logged;
  if (m_logLimit && *m_logLimit == 0) {
    if (m_observer) m_observer(record);
  } else {
    m_log.push_back(std::move(record));
    // The observer sees the record before the trimming; as the limit is at least 1 here, the
    // record just added is not the one removed.
    if (m_observer) m_observer(m_log.back());
    if (m_logLimit && m_log.size() > *m_logLimit) m_log.pop_front();
  }
  m_loggedSignal.notify_all();
}

void CSimReceiver::HandleUnit(ISimLink& link, LinkState& state, const CommandItem& item, Outcome& outcome) {
  if (item.tag.empty() && item.text.empty() && !item.hasChecksum) return;
  // A unit is checked whole before any of its commands runs, and answered once for its tag.
  const std::vector<std::string> commands = SplitLine(item.text);
  // Logged before any check, so commands with a wrong checksum or a fault appear in the log as
  // well.
  for (const std::string& command : commands) {
    Log(CommandRecord{link.PortName(), item.tag, pellard::ustring::fromUtf8(command), item.hasChecksum,
                      item.checksumOk, {}});
  }
  // Belongs to the silence faults below: if "mul?7" got no answer, "7" was noted and the matching
  // "etx?7" gets none either. The erase makes this happen once.
  if (SimreceiverStartsWith(item.tag, "etx?") && state.silent.erase(item.tag.substr(4)) > 0) return;
  if (item.hasChecksum && !item.checksumOk) {
    outcome.replies += ReplyFor(false, item.tag, errors::kWrongChecksum);
    return;
  }
  std::wstring replyText;
  bool replyLost = false;
  for (const std::string& command : commands) {
    const std::wstring text = pellard::ustring::fromUtf8(command);
    const std::size_t comma = text.find(L',');
    // The values are matched by position, so their order must follow CommandContext. A comma with
    // nothing after it still counts as having arguments.
    CommandContext context{m_tree,   link.PortName(), {},       {}, comma != std::wstring::npos,
                           &m_files, &m_boot,         {},       &m_initialTree, &m_faults};
    context.messageSets = &m_messageSets;
    context.inquiry = m_inquiry.get();
    context.ntrip = m_ntrip.get();
    for (std::size_t n = 0; n < m_ntripServers.size(); ++n) context.ntripServers[n] = m_ntripServers[n].get();
    context.ntripCaster = m_ntripCaster.get();
    // The inner function reads the value each time it is called. It locks m_mutex through
    // GetValue(), so a handler, which runs under that lock, may only pass it on and must not call
    // it.
    context.portOutput = [this](const std::wstring& port) {
      return std::function<std::wstring()>([this, port] { return GetValue(L"/par/out/" + port).value_or(L"{}"); });
    };
    pellard::ustring word(text.substr(0, comma));
    context.word = word.trim();
    if (context.hasArgs) context.args = text.substr(comma + 1);

    std::wstring first, rest;
    bool hasRest = false;
    SplitArguments(context.args, first, rest, hasRest);
    // The resolved path serves the count and the choice of a fault only; Dispatch() gets the
    // arguments as they came.
    const std::wstring path = ResolvePath(first, RootOf(context.word), context.port).path;
    CountCommand(context.word, path);
    std::optional<Fault::Rewrite> rewrite;
    if (const auto fault = m_faults.Take(context.word, path.empty() ? L"/" : path)) {
      // Kinds that return end the whole unit: commands before this one have run, but their
      // gathered text is not sent. Kinds that break let the command run and alter only its reply.
      switch (fault->kind) {
        case Fault::Kind::Silence:
        case Fault::Kind::Asleep:
          if (SimreceiverStartsWith(item.tag, "mul?")) state.silent.insert(item.tag.substr(4));
          return;
        case Fault::Kind::Error:
          outcome.replies += ReplyFor(false, item.tag, fault->errorText);
          return;
        case Fault::Kind::Garbage:
          // Goes out as raw bytes, without the framing ReplyFor() gives.
          outcome.replies += fault->garbage.empty() ? kGarbage : fault->garbage;
          return;
        case Fault::Kind::Drop:
          outcome.drop = true;
          return;
        case Fault::Kind::Delay:
          // Delays do not add up: 200 and 500 in one call give 500.
          outcome.delayMs = std::max(outcome.delayMs, fault->delayMs);
          break;
        case Fault::Kind::Rewrite:
          rewrite = fault->rewrite;
          break;
        case Fault::Kind::Lost:
          // The command still takes effect; only the unit's success reply is left out at the end.
          replyLost = true;
          break;
      }
    }

    CommandReply answer = Dispatch(context);
    if (answer.ok && rewrite) answer.text = RewriteReply(*rewrite, answer.text);
    if (!answer.ok) {
      // Bounded like the counts below, in number and in bytes: texts are cut, the oldest go.
      CommandRecord record{link.PortName(), item.tag.substr(0, kSimreceiverKeptLength),
                           text.substr(0, kSimreceiverKeptLength), item.hasChecksum, item.checksumOk,
                           answer.text.substr(0, kSimreceiverKeptLength)};
      // Measured before the move, which may leave the record's strings empty.
      m_refusedBytes += SimreceiverRecordBytes(record);
      m_refused.push_back(std::move(record));
      while (m_refused.size() > kSimreceiverRefusedKept || m_refusedBytes > kSimreceiverRefusedBytes) {
        m_refusedBytes -= SimreceiverRecordBytes(m_refused.front());
        m_refused.pop_front();
      }
      // The commands before it have run, as on the receiver; the unit's answer is the error.
      outcome.replies += ReplyFor(false, item.tag, answer.text);
      return;
    }
    if (!answer.text.empty()) {
      // Answers without text add no comma: "a", "" and "b" are joined as "a,b".
      if (!replyText.empty()) replyText += L',';
      replyText += answer.text;
    }
    // A refused command has returned above, so its action is not kept; those of earlier commands
    // in the unit still run.
    if (context.afterReply) outcome.after.push_back(std::move(context.afterReply));
  }
  if (!replyLost) outcome.replies += ReplyFor(true, item.tag, replyText);
}

std::vector<CommandRecord> CSimReceiver::Refused() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return {m_refused.begin(), m_refused.end()};
}

void CSimReceiver::CountCommand(const std::wstring& word, const std::wstring& path) {
  // A peer that sends ever new paths (or garbage) must not grow the receiver without end: past
  // the bound only the paths already counted go on counting.
  constexpr std::size_t kCountedPaths = 4096;
  const auto it = m_counts.find({word, path});
  if (it != m_counts.end()) {
    // Pairs already known go on counting even when the table is full.
    ++it->second;
  } else if (m_counts.size() < kCountedPaths && word.size() + path.size() <= kSimreceiverKeptLength) {
    // Word and path share the 512 characters. A longer pair is left out, not cut, so that two long
    // paths with the same beginning are not counted as one.
    m_counts.emplace(std::make_pair(word, path), 1);
  }
}

// Expects the path as ResolvePath() gives it, such as "/par/ppp/state". 0 can also mean that the
// pair was left out by the bounds in CountCommand().
std::size_t CSimReceiver::CountOf(std::wstring_view word, std::wstring_view path) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_counts.find({std::wstring(word), std::wstring(path)});
  return it == m_counts.end() ? 0 : it->second;
}

// A path that does not exist and one that names a folder both give no value; an empty leaf gives
// an empty text.
std::optional<std::wstring> CSimReceiver::GetValue(std::wstring_view path) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const CParamNode* node = m_tree.Find(path);
  if (!node || !node->IsLeaf()) return std::nullopt;
  return node->Value();
}

void CSimReceiver::AddMessageSet(const std::wstring& name, std::vector<CMessageSetStore::Message> content) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_messageSets.AddSet(name, std::move(content));
}

std::optional<std::vector<CMessageSetStore::Message>> CSimReceiver::MessageSet(std::wstring_view name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_messageSets.Content(name);
}

// Writes past the checks a "set" command goes through: a missing path is created, and a folder at
// that path is turned into a leaf of type Any.
void CSimReceiver::SetValue(std::wstring_view path, std::wstring_view value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  CParamNode& node = m_tree.Make(path);
  if (!node.IsLeaf()) node.MakeLeaf(CParamNode::Type::Any, {});
  node.SetValueRaw(std::wstring(value));
}

void CSimReceiver::RemoveValue(std::wstring_view path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_tree.Remove(path);
}

// The file is read into a local tree before the lock is taken, so commands wait only for the
// exchange, and an exception while loading leaves the receiver as it was.
void CSimReceiver::LoadTree(const std::string& file) {
  CParamTree tree;
  tree.Load(file);
  SeedListedReferencePoints(tree);
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto& [path, bytes] : tree.InitialFiles()) m_files.Write(path, bytes);
  // Another receiver: its own sets only.
  m_messageSets = CMessageSetStore(tree.InitialMessageSets());
  // The copy has to come before the move, which leaves the local tree without its content.
  m_initialTree = tree;
  m_tree = std::move(tree);
}

std::vector<CommandRecord> CSimReceiver::GetLog() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return {m_log.begin(), m_log.end()};
}

// No value means no limit; 0 keeps no records, though the observer still gets each one.
void CSimReceiver::SetLogLimit(std::optional<std::size_t> limit) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_logLimit = limit;
  while (m_logLimit && m_log.size() > *m_logLimit) m_log.pop_front();
}

std::size_t CSimReceiver::LogSize() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_log.size();
}

// Also restarts the count WaitForLog() compares with. The command counts read by CountOf() stay.
void CSimReceiver::ClearLog() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_log.clear();
  m_refused.clear();
  m_refusedBytes = 0;
  m_logged = 0;
}

// Compares with the commands logged since the last ClearLog(), not with the log's size: with a
// limit of 10 and 25 commands, LogSize() is 10 and a wait for 25 still succeeds. False when the
// guard time runs out first.
bool CSimReceiver::WaitForLog(std::size_t count, unsigned guardMs) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_loggedSignal.wait_for(lock, std::chrono::milliseconds(guardMs), [&] { return m_logged >= count; });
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

// Takes away the Asleep faults only; a Silence fault goes on as before.
void CSimReceiver::Wake() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_faults.Remove(Fault::Kind::Asleep);
}

bool CSimReceiver::IsAsleep() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_faults.Has(Fault::Kind::Asleep);
}

void CSimReceiver::EmitMessage(std::string_view id, std::string_view body) {
  EmitRaw(Frame(id, body));
}

// The lock is held while sending, so no link can detach halfway through. A link must therefore not
// call Attach() or Detach() from within Send().
void CSimReceiver::EmitRaw(std::string_view bytes) {
  std::lock_guard<std::mutex> links(m_linksMutex);
  for (ISimLink* link : m_links) link->Send(bytes);
}

// Several links may share a port name and each gets the bytes; with none on that port they go
// nowhere.
void CSimReceiver::EmitTo(const std::wstring& port, std::string_view bytes) {
  std::lock_guard<std::mutex> links(m_linksMutex);
  for (ISimLink* link : m_links) {
    if (link->PortName() == port) link->Send(bytes);
  }
}

// Names each port once, in the order in which the first link on it was attached.
std::vector<std::wstring> CSimReceiver::LinkPorts() {
  std::lock_guard<std::mutex> links(m_linksMutex);
  std::vector<std::wstring> ports;
  for (ISimLink* link : m_links) {
    if (std::find(ports.begin(), ports.end(), link->PortName()) == ports.end())
      ports.push_back(link->PortName());
  }
  return ports;
}

// Runs under m_linksMutex, so a link's Drop() must not call Detach() on the same thread.
void CSimReceiver::DropLinks() {
  std::lock_guard<std::mutex> links(m_linksMutex);
  for (ISimLink* link : m_links) link->Drop();
}

void CSimReceiver::SetBareErrors(bool bare) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bareErrors = bare;
}

// An existing port is left untouched. A new one gets a copy of the children the other port has
// now, values included, or stays empty if that port does not exist.
void CSimReceiver::EnsurePort(const std::wstring& port, const std::wstring& like) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::wstring path = L"/par/" + port;
  if (m_tree.Find(path)) return;
  const CParamNode* model = m_tree.Find(L"/par/" + like);
  CParamNode& made = m_tree.Make(path);
  if (model) made.Children() = model->Children();
}

void CSimReceiver::SetInputHook(std::shared_ptr<ISimInputHook> hook) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_hook = std::move(hook);
}

void CSimReceiver::SetMaxPiece(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // 0 is raised to 1, since pieces of no bytes would never carry a reply to its end.
  m_maxPiece = std::clamp<std::size_t>(bytes, 1, kMaxBody);
}

}  // namespace ferrox::sim
