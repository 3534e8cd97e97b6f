#include "tessanlib/explorer/FtpPushAccount.h"

#include "rcvlib/mate/mate.h"

using corvel::CZqvReceiverMate;

CFtpPushAccount::CFtpPushAccount(std::shared_ptr<corvel::IReceiver> receiver) : m_receiver(std::move(receiver)) {}

void CFtpPushAccount::Load() {
  if (m_loaded) return;
  CZqvReceiverMate mate(m_receiver, 0, CZqvReceiverMate::kDefaultFactor);
  pellard::ustring address = mate.GetFtpPushAddr();
  pellard::ustring login = mate.GetFtpPushLogin();
  pellard::ustring password = mate.GetFtpPushPassword();
  m_referenceStation = mate.IsNodeW8();
  m_address = std::move(address);
  m_login = std::move(login);
  m_password = std::move(password);
  m_loaded = true;
}

pellard::ustring CFtpPushAccount::GetAddress() {
  Load();
  return m_address;
}

pellard::ustring CFtpPushAccount::GetLogin() {
  Load();
  return m_login;
}

pellard::ustring CFtpPushAccount::GetPassword() {
  Load();
  return m_password;
}

void CFtpPushAccount::Store(pellard::ustring& field, const pellard::ustring& value) {
  if (field != value) m_modified = true;
  field = value;
}

void CFtpPushAccount::Apply() {
  if (!m_loaded || !m_modified) return;
  CZqvReceiverMate mate(m_receiver, 0, CZqvReceiverMate::kDefaultFactor);
  mate.SetFtpPushAddr(m_address);
  mate.SetFtpPushLogin(m_login);
  mate.SetFtpPushPassword(m_password);
  m_modified = false;
}
