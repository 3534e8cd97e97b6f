// CBluetoothSmartGeneralPP: the "General" page of the Bluetooth LE sheet: the module's friendly
// name, PIN and radio switch (and its address, shown), the shell's terminal straight onto the
// module, and the factory reset followed by the personalisation that ties the module to its
// receiver. The page reads the module's settings listing when it is first shown (and again after a
// reset); OK writes only the values that changed (a PIN padded to six digits), and none the
// module's listing lacks. Every 30 s the page keeps the module in command mode. Each talk with the
// module runs off the UI thread behind a tip with a Cancel; an error ends the sheet with IDCANCEL
// after its report (a failed reopen after the terminal with 3, on which the shell disconnects).
//
// PersonalizeModule resets the open module and writes the receiver's identity into it; a step
// that fails is offered again (Retry), skipped (Ignore) or ends it (Abort). The firmware wizard
// uses it after loading a module.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "quilmet/BitmapButton.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/bluetooth/BluetoothSmartEngine.h"
#include "tessanlib/bluetooth/ReceiverIdentity.h"

class CBluetoothSmartGeneralPP : public CTessanPropertyPage {
 public:
  static constexpr std::uintptr_t kKeepAliveTimer = 100;
  static constexpr unsigned kKeepAliveMs = 30000;
  static constexpr std::uint32_t kResetPauseMs = 3000;
  using Terminal = std::function<void()>;

  CBluetoothSmartGeneralPP(ReceiverPtr receiver, tessanlib::bluetooth::CBluetoothSmartEngine* engine,
                           const tessanlib::bluetooth::ReceiverIdentity* identity, Terminal terminal);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  void OnOK() override;

  // Reads the module's settings into the page; an error ends the sheet.
  void Load();
  bool IsLoaded() const { return m_bLoaded; }
  static bool PersonalizeModule(qwl::Window* parent, tessanlib::bluetooth::CBluetoothSmartEngine& engine,
                                const tessanlib::bluetooth::ReceiverIdentity& identity);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void OnTerminal();
  void OnFactoryReset();
  void Fail(const pellard::CStdException& e, int result);
  void Talk(const std::function<void()>& work);
  bool Usable(qwl::UINT id);

  Terminal m_terminal;
  const tessanlib::bluetooth::ReceiverIdentity* m_pIdentity;
  bool m_bLoaded = false;
  std::uintptr_t m_timer = 0;
  tessanlib::bluetooth::CBluetoothSmartEngine* m_pEngine;
  std::map<pellard::ustring, pellard::ustring> m_settings;
  quilmet::CSipEdit m_edName;
  quilmet::CSipEdit m_edPin;
  quilmet::CBitmapButton m_btnTerminal;
  pellard::ustring m_name;
  pellard::ustring m_pin;
  pellard::ustring m_address;
  int m_radio = 0;
  int m_radioLoaded = 0;
};
