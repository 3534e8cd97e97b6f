// The stored network devices: CSelectNetworkDeviceDlg, "My Network Devices", the sortable list of
// the devices kept under "Connect\IPRegistry" (one numbered subkey each), and
// CNetworkConnectionDlg, "Network Connection", the editor of one device.
//
// One entry has one friendly name and one address for both transports and a port, a password and
// a local adapter per transport: the TCP list shows and edits the TCP values of the entries, the
// UDP list the UDP values. An entry without a port for the list's transport is listed but cannot
// be chosen until its port is entered. Passwords are stored protected; the older TCP values
// "Port" and "Password" are still read for an entry that has no "TCPPort" or "TCPPassword".
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/edit.h>

#include <map>

#include "corvel/AuxConnectionInfo.h"
#include "corvelui/StoredDevicesDlg.h"
#include "quilmet/SipEdit.h"

class CSelectNetworkDeviceDlg : public CStoredDevicesDlg {
 public:
  CSelectNetworkDeviceDlg(qwl::Window* pParent, const AuxConnectionInfo& info, AddrPtr& result,
                          corvel::IPortAddr::EPortType type);
  ~CSelectNetworkDeviceDlg() override;

  void FillList() override;
  // The smallest entry number from 1 upwards that no subkey uses.
  unsigned NextFreeNumber() const;

 protected:
  void InsertColumns() override;
  void OnAdd() override;
  void OnEdit() override;
  AddrPtr Choosable(int row) const override;
  std::optional<pellard::ustring> EntryKey(int row) const override;
  int CompareColumn(std::uintptr_t data1, std::uintptr_t data2, int column) const override;

 private:
  AddrPtr Entry(std::uintptr_t number) const;
  pellard::ustring NumberKey(unsigned number) const;
  // Writes the address's values of the list's transport under the entry's key.
  void WriteEntry(unsigned number, const corvel::IPortAddr& addr) const;
  AddrPtr ReadEntry(const pellard::ustring& name) const;

  const AuxConnectionInfo& m_info;
  corvel::IPortAddr::EPortType m_type;
  std::map<int, AddrPtr> m_byNumber;
};

class CNetworkConnectionDlg : public quilmet::CResizableDialog {
 public:
  CNetworkConnectionDlg(qwl::Window* pParent, const AuxConnectionInfo& info,
                        std::shared_ptr<const corvel::IPortAddr>& result, corvel::IPortAddr::EPortType type);
  ~CNetworkConnectionDlg() override;

  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnOK() override;

 private:
  std::shared_ptr<const corvel::IPortAddr>& m_pResult;
  corvel::IPortAddr::EPortType m_type;
  quilmet::CSipEdit m_friendly, m_address, m_port, m_password, m_adapter;
};
