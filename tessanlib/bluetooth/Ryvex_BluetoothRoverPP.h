// CRyvex_BluetoothRoverPP: a rover receiver's long-range Bluetooth client: whether it connects to
// its base by itself, the base's address, the kind of port it uses on the base and the PIN
// (masked unless "Show" is ticked). "..." lets the receiver search for devices around it
// (CRyvexBluetoothLocator in the device selection dialog); a device chosen there changes only
// the page, Cancel leaves the page's address as it was. OK writes address, enable, port kind
// and PIN, in this order. "Standard Serial Port" is offered only by receivers whose search can
// filter by name.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>

#include "qwl/combobox.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/TessanPropertyPage.h"

class CRyvex_BluetoothRoverPP : public CTessanPropertyPage {
 public:
  static constexpr unsigned kMateFactor = 5;

  explicit CRyvex_BluetoothRoverPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;

  std::uint64_t GetClientAddress() const { return m_clientAddress; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Read();
  void UpdateEnabling();
  void OnSelectDevice();
  void OnShowPin();

  qwl::ComboBox m_cbPort;
  quilmet::CSipEdit m_edPin;
  pellard::ustring m_addressText;
  pellard::ustring m_pin;
  std::uint64_t m_clientAddress = 0;
  bool m_enable = false;
  int m_mode = 0;
  bool m_filterable = false;
  bool m_bLoaded = false;
  bool m_bFailed = false;
};
