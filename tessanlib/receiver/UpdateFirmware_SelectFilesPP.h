// CUpdateFirmware_SelectFilesPP: the firmware wizard's files page. It asks for the file (or the
// RAM and flash images) the chosen format loads, with a file dialog whose default extension and
// filter follow the format (for a modem's own firmware, the modem model), remembers the accepted
// paths per target and format under "private\CUpdateFirmware_SelectFilesPP\<key text>", and lets
// the wizard go on only with files that exist, hold something, can be read and, where the
// format's filter offers no "All Files", have one of the filter's extensions.
//
// Thread safety: UI thread.
#pragma once

#include <qwl/static.h>

#include "quilmet/BitmapButton.h"
#include "quilmet/ResizablePropertySheet.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/receiver/UpdateFirmwareWizardData.h"

class CUpdateFirmware_SelectFilesPP : public quilmet::CResizablePropertyPage {
 public:
  explicit CUpdateFirmware_SelectFilesPP(tessanlib::UpdateFirmwareWizardData* data);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::LRESULT OnWizardNext() override;

  // The registry key of the current target and format.
  pellard::ustring GetRegistryKey() const;
  // The file dialog on path; true (path replaced) when the user chose a file.
  bool BrowseForFile(qwl::UINT defExtId, qwl::UINT filterId, pellard::ustring& path);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnBrowseFile1();
  void OnBrowseFile2();
  // Whether the file may be loaded; otherwise the reason is shown and the focus goes to the box.
  bool CheckFile(const pellard::ustring& path, qwl::UINT filterId, qwl::Window& box);

  tessanlib::UpdateFirmwareWizardData* m_pData;
  qwl::UINT m_nFile1DefExtId = 0;
  qwl::UINT m_nFile1FilterId = 0;
  qwl::UINT m_nFile2DefExtId = 0;
  qwl::UINT m_nFile2FilterId = 0;
  qwl::Static m_wndFile1Label;
  qwl::Static m_wndFile2Label;
  quilmet::CSipEdit m_editFile1;
  quilmet::CSipEdit m_editFile2;
  quilmet::CBitmapButton m_btnBrowseFile1;
  quilmet::CBitmapButton m_btnBrowseFile2;
};
