// CReceiverSettingsImport_ProgressPP: "Progress": writes the ticked settings into the receiver
// on the page's worker and lists a row per Object entered and per Variable written, with a green
// tick ("Successfully Imported") or a red cross and why. Finish comes only at the end.
//
// While the writing runs, Finish's place holds a Cancel button (the wizard has none), which asks
// as the wizard's close box does; Finish comes back when the writing has ended.
//
// Stopping: RequestStop lets the Variable in hand complete (a begun restore runs to its end), and
// each Variable not reached gets a row saying it was not written; a last row counts what was.
// The page keeps its own reference to the tree it writes.
//
// Thread safety: UI thread, but BackgroundTask and OnElementWritten on the worker; the queued
// rows are under the page's lock.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include <pellard/event.h>

#include "quilmet/ListCtrlEx.h"
#include "qwl/draw.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/settingsfile/SettingsRoot.h"

namespace MIVO2JSON {
class Element;
class Object;
}  // namespace MIVO2JSON

class CReceiverSettingsImport_ProgressPP : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_SETTINGS_TASK_NOTIFY = qwl::WM_APP + 100;
  static constexpr qwl::UINT WM_SETTINGS_APPLY_DONE = qwl::WM_APP + 101;
  enum EImage : int { IMAGE_FAILED = 0, IMAGE_WRITTEN = 1, IMAGE_OBJECT = 2, IMAGE_VARIABLE = 3 };

  struct RESULT {
    int indent = 0;
    int rowImage = IMAGE_OBJECT;
    int resultImage = -1;
    pellard::ustring name;
    pellard::ustring message;
  };

  CReceiverSettingsImport_ProgressPP(ReceiverPtr receiver, CSettingsRoot* root);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  // While writing: the wizard's Cancel (its question), and the page stays.
  qwl::BOOL OnWizardFinish() override;
  qwl::DWORD BackgroundTask() override;

  // Whether the writing has started and not ended.
  bool IsWriting() const;
  // First call: stops at the next Variable boundary; the page stays until Finish. Second: ends
  // the command in flight too.
  void RequestStop();
  bool IsStopRequested() const { return m_stopRequested; }
  quilmet::CListCtrlEx& List() { return m_List; }
  // The writer's callback (any thread): the element's row is queued and a notice posted; the UI
  // thread moves every queued row to the list at the next notice.
  static void OnElementWritten(void* page, MIVO2JSON::Element& element, bool written);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Queue(RESULT result);
  qwl::LRESULT OnTaskNotify(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnApplyDone(qwl::WPARAM wParam, qwl::LPARAM lParam);

  CSettingsRoot* m_pRoot;
  std::shared_ptr<MIVO2JSON::Object> m_tree;  // what this page writes
  pellard::CImageList m_ImageList;
  std::deque<RESULT> m_Results;  // under the lock
  std::size_t m_written = 0;     // worker only, read after the end
  std::size_t m_reported = 0;
  bool m_started = false;
  bool m_done = false;
  bool m_stopRequested = false;
  pellard::ustring m_finishText;  // the sheet's, while Cancel stands in its place
  pellard::CEvent m_evStopBetween{nullptr, true, false};
  quilmet::CListCtrlEx m_List;
};
