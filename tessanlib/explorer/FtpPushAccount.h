// CFtpPushAccount: the FTP account (address, login, password) the explorer's FTP push and RINEX
// pages share. It is read from the receiver when a page first asks for one of its texts, and
// written back only by the sheet after OK, and only when a setter changed a text.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>

#include "corvel/IReceiver.h"
#include "pellard/ustring.h"

class CFtpPushAccount {
 public:
  explicit CFtpPushAccount(std::shared_ptr<corvel::IReceiver> receiver);

  // Each loads all three texts first when they are not loaded yet; a failed load throws and the
  // next call tries again.
  pellard::ustring GetAddress();
  pellard::ustring GetLogin();
  pellard::ustring GetPassword();
  // The receiver is a reference station; valid once a text was asked for.
  bool IsReferenceStation() const { return m_referenceStation; }

  // Mark the account modified only when the text differs from the stored one.
  void SetAddress(const pellard::ustring& address) { Store(m_address, address); }
  void SetLogin(const pellard::ustring& login) { Store(m_login, login); }
  void SetPassword(const pellard::ustring& password) { Store(m_password, password); }

  bool IsLoaded() const { return m_loaded; }
  bool IsModified() const { return m_modified; }

  // Writes the three texts, address first, when loaded and modified. A failure stops the
  // sequence, leaves the account modified and reaches the caller.
  void Apply();

 private:
  void Load();
  void Store(pellard::ustring& field, const pellard::ustring& value);

  std::shared_ptr<corvel::IReceiver> m_receiver;
  bool m_loaded = false;
  bool m_modified = false;
  bool m_referenceStation = false;
  pellard::ustring m_address;
  pellard::ustring m_login;
  pellard::ustring m_password;
};
