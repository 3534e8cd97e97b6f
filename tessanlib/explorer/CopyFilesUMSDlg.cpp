/*
 * Has the receiver copy files from /log/ to /ms/ and follows each copy by polling its status. The
 * worker sums the sizes, then runs CopyOne per list entry and acts on its outcome; m_t0, m_total
 * and m_completed carry the state that Times turns into the total bar and the estimate. The poll
 * pauses and the questions also watch the stop event, and a stop unwinds the worker as an
 * exception. OnCancel sets that event before it sends the receiver its own cancel.
 */
#include "tessanlib/explorer/CopyFilesUMSDlg.h"

#include <qwl/uiwait.h>

#include <map>

#include "pellard/clock.h"
#include "pellard/systime.h"
#include "pellard/translator.h"
#include "pellard/wait.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

constexpr wchar_t kCopyFilesUMSDlgSource[] = L"CopyFilesUMSDlg";
constexpr int kCopyFilesUMSDlgReportLine = 295;
constexpr unsigned kCopyFilesUMSDlgReplyFactor = 5;
constexpr std::uint64_t kBlock = 512;

const quilmet::CContextHelpRegistar kCopyFilesUMSDlgHelp(typeid(CCopyFilesUMSDlg));

pellard::ustring CopyFilesUMSDlgXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

struct CopyFilesUMSDlgErrorRow {
  std::uint32_t status;
  const wchar_t* text;
};
// A status missing here gets an empty text, which CopyOne does not take for an error.
constexpr CopyFilesUMSDlgErrorRow kCopyFilesUMSDlgErrors[] = {
    {8, L"Wrong file name"},
    {9, L"File open error"},
    {10, L"File system not found"},
    {11, L"File read error"},
    {12, L"File already exists"},
    {14, L"Can't create file"},
    {21, L"Option disabled"},
    {31, L"File write error"},
    {34, L"No valid mass storage found"},
    {35, L"Can't create work directory"},
    {36, L"File system not supported"},
    {37, L"File not found"},
    {38, L"Can't create onto itself"},
    {39, L"Device write protected"},
};

}  // namespace

CCopyFilesUMSDlg::CCopyFilesUMSDlg(ReceiverPtr receiver, qwl::Window* parent, const std::vector<pellard::ustring>& names)
    : CCopyJobDlg(std::move(receiver), IDD_COPY_FILES_UMS, parent, kCopyFilesUMSDlgSource, kCopyFilesUMSDlgReportLine), m_pNames(&names) {}

const wchar_t* CCopyFilesUMSDlg::ErrorText(std::uint32_t status) {
  for (const CopyFilesUMSDlgErrorRow& row : kCopyFilesUMSDlgErrors) {
    if (row.status == status) return row.text;
  }
  return L"";
}

void CCopyFilesUMSDlg::OnCancel() {
  // The worker first, so that no copy command follows the cancel.
  m_evStop.Set();
  // The cancel goes out at once; its answer is waited for while the window repaints.
  qwl::UiWait::WhilePainting([this] {
    try {
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kCopyFilesUMSDlgReplyFactor);
      mate.CancelCopy();
    } catch (const pellard::CStdException&) {
      // The dialog closes anyway; the receiver's copy, if it runs on, ends by itself.
    }
  });
  CCopyJobDlg::OnCancel();
}

void CCopyFilesUMSDlg::Work() {
  std::vector<pellard::ustring> names;
  {
    pellard::CLocker lock(this);
    names = *m_pNames;
  }
  corvel::CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, kCopyFilesUMSDlgReplyFactor);
  SetStatus(CopyFilesUMSDlgXlate(L"Estimating size of the files..."));
  std::map<pellard::ustring, std::int64_t> sizes;
  m_total = 0;
  for (const pellard::ustring& name : names) {
    pellard::SYSTEMTIME time{};
    const std::int64_t size = mate.GetFileInfo(name, time, false);
    // A name listed twice counts twice here, matching the loop below, which adds its size after
    // each copy: 100 bytes listed twice give 200 for both m_total and, at the end, m_completed.
    m_total += size;
    sizes[name] = size;
    ThrowIfStopping();
  }
  m_t0 = pellard::GetTickCount();
  m_completed = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::int64_t size = sizes[names[i]];
    switch (CopyOne(mate, names[i], size)) {
      case EOutcome::Copied:
        m_completed += size;
        break;
      case EOutcome::Retry:
        // Undone by the loop's ++i, so the same file runs again; at i = 0 the unsigned index wraps
        // and comes back to 0.
        --i;
        break;
      case EOutcome::Skip:
        break;
      case EOutcome::Abort:
        return;
    }
  }
}

CCopyFilesUMSDlg::EOutcome CCopyFilesUMSDlg::CopyOne(corvel::CZqvReceiverMate& mate, const pellard::ustring& name,
                                                     std::int64_t size) {
  SetStatus(pellard::ustring::format(CopyFilesUMSDlgXlate(L"Copying the file \"%ls\""), name.c_str()));
  try {
    mate.CopyFile(L"/log/" + name, L"/ms/" + name);
  } catch (const pellard::CStdException& e) {
    // A refused copy started nothing: whatever status the receiver still holds is an earlier
    // job's, so the refusal itself is the answer.
    ThrowIfStopping();
    return AskAboutError(e.GetMessage());
  }
  PostBar(CODE_FILE_BAR, 0);
  Times(0);
  // Rounded up to whole blocks, as the status counts them: 1025 bytes give (1025 + 511) / 512 = 3,
  // and 512 bytes give 1. A negative size counts as 0.
  const auto blocks = std::uint32_t((std::uint64_t(std::max<std::int64_t>(size, 0)) + kBlock - 1) / kBlock);
  bool ownJob = false;
  std::uint32_t lastOutsize = 0;
  std::uint32_t lastProgress = pellard::GetTickCount();
  for (;;) {
    Pause(kPollMs);
    const auto status = mate.GetCopyStatus();
    const std::uint32_t now = pellard::GetTickCount();
    if (status.status == kRunning) {
      ownJob = true;
      if (status.insize != 0) PostBar(CODE_FILE_BAR, PerMille(status.outsize, status.insize));
      Times(std::int64_t(status.outsize) * std::int64_t(kBlock));
      // Only a change of outsize puts off the silence limit; a job that stays at running without
      // writing still runs into it.
      if (status.outsize != lastOutsize) {
        lastOutsize = status.outsize;
        lastProgress = now;
      }
    } else if (status.status == 0 && (ownJob || (status.insize == blocks && status.outsize == blocks))) {
      // The second condition serves a copy so short that no poll saw it running: a 1025-byte file
      // is done when insize and outsize are both 3.
      return EOutcome::Copied;
    } else if (*ErrorText(status.status) != 0) {
      return AskAboutError(CopyFilesUMSDlgXlate(ErrorText(status.status)));
    }
    if (now - lastProgress >= kSilentLimitMs) {
      const EOutcome outcome = AskAboutError(CopyFilesUMSDlgXlate(L"The receiver does not report progress"));
      // Retry here is waiting once more: the receiver's job may still be running.
      if (outcome != EOutcome::Retry) return outcome;
      // Restarted after the answer, so the time the user took does not count as silence.
      lastProgress = pellard::GetTickCount();
    }
  }
}

CCopyFilesUMSDlg::EOutcome CCopyFilesUMSDlg::AskAboutError(const pellard::ustring& text) {
  const int answer = Ask(text, pellard::MB_ABORTRETRYIGNORE | pellard::MB_ICONERROR);
  // A stop closes the question with IDCANCEL, which would fall through to Skip.
  ThrowIfStopping();
  if (answer == qwl::IDABORT) return EOutcome::Abort;
  if (answer == qwl::IDRETRY) return EOutcome::Retry;
  return EOutcome::Skip;
}

// Work and progress both include the finished files. With m_total 4000, 1000 completed, 1000
// current and 10 s elapsed, the rate is 0.2 per ms, 20 s in all, so 10 s remain.
void CCopyFilesUMSDlg::Times(std::int64_t current) {
  const std::int64_t elapsed = std::int64_t(std::uint32_t(pellard::GetTickCount() - m_t0));
  const std::int64_t done = current + m_completed;
  UpdateTimes(elapsed, done, m_total, double(m_total), double(done));
}
