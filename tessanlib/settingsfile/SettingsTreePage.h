// CSettingsTreePage: what the export and import wizards' parameter pages share: the dictionary
// loaded at the page's start, the tree of a run's Objects and Variables with three-state check
// boxes (pre-set from the dictionary's attributes), the read's progress bar, the context menu
// (item path, variable info, values shown) and the report of a failed read.
//
// The read runs on the page's worker over an accessor that takes the page's stop event, so
// leaving or closing the page ends a command in flight and sends nothing more. The worker touches
// no control: it publishes the finished tree into the wizard's shared root and posts
// WM_SETTINGS_TASK_NOTIFY; the UI thread then fills the tree once.
//
// Thread safety: UI thread, but the pages' BackgroundTask on the worker; the wizard's root takes
// care of itself, the stored failure is under the page's lock.
#pragma once

#include <qwl/progress.h>

#include "qwl/draw.h"

#include <cstddef>
#include <memory>

#include "quilmet/ThreeStateTreeCtrl.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/SettingsRoot.h"

namespace MIVO2JSON {
class Variable;
}

namespace tessanlib::settingsfile {

class CSettingsTreePage : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_SETTINGS_TASK_NOTIFY = qwl::WM_APP + 100;

  // What differs between the pages.
  struct Kind {
    qwl::UINT templateId;
    bool hideReadOnly;  // read-only Variables get no item
    bool MIVO2JSON::Attributes::*offByDefault;
    qwl::WPARAM positionCode;  // the notice code of the read's progress
    const wchar_t* source;
    int failureLine;
    bool* valuesShown;  // the page class's own flag, for the life of the library
  };

  CSettingsTreePage(ReceiverPtr receiver, const Kind& kind, CSettingsRoot* root);
  ~CSettingsTreePage() override;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  // The icons, the context menu, the accessor and the dictionary; a dictionary that does not
  // load is reported and ends the page (and so the wizard).
  qwl::BOOL OnInitDialog() override;

  quilmet::CThreeStateTreeCtrl& Tree() { return m_tree; }
  qwl::ProgressCtrl& Bar() { return m_bar; }
  // Whether the wizard holds a tree (under the lock: a read may be publishing one).
  bool HasTree() const;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  // The dictionary's "/Receiver", copied; empty when there is none.
  std::shared_ptr<MIVO2JSON::Object> CopyReceiver() const { return m_dictionary.CopySubtree("/Receiver"); }
  const MIVO2JSON::Dictionary& GetDictionary() const { return m_dictionary; }
  bool IsLoaded() const { return m_loaded; }
  MIVO2JSON::ReceiverAccessor& Accessor() { return *m_accessor; }
  // The read's copy of the tree becomes the wizard's.
  void Publish(std::shared_ptr<MIVO2JSON::Object> tree);
  // A failure of the worker: kept for the UI thread, which reports it and ends the page. A stop
  // that ended the read is no failure.
  void Fail(const pellard::CStdException& e);
  // ReadFromReceiver's callback: the position notice.
  static void ReportProgress(void* page, std::size_t count);

  // Empties the tree and fills it from the wizard's tree, its top item shown and expanded; then
  // names, in a box, the groups whose settings the receiver left unanswered.
  void ShowTree();
  qwl::HTREEITEM FillTree(const MIVO2JSON::Object& object, qwl::HTREEITEM parent);
  pellard::ustring FormatItemText(const MIVO2JSON::Variable& variable) const;
  void RefreshItemTexts(qwl::HTREEITEM item);
  // Each element below the item is selected when its item is checked or partly checked.
  void StoreSelection(qwl::HTREEITEM item);
  // The top item's selection into the tree (before the next page).
  void StoreTopSelection();

 private:
  MIVO2JSON::Element* ElementOf(qwl::HTREEITEM item) const;
  MIVO2JSON::Element* SelectedElement() const;
  void OnShowItemPath();
  void OnUpdateShowItemPath(qwl::CCmdUI* ui);
  void OnShowVariableInfo();
  void OnUpdateShowVariableInfo(qwl::CCmdUI* ui);
  void OnShowValues();
  void OnUpdateShowValues(qwl::CCmdUI* ui);
  qwl::LRESULT OnTaskError(qwl::WPARAM wParam, qwl::LPARAM lParam);

  const Kind& m_kind;
  pellard::CImageList m_images;
  std::unique_ptr<CZqvReceiverAccessor> m_accessor;
  CSettingsRoot* m_pRoot;
  MIVO2JSON::Dictionary m_dictionary;
  bool m_loaded = false;
  quilmet::CThreeStateTreeCtrl m_tree;
  qwl::ProgressCtrl m_bar;
};

// The groups below the top (as "Ports/Serial A", translated) that hold a Variable the receiver
// left unanswered, in tree order and joined by ", "; with selectedOnly only through selected
// Objects and Variables. Empty when there is none.
pellard::ustring NotReadGroups(const MIVO2JSON::Object& root, bool selectedOnly);

// The wizards' icons at the display's size: the tree's (Object, Variable, Variable without a
// value) or the result list's (failed, written, Object, Variable).
void LoadSettingsIcons(pellard::CImageList& list, bool results);

}  // namespace tessanlib::settingsfile
