// CDeviceInfoDlg: "Device Info", what is known about one device address: its friendly and
// physical names with a picture of its kind and, for a Bluetooth device, its class of device as
// major class, minor class and the sorted service names. It only displays.
//
// Errors: an address read that fails while the dialog is set up is reported over the dialog
// (source "DeviceInfoDlg"), which then opens with what it could fill.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/edit.h>
#include <qwl/listbox.h>
#include <qwl/static.h>

#include <memory>

#include "corvel/IPortAddr.h"
#include "corvelui/ImageLib.h"
#include "quilmet/ResizableDialog.h"

class CDeviceInfoDlg : public quilmet::CResizableDialog {
 public:
  CDeviceInfoDlg(qwl::Window* pParent, std::shared_ptr<const corvel::IPortAddr> addr);
  ~CDeviceInfoDlg() override;

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  const CClassOfDeviceIcon& GetIcon() const { return m_icon; }
  virtual void ContextHelpDummy() {}

 private:
  void Fill();

  std::shared_ptr<const corvel::IPortAddr> m_pAddr;
  CClassOfDeviceIcon m_icon;
  qwl::Static m_physicalLabel;
  qwl::Static m_classGroup;
  quilmet::CMFCBase<qwl::Edit> m_friendly;
  quilmet::CMFCBase<qwl::Edit> m_physical;
  quilmet::CMFCBase<qwl::Edit> m_major;
  quilmet::CMFCBase<qwl::Edit> m_minor;
  qwl::ListBox m_services;
};
