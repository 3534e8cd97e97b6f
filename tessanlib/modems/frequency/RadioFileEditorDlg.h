// CRadioFileEditorDlg: what the radio file editors (dealer, country, band and channel files)
// share: the list of entries with Edit and Delete enabled only for a selected row (from the
// start) and Edit on activation, Delete after "Confirm deletion.", the file commands, and a
// question before a close would lose entries not saved since the last load or save.
//
// Save asks the editor for its file (PrepareSave may refuse first), lets the user choose the
// path (the remembered one offered), replaces the file whole or not at all, remembers the path
// whatever the write did and says "The file has been saved." (both as the Setup says). Load lets the user choose a file,
// reads at most one byte more than the largest file of the kind and hands it to the editor, which
// takes it only when every read check passes; a failed check shows 3289 and leaves the editor as
// it was; the path is remembered after a good read or a CRC mismatch only. Every
// pellard::CStdException of these commands is shown (no owner, the editor's source name) and
// leaves the editor as it was at that moment.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/listctrl.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "quilmet/ResizableDialog.h"
#include "tessanlib/modems/frequency/RadioFileStore.h"
#include "tessanlib/modems/frequency/RadioImage.h"

class CRadioFileEditorDlg : public quilmet::CResizableDialog {
 public:
  struct Controls {
    qwl::UINT list, edit, del;
  };
  struct Setup {
    tessanlib::frequency::RadioFileKind file;
    Controls controls;
    const wchar_t* source;     // the editor's name in error reports
    std::size_t maxFileBytes;  // the largest file of the kind
    // The binary radio files say "The file has been saved." and remember the path of a failed
    // save too; the channel plan editor does neither.
    bool sayWhenSaved = true;
    bool rememberFailedSave = true;
  };

  void DoDataExchange(qwl::DataExchange* pDX) override;

 protected:
  CRadioFileEditorDlg(qwl::UINT portraitId, qwl::UINT wideId, qwl::Window* parent, const Setup& setup);

  // Full-row selection, the columns (left-aligned, 100 pixels), FillList, columns fitted.
  void InitList(std::span<const qwl::UINT> columnTitles);
  int SelectedRow() const;

  void OnListItemChanged(qwl::NMHDR*, qwl::LRESULT* result);
  // Cancel, Escape and the caption's close: after "Discard the unsaved changes?" when the file
  // the editor would save differs from the one last loaded or saved (or the empty start).
  void OnCancel() override;
  void OnListItemActivate(qwl::NMHDR*, qwl::LRESULT* result);
  void OnDelete();
  void OnSave();
  void OnLoad();

  virtual void FillList() = 0;
  virtual void OnEdit() = 0;
  // The row's entry goes (the user has confirmed).
  virtual void DeleteRow(int row) = 0;
  // False: nothing is saved (the editor has said why).
  virtual bool PrepareSave() { return true; }
  virtual std::vector<std::uint8_t> BuildFile() = 0;
  // Parses the file; only on Ok does the editor take its content.
  virtual tessanlib::frequency::ImageCheck TakeFile(std::span<const std::uint8_t> file) = 0;
  // Reads the chosen file: by default at most maxFileBytes + 1 of its bytes, given to TakeFile.
  virtual tessanlib::frequency::ImageCheck ReadFile(const pellard::ustring& path);

  quilmet::CMFCBase<qwl::ListCtrl> m_list;

 private:
  void EnableRowButtons();
  // The file as it would be saved now; empty when the editor cannot build it.
  std::vector<std::uint8_t> CurrentFile();

  Setup m_setup;
  std::vector<std::uint8_t> m_savedFile;  // the file last loaded or saved, or the start's
  tessanlib::frequency::CRadioFileStore m_store;
};
