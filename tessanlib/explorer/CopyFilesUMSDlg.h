// CCopyFilesUMSDlg ("Copying"): the receiver copies files of its memory (/log/) onto its USB stick
// (/ms/), one copy command per file; the dialog polls the copy's status every 100 ms and shows
// the file's and the whole job's progress. An error status, or a copy command the receiver
// refuses, asks Abort/Retry/Ignore with the receiver's text; a status that says nothing for
// kSilentLimitMs asks the same with "The receiver does not report progress". Abort ends with IDOK
// (the user chose to stop), closing the dialog sends "copy,cancel,on" and ends with IDCANCEL.
//
// A file counts as copied only after a status read of its own job (outsize for this file, or
// "running" seen): a status 0 left from an earlier copy is no success.
//
// Thread safety: UI thread, except the worker (Work).
#pragma once

#include <vector>

#include "rcvlib/mate/mate.h"
#include "tessanlib/explorer/CopyJobDlg.h"

class CCopyFilesUMSDlg : public CCopyJobDlg {
 public:
  static constexpr std::uint32_t kPollMs = 100;
  static constexpr std::uint32_t kSilentLimitMs = 60000;
  static constexpr std::uint32_t kRunning = 40;

  // names: below /log/; the caller keeps them alive while the dialog runs.
  CCopyFilesUMSDlg(ReceiverPtr receiver, qwl::Window* parent, const std::vector<pellard::ustring>& names);

  // The receiver's text of an error status; empty for a status that is none.
  static const wchar_t* ErrorText(std::uint32_t status);

  void OnCancel() override;

 protected:
  void Work() override;

 private:
  enum class EOutcome { Copied, Retry, Skip, Abort };
  EOutcome CopyOne(corvel::CZqvReceiverMate& mate, const pellard::ustring& name, std::int64_t size);
  EOutcome AskAboutError(const pellard::ustring& text);
  void Times(std::int64_t current);

  const std::vector<pellard::ustring>* m_pNames;
  // The worker's.
  std::uint32_t m_t0 = 0;
  std::int64_t m_total = 0;
  std::int64_t m_completed = 0;
};
