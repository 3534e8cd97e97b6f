// The stored Bluetooth devices: CSelectBluetoothDeviceDlg, "My Bluetooth Devices", the sortable
// list of the classic Bluetooth devices kept under "Connect\BtRegistry" (one subkey per device,
// named by its Bluetooth address text), and CBluetoothConnectionDlg, "Bluetooth Connection", the
// editor of one device: its name and address come from a discovery search (the select-device
// dialog on a Bluetooth locator), its PIN is typed. The PIN is stored protected and never shown.
//
// Moving an entry to another device writes the new key before the old one is deleted, so a
// failure on the way loses nothing.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/edit.h>

#include <map>

#include "corvelui/StoredDevicesDlg.h"
#include "quilmet/SipEdit.h"

class CSelectBluetoothDeviceDlg : public CStoredDevicesDlg {
 public:
  CSelectBluetoothDeviceDlg(qwl::Window* pParent, AddrPtr& result);
  ~CSelectBluetoothDeviceDlg() override;

  void FillList() override;
  // The mask shown for a stored PIN.
  static constexpr wchar_t kPinMask[] = L"****";

 protected:
  void InsertColumns() override;
  void OnAdd() override;
  void OnEdit() override;
  AddrPtr Choosable(int row) const override;
  std::optional<pellard::ustring> EntryKey(int row) const override;
  int CompareColumn(std::uintptr_t data1, std::uintptr_t data2, int column) const override;

 private:
  AddrPtr DeviceOfRow(int row) const;
  AddrPtr DeviceOfData(std::uintptr_t data) const;
  pellard::ustring DeviceKey(const pellard::ustring& address) const;
  void WriteEntry(const corvel::IPortAddr& addr) const;

  std::map<pellard::ustring, AddrPtr> m_byAddress;
  std::map<int, pellard::ustring> m_numbers;
};

class CBluetoothConnectionDlg : public quilmet::CResizableDialog {
 public:
  CBluetoothConnectionDlg(qwl::Window* pParent, std::shared_ptr<const corvel::IPortAddr>& result);
  ~CBluetoothConnectionDlg() override;

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnOK() override;
  void OnBrowse();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void ShowDevice();

  std::shared_ptr<const corvel::IPortAddr>& m_pResult;
  quilmet::CMFCBase<qwl::Edit> m_friendly, m_address;
  quilmet::CSipEdit m_pin;
  std::shared_ptr<const corvel::IPortAddr> m_addr;
};
