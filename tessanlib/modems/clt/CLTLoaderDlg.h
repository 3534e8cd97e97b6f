// CCLTLoaderDlg: what the two firmware loader tools (the receiver's and the modem's) share: the run
// under the frame's failure handler (preparation, then the dialog), the loader's three notices
// posted to the window, its stage text and progress bar, and how the load ends: the thread's end
// gives exit code 0 and result 1 unless a failure came first (the failure's exit code stays) or
// stopping the loader failed (exit code 1, result 3); a failure gives the exit code its tool maps
// the loader's error to, and result 3; the caption's close gives exit code 4 and result 2. The
// loader is stopped, and whatever the tool switched for the load put back, when the window goes.
//
// The tool supplies the preparation (port, device, files: Prepare, raising through the frame's
// Fail), the loader (empty: no loading, exit code 1, result 3), the texts, its stage table, the
// exit code of a loader error, and what it does around the load (BeforeStart, AfterStop) and on
// each stage shown (OnStage).
//
// Thread safety: UI thread; the loader's events arrive as posted messages.
#pragma once

#include <qwl/progress.h>
#include <qwl/static.h>

#include <memory>
#include <span>

#include "corvel/IFirmwareLoader.h"
#include "corvel/INotice.h"
#include "quilmet/ResizableDialog.h"
#include "tessanlib/modems/clt/CLTFrame.h"
#include "tessanlib/receiver/LoaderNotices.h"

class CCLTLoaderDlg : public quilmet::CResizableDialog {
 public:
  static constexpr qwl::UINT WM_LOADER_NOTICE = qwl::WM_APP + 2;

  struct StageText {
    unsigned stage;
    qwl::UINT text;
  };

  // 1 loaded, 3 failed (also when the preparation failed), 2 cancelled.
  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void OnCancel() override;

  pellard::ustring StageShown() const { return m_wndStage.GetWindowText(); }
  int ProgressShown() const { return m_ctrlProgress.GetPos(); }
  const std::shared_ptr<corvel::IFirmwareLoader>& Loader() const { return m_pLoader; }

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  CCLTLoaderDlg(qwl::UINT templateId, qwl::Window* parent, int& exitCode, const tessanlib::clt::Arguments& arguments,
                std::span<const StageText> stages);

  void DoDataExchange(qwl::DataExchange* pDX) override;

  virtual void Prepare() = 0;
  virtual std::shared_ptr<corvel::IFirmwareLoader> CreateLoader() = 0;
  virtual void FillTexts() = 0;
  // The exit code of the error the loader stored.
  virtual int ExitCodeOf(const pellard::CStdException& error) const = 0;
  virtual void BeforeStart() {}
  virtual void AfterStop() {}
  // stage: the stage just shown, or none (-1) when the load ended.
  virtual void OnStage(int) {}

  void StartLoading();
  // False when stopping failed (the dialog then ends with 3, exit code 1).
  bool StopLoading();

  tessanlib::clt::CCLTFrame m_frame;

 private:
  qwl::LRESULT OnLoaderNotice(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnDestroy();
  void OnProgress();
  void OnFinished();
  void OnFailed();
  void Stop();
  void EndFailed(int exitCode);

  std::span<const StageText> m_stages;
  CLoaderNotices m_notices;
  std::shared_ptr<corvel::IFirmwareLoader> m_pLoader;
  qwl::Static m_wndStage;
  qwl::ProgressCtrl m_ctrlProgress;
  bool m_bError = false;
};

// The exit code of a loader error of exception type E: the row of its code, else 1.
template <class E>
int LoaderExitCode(const pellard::CStdException& error, std::span<const std::pair<std::uint32_t, int>> rows) {
  const auto* loader = dynamic_cast<const E*>(&error);
  if (!loader) return tessanlib::clt::EXIT_FAILED;
  for (const auto& [code, exitCode] : rows) {
    if (loader->GetCode() == code) return exitCode;
  }
  return tessanlib::clt::EXIT_FAILED;
}
