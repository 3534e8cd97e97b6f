/*
 * Downloads a list of receiver files one by one on a worker thread. OnInitDialog creates the
 * copier and then lets the base class start the worker, which first sums the sizes, then opens
 * each local file, hands it to the copier and sleeps on the copier's notices and the stop event.
 * Progress and times go from there to the base class helpers. A failure or a cancellation leaves
 * the loop as an exception, after the catch block has settled what happens to the partial local
 * file.
 */
#include "tessanlib/explorer/CopyFilesDlg.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "corvel/INotice.h"
#include "pellard/clock.h"
#include "pellard/file.h"
#include "pellard/systime.h"
#include "pellard/translator.h"
#include "pellard/wait.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

constexpr wchar_t kCopyFilesDlgSource[] = L"CopyFilesDlg";
constexpr unsigned kCopyFilesDlgReplyFactor = 5;

const quilmet::CContextHelpRegistar kCopyFilesDlgHelp(typeid(CCopyFilesDlg));

pellard::ustring CopyFilesDlgXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

std::uint64_t LocalLength(const pellard::ustring& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path.toUtf8(), ec);
  return ec ? 0 : size;
}

// The three copier events the worker waits for, subscribed for as long as it lives.
class CCopierNotices {
 public:
  explicit CCopierNotices(corvel::IFileCopier& copier) : m_copier(copier) {
    m_copier.Subscribe(progress, corvel::IFileCopier::EVENT_PROGRESS);
    m_copier.Subscribe(finished, corvel::IFileCopier::EVENT_THREAD_ENDED);
    m_copier.Subscribe(failed, corvel::IFileCopier::EVENT_FAILED);
  }
  // Runs on every way out of Work, exceptions included, so the copier keeps no subscription of a
  // finished worker.
  ~CCopierNotices() {
    for (const auto& n : {progress, finished, failed}) m_copier.Unsubscribe(n, 0);
  }
  CCopierNotices(const CCopierNotices&) = delete;
  CCopierNotices& operator=(const CCopierNotices&) = delete;

  const std::shared_ptr<corvel::INoticeOverlapped> progress = corvel::INoticeOverlapped::CreateInstance();
  const std::shared_ptr<corvel::INoticeOverlapped> finished = corvel::INoticeOverlapped::CreateInstance();
  const std::shared_ptr<corvel::INoticeOverlapped> failed = corvel::INoticeOverlapped::CreateInstance();

 private:
  corvel::IFileCopier& m_copier;
};

}  // namespace

CCopyFilesDlg::CCopyFilesDlg(ReceiverPtr receiver, qwl::Window* parent, const std::vector<pellard::ustring>& names,
                             const wchar_t* folder)
    : CCopyJobDlg(std::move(receiver), IDD_COPY_FILES, parent, kCopyFilesDlgSource, __LINE__),
      m_pNames(&names),
      m_folder(folder ? folder : L"") {}

// The dot is looked for in the receiver's name, not in the one with replaced characters. Without
// /dev/icomm_loc, "log0312" becomes "log0312.zqv" and "log0312.dat" stays as it is; with it both
// keep their names.
pellard::ustring CCopyFilesDlg::LocalPath(const pellard::ustring& folder, const pellard::ustring& name,
                                          bool icommLocal) {
  pellard::ustring local = name;
  local.replaceForbiddenSymbols();
  const bool dotless = name.find(L'.') == pellard::ustring::npos;
  return pellard::CFile::MakePath(L"", folder, local, dotless && !icommLocal ? L".zqv" : L"");
}

// The copier has to exist before the base class runs, because that starts the worker, which uses
// m_copier unchecked. If creation fails, only CTessanDialog's initialisation runs, so no worker is
// started and the dialog ends after the report.
qwl::BOOL CCopyFilesDlg::OnInitDialog() {
  try {
    m_copier = corvel::IFileCopier::CreateInstance(m_pReceiver);
  } catch (const pellard::CStdException& e) {
    CTessanDialog::OnInitDialog();
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kCopyFilesDlgSource, __LINE__);
    EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  return CCopyJobDlg::OnInitDialog();
}

void CCopyFilesDlg::Work() {
  std::vector<pellard::ustring> names;
  pellard::ustring folder;
  {
    pellard::CLocker lock(this);
    names = *m_pNames;
    folder = m_folder;
  }
  corvel::CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, kCopyFilesDlgReplyFactor);
  corvel::IFileCopier& copier = *m_copier;
  CCopierNotices notices(copier);
  SetStatus(CopyFilesDlgXlate(L"Estimating size of the files..."));
  // One size per distinct name: a name listed twice is downloaded twice but counted once.
  std::map<pellard::ustring, std::int64_t> sizes;
  std::int64_t grandTotal = 0;
  for (const pellard::ustring& name : names) {
    if (!sizes.contains(name)) {
      pellard::SYSTEMTIME time{};
      const std::int64_t size = mate.GetFileInfo(name, time, false);
      sizes[name] = size;
      grandTotal += size;
    }
    ThrowIfStopping();
  }
  const bool icommLocal = !names.empty() && mate.HasIcommLocal();
  const auto& settings = CTessanGlobalSettings::Ref();
  std::uint32_t watchStart = pellard::GetTickCount();
  std::int64_t toMove = grandTotal;
  std::int64_t finished = 0;
  std::int64_t moved = 0;
  std::set<pellard::ustring> counted;
  // Captures by reference, so a changed toMove or watchStart takes effect at the next call. The
  // subtraction is done in 32 bits and survives a wrap of the tick count: from 0xFFFFFF00 to 0x100
  // it gives 512 ms.
  auto times = [&](std::int64_t done, std::int64_t movedNow) {
    const auto elapsed = std::int64_t(std::uint32_t(pellard::GetTickCount() - watchStart));
    UpdateTimes(elapsed, done, grandTotal, double(toMove), double(movedNow));
  };
  for (std::size_t index = 0; index < names.size();) {
    const pellard::ustring& name = names[index];
    const std::int64_t size = sizes[name];
    // A repeated name adds nothing more to the total bar: for A of 100 bytes listed twice and B of
    // 50, the total is 150 and the second A counts 0.
    const std::int64_t counts = counted.contains(name) ? 0 : size;
    SetStatus(pellard::ustring::format(CopyFilesDlgXlate(L"Copying the file \"%ls\" to \"%ls\""), name.c_str(), folder.c_str()));
    const pellard::ustring local = LocalPath(folder, name, icommLocal);
    bool appending = false;
    std::int64_t retained = 0;
    if (pellard::CFile::FileExists(local)) {
      const int answer = Ask(pellard::ustring::format(
                                 CopyFilesDlgXlate(L"File \"%ls\" already exists. Do you want to replace it? Yes - Replace, No - Append."),
                                 local.c_str()),
                             pellard::MB_YESNOCANCEL | pellard::MB_ICONQUESTION);
      // Ask also gives IDCANCEL when the dialog is stopping, so the stop is checked first;
      // otherwise it would pass for a skipped file.
      ThrowIfStopping();
      if (answer == qwl::IDCANCEL) {
        ++index;
        continue;
      }
      if (answer == qwl::IDNO) {
        appending = true;
        // Bytes already present need no transfer. With 300 of 1000 bytes on disk, toMove drops by
        // 300 and moved later grows by 700; a longer local file is capped at size, so the
        // difference never turns negative.
        retained = std::min<std::int64_t>(std::int64_t(LocalLength(local)), size);
      }
      watchStart = pellard::GetTickCount();
    }
    std::shared_ptr<corvel::IDataAccessor> accessor;
    try {
      // OPEN_ALWAYS creates a missing file, so from here on an empty file may exist that the error
      // path has to remove.
      accessor = corvel::IDataAccessor::CreateInstance(local.c_str(), pellard::GENERIC_WRITE, 0, nullptr,
                                                       pellard::OPEN_ALWAYS, 0);
    } catch (const pellard::CStdException&) {
      const int answer = Ask(pellard::ustring::format(CopyFilesDlgXlate(L"File \"%ls\" cannot be opened."), local.c_str()),
                             pellard::MB_RETRYCANCEL | pellard::MB_ICONHAND);
      // Retry repeats the round with the same index, including the question about an existing
      // file. Cancel here ends the whole run, unlike Cancel at that question, which skips one
      // file.
      if (answer == qwl::IDRETRY && !m_evStop.IsSet()) continue;
      THROW_WIN(kCopyFilesDlgSource, kCancelled);
    }
    // Subtracted only once the file is open, so that a Retry cannot take it off twice.
    toMove -= retained;
    try {
      // A notice left set by the previous file could otherwise be taken for this one's end or
      // failure.
      for (const auto& n : {notices.progress, notices.finished, notices.failed}) n->Reset();
      copier.Start(accessor, (L"/log/" + name).c_str(), settings.GetDTPTimeout(), settings.GetDTPBlockSize(),
                   corvel::IFileCopier::FROM_RECEIVER,
                   appending ? corvel::IFileCopier::MODE_RESUME : corvel::IFileCopier::MODE_OVERWRITE);
      for (bool done = false; !done;) {
        m_waiting = true;
        const std::uint32_t r = pellard::WaitAny(
            {&m_evStop, notices.progress.get(), notices.failed.get(), notices.finished.get()}, kWaitMs);
        m_waiting = false;
        switch (r) {
          case pellard::WAIT_OBJECT_0:
            THROW_WIN(kCopyFilesDlgSource, kCancelled);
          case pellard::WAIT_OBJECT_0 + 1: {
            const auto p = copier.GetProgress();
            if (p.total != 0) PostBar(CODE_FILE_BAR, PerMille(p.done, p.total));
            // For a first copy counts equals size and the term is p.done; for a repeated name it
            // is 0. The max keeps an empty file from dividing by zero.
            times(finished + std::int64_t(p.done) * counts / std::max<std::int64_t>(size, 1),
                  moved + std::int64_t(p.done));
            break;
          }
          case pellard::WAIT_OBJECT_0 + 2:
            copier.RethrowError();
            break;
          case pellard::WAIT_OBJECT_0 + 3:
            // The thread ended: an error it stored comes first, then the figures.
            copier.RethrowError();
            finished += counts;
            counted.insert(name);
            moved += size - retained;
            times(finished, moved);
            done = true;
            break;
          case pellard::WAIT_TIMEOUT:
            break;
          case pellard::WAIT_FAILED:
            THROW_WIN(kCopyFilesDlgSource, pellard::GetLastError());
          default:
            THROW_WIN(kCopyFilesDlgSource, 1359);
        }
      }
    } catch (const pellard::CStdException& e) {
      const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
      const bool cancelled = win && win->GetErrorCode() == kCancelled;
      // A cancelled copy is not waited for here: its thread may still wait out a silent
      // receiver, longer than a closing window waits for its worker. Releasing the copier with
      // the dialog stops it.
      if (!cancelled) copier.Stop();
      // A file that was appended to is kept even when no block was acknowledged, since it holds
      // earlier data.
      const bool untouched = copier.GetStatistics().transfer.acks == 0;
      accessor.reset();
      if (!appending && untouched) {
        std::error_code ec;
        std::filesystem::remove(local.toUtf8(), ec);
        throw;
      }
      // Passed on unchanged, so the base class still recognises the code and closes without a
      // message.
      if (cancelled) throw;
      // Nothing may look complete that is not: the report names the file left behind.
      THROW_STD(kCopyFilesDlgSource, e.GetMessage() + L"\n" +
                             pellard::ustring::format(CopyFilesDlgXlate(L"The file \"%ls\" is incomplete (%llu bytes)."),
                                                      local.c_str(), (unsigned long long)LocalLength(local)));
    }
    accessor.reset();
    ++index;
    Pause(kPauseMs);
  }
}
