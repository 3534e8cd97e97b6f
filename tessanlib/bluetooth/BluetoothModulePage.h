// CBluetoothModulePage: what the Bluetooth sheet's module pages share: a module's name (at most
// 40 characters), PIN (at most 16, masked unless "Show" is ticked) and address, read once at the
// page's first activation, and the check of name and PIN whenever the page is left (OK leaves it
// too), which keeps the page while either holds a character the module does not take. A page
// whose first reading failed reports it once and ends the sheet.
//
// Thread safety: UI thread only; receiver requests wait on it without pumping.
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/TessanPropertyPage.h"

class CBluetoothModulePage : public CTessanPropertyPage {
 public:
  static constexpr unsigned kMateFactor = 5;

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  // blankInName: the module takes a blank in its name; source and readLine: what a reading error
  // is reported with.
  CBluetoothModulePage(ReceiverPtr receiver, qwl::UINT templateId, bool blankInName, const wchar_t* source,
                       int readLine);

  // The page's own reading at its first activation; errors leave.
  virtual void Read() = 0;
  // The page's controls after reading.
  virtual void Loaded() {}
  // The error's report (the page's source and the line), then the sheet ends.
  void Fail(const pellard::CStdException& e, int line);

  quilmet::CSipEdit m_edName;
  quilmet::CSipEdit m_edPin;
  pellard::ustring m_name;
  pellard::ustring m_pin;
  pellard::ustring m_address;
  bool m_bLoaded = false;

 private:
  void OnShowPin();

  const bool m_blankInName;
  const wchar_t* const m_source;
  const int m_readLine;
  bool m_bFailed = false;
};
