#include "qwl/modal.h"

#include <pellard/exception.h>
#include <pellard/opening.h>
#include <pellard/winconst.h>

#include <algorithm>
#include <mutex>
#include <sstream>

namespace qwl {

namespace {
std::vector<ModalLoop*>& Loops() {
  static std::vector<ModalLoop*> loops;
  return loops;
}
// Guards the names of the loops for readers on other threads (the hang guard).
std::mutex& NamesMutex() {
  static std::mutex m;
  return m;
}
ModalHook& HookInModal() {
  static ModalHook h;
  return h;
}
}  // namespace

ModalLoop::ModalLoop(Window* owner, std::function<std::string()> describe)
    : m_owner(owner), m_describe(std::move(describe)) {
  if (m_describe) m_name = m_describe();
  std::lock_guard lock(NamesMutex());
  Loops().push_back(this);
}

ModalLoop::~ModalLoop() {
  std::lock_guard lock(NamesMutex());
  auto& l = Loops();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

int ModalLoop::Run() {
  if (m_ended) return m_code;
  if (m_describe) {
    std::string name = m_describe();
    std::lock_guard lock(NamesMutex());
    m_name = std::move(name);
  }
  m_running = true;
  {
    // What a person does in the window opens and closes on its own.
    const pellard::COpeningPause person;
    m_loop.exec(QEventLoop::DialogExec);
  }
  m_running = false;
  return m_code;
}

void ModalLoop::End(int code) {
  if (m_ended) return;
  m_ended = true;
  m_code = code;
  m_loop.exit(code);
}

void ModalLoop::StoreException(std::exception_ptr e) {
  if (!m_exception) m_exception = e;
  if (!m_ended) {
    m_ended = true;
    m_code = -1;
    m_loop.exit(-1);
  }
}

void ModalLoop::RethrowIfAny() const {
  if (m_exception) std::rethrow_exception(m_exception);
}

ModalLoop* ModalLoop::Innermost() {
  auto& l = Loops();
  return l.empty() ? nullptr : l.back();
}

std::vector<ModalLoop*> ModalLoop::Stack() {
  return Loops();
}

ModalHook SetModalHook(ModalHook hook) {
  ModalHook old = std::move(HookInModal());
  HookInModal() = std::move(hook);
  return old;
}

void RunModalHook(Window& window) {
  if (HookInModal()) {
    ModalHook h = HookInModal();  // a copy: the hook may replace itself
    h(window);
  }
}

void HandleLoopException(std::exception_ptr e) {
  // The innermost loop takes it (keeping its first error), also when it has already been ended:
  // its DoModal has not returned yet.
  if (ModalLoop* l = ModalLoop::Innermost()) {
    l->StoreException(e);
    return;
  }
  // No modal loop: the top of the event loop reports it.
  try {
    std::rethrow_exception(e);
  } catch (const pellard::CStdException& ex) {
    if (!pellard::IsCancel(ex)) ex.ReportError(nullptr, pellard::MB_ICONERROR);
  } catch (const std::exception& ex) {
    pellard::CWinException wrapped(PELLARD_HERE, L"Window", 1359, pellard::ustring::fromUtf8(ex.what()));
    wrapped.ReportError(nullptr, pellard::MB_ICONERROR);
  } catch (...) {
    pellard::CWinException wrapped(PELLARD_HERE, L"Window", 1359);
    wrapped.ReportError(nullptr, pellard::MB_ICONERROR);
  }
}

std::string ModalStackText() {
  std::lock_guard lock(NamesMutex());
  std::ostringstream out;
  int depth = 0;
  for (ModalLoop* l : Loops())
    out << "  [" << depth++ << "] " << (l->m_name.empty() ? "(no window)" : l->m_name) << "\n";
  if (depth == 0) out << "  (no modal window)\n";
  return out.str();
}

}  // namespace qwl
