// CSettingsFilePage: what the settings file pages share: the path edit, the "..." button that
// opens the file dialog on it, the path remembered under "private\<page class>" as "JSONPath",
// and the wizard buttons, which follow whether the edit holds text.
//
// Thread safety: UI thread.
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include "quilmet/BitmapButton.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/TessanPropertyPage.h"

namespace tessanlib::settingsfile {

class CSettingsFilePage : public CTessanPropertyPage {
 public:
  // What differs between the pages: the template, the registry section
  // ("private\CReceiverSettingsExport_SelectFilePP"), the file dialog's kind and flags, and the
  // wizard buttons with and without a path.
  struct Kind {
    qwl::UINT templateId;
    const wchar_t* section;
    bool open;
    qwl::DWORD dialogFlags;
    qwl::DWORD buttonsWithPath;
    qwl::DWORD buttonsWithoutPath;
  };

  CSettingsFilePage(ReceiverPtr receiver, const Kind& kind);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  // The remembered path into the edit (empty when none is remembered).
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  pellard::ustring GetPath() const;
  // The edit's text becomes the remembered path.
  void RememberPath() const;
  bool HasEdit() const { return m_edit.m_hWnd != nullptr; }

 private:
  void OnPathUpdate();
  void OnBrowse();
  pellard::ustring KeyName() const;

  const Kind& m_kind;
  quilmet::CSipEdit m_edit;
  quilmet::CBitmapButton m_button;
};

}  // namespace tessanlib::settingsfile
