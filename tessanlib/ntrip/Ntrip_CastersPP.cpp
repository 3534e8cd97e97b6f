#include "tessanlib/ntrip/Ntrip_CastersPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <algorithm>
#include <vector>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/countries.h"
#include "tessanlib/ntrip/NtripFollowers.h"
#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ntrip/Ntrip_Caster_ConfigPS.h"
#include "tessanlib/ntrip/Ntrip_Caster_UsersDlg.h"
#include "tessanlib/ports/PortCombos.h"

namespace {

using namespace tessanlib::ntrip;
using corvel::CZqvReceiverMate;
namespace zqv = corvel::zqv;
namespace P = corvel::mate::P;

constexpr wchar_t kNtripCastersPPSource[] = L"Ntrip_CastersPP";
constexpr int kNtripCastersPPReadLine = 158;
constexpr int kNtripCastersPPWriteLine = 282;

const quilmet::CContextHelpRegistar kNtripCastersPPHelp(typeid(CNtrip_CastersPP));

// Every control but "Enable".
constexpr int kNtripCastersPPFollowers[] = {IDC_CASTERS_NAME_LABEL, IDC_CASTERS_NAME,    IDC_CASTERS_COUNTRY_LABEL,
                              IDC_CASTERS_COUNTRY,    IDC_CASTERS_AUTH_LABEL, IDC_CASTERS_AUTH,
                              IDC_CASTERS_CASTERS,    IDC_CASTERS_USERS};

// The empty entry, then every country with a three-letter code under its translated name.
const std::vector<CComboItem>& CountryItems() {
  static const std::vector<CComboItem> items = [] {
    static const CCountryCodeRegistry registry;
    std::vector<CCountryCodeRegistry::Item> countries;
    registry.GetCountries(countries);
    std::vector<CComboItem> out{CComboItem(0, pellard::ustring(), false)};
    for (const auto& c : countries) {
      if (c.value != 0) out.emplace_back(c.value, c.text, false);
    }
    return out;
  }();
  return items;
}

// The port of a caster's stream; 50 for numbers outside 1 to 3.
zqv::EDev StreamPort(unsigned caster, unsigned stream) {
  zqv::EDev port = zqv::DEV_NULL;
  if (!zqv::NtripCasterDev(caster, stream, port)) {
    throw pellard::CWinException(PELLARD_HERE, kNtripCastersPPSource, 50, L"the receiver reports a caster or stream beyond 3");
  }
  return port;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_CastersPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_CASTERS_ENABLE, &CNtrip_CastersPP::OnEnable);
m.Control(qwl::BN_CLICKED, IDC_CASTERS_CASTERS, &CNtrip_CastersPP::OnCasters);
m.Control(qwl::BN_CLICKED, IDC_CASTERS_USERS, &CNtrip_CastersPP::OnUsers);
QWL_END_MESSAGE_MAP()

CNtrip_CastersPP::CNtrip_CastersPP(ReceiverPtr receiver)
    : CTessanPropertyPage((EnsureNtripCasterResources(), std::move(receiver)), IDD_NTRIP_CASTERS,
                          IDD_NTRIP_CASTERS_WIDE) {
  for (const int id : {IDC_CASTERS_ENABLE, IDC_CASTERS_NAME_LABEL, IDC_CASTERS_NAME}) AddControl(id, 0, 0, 1, 0);
  if (pellard::IsWideScreen()) {
    for (const int id : {IDC_CASTERS_COUNTRY_LABEL, IDC_CASTERS_COUNTRY, IDC_CASTERS_CASTERS}) {
      AddControl(id, 0, 0, 0.6, 0);
    }
    for (const int id : {IDC_CASTERS_AUTH_LABEL, IDC_CASTERS_AUTH, IDC_CASTERS_USERS}) AddControl(id, 0.6, 0, 0.4, 0);
  } else {
    for (const int id : {IDC_CASTERS_COUNTRY_LABEL, IDC_CASTERS_COUNTRY, IDC_CASTERS_AUTH_LABEL, IDC_CASTERS_AUTH,
                         IDC_CASTERS_CASTERS, IDC_CASTERS_USERS}) {
      AddControl(id, 0, 0, 1, 0);
    }
  }
}

void CNtrip_CastersPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CASTERS_NAME, m_editName);
  qwl::DDX_Control(pDX, IDC_CASTERS_COUNTRY, m_comboCountry);
  qwl::DDX_Control(pDX, IDC_CASTERS_AUTH, m_comboAuth);
  qwl::DDX_Check(pDX, IDC_CASTERS_ENABLE, m_bEnable);
  qwl::DDX_Text(pDX, IDC_CASTERS_NAME, m_strName);
  qwl::DDV_MaxChars(pDX, m_strName, kMaxNameChars);
}

qwl::BOOL CNtrip_CastersPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_bLoaded = false;
  return qwl::TRUE;
}

void CNtrip_CastersPP::Load() {
  const std::vector<CComboItem>& countries = CountryItems();
  qwl::CWaitCursor wait;
  CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
  m_bEnable = mate.Get<bool>(P::CasterMode) ? 1 : 0;
  m_strName = mate.Get<pellard::ustring>(P::CasterName);
  m_strCountryRead = mate.Get<pellard::ustring>(P::CasterCountry);
  // No entry matches a code the list lacks (nor one that is no three-letter code): nothing is
  // selected, and OK keeps the code as read.
  const int packed = CCountryCodeRegistry::PackCode(m_strCountryRead);
  FillComboFromItems(m_comboCountry, countries.data(), static_cast<unsigned>(countries.size()),
                     m_strCountryRead.empty() || packed != 0 ? packed : -1);
  tessanlib::ports::FillWrapperCombo<zqv::CNtripCasterAuthWrapper>(
      m_comboAuth, mate.Get<zqv::CNtripCasterAuthWrapper>(P::CasterAuth).Get());
  mate.GetCasterConfig(m_Casters);
  mate.GetCasterUsers(m_Users);
  m_UsersRead = m_Users;
  for (auto& [caster, config] : m_Casters) {
    StreamPort(caster, 1);  // a caster beyond 3 fails the read even without streams
    for (auto& [stream, record] : config.streams) mate.GetPortMessages(StreamPort(caster, stream), record.messages);
  }
  m_CastersRead = m_Casters;
  m_bReadComplete = true;
}

qwl::BOOL CNtrip_CastersPP::OnSetActive() {
  if (!m_bLoaded) {
    try {
      Load();
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNtripCastersPPSource, kNtripCastersPPReadLine);
      EndWindow(qwl::IDCANCEL);
    }
    UpdateData(qwl::FALSE);
    ApplyEnabling();
    m_bLoaded = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

void CNtrip_CastersPP::ApplyEnabling() {
  tessanlib::ntrip::EnableFollowers(*this, kNtripCastersPPFollowers, IsDlgButtonChecked(IDC_CASTERS_ENABLE) != 0);
}

void CNtrip_CastersPP::OnEnable() {
  ApplyEnabling();
}

void CNtrip_CastersPP::OnCasters() {
  CNtrip_Caster_ConfigPS sheet(m_pReceiver, this, m_Casters);
  sheet.DoModal();
}

void CNtrip_CastersPP::OnUsers() {
  CNtrip_Caster_UsersDlg dialog(this, m_Users);
  dialog.DoModal();
}

void CNtrip_CastersPP::Write() {
  qwl::CWaitCursor wait;
  CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
  mate.Set(P::CasterMode, {}, m_bEnable != 0);
  mate.Set(P::CasterName, {}, m_strName);
  const int country = m_comboCountry.GetCurSel();
  mate.Set(P::CasterCountry, {},
           country < 0 ? m_strCountryRead
                       : (m_comboCountry.GetItemData(country) == 0
                              ? pellard::ustring()
                              : CCountryCodeRegistry::UnpackCode(static_cast<int>(m_comboCountry.GetItemData(country)))));
  mate.Set(P::CasterAuth, {}, tessanlib::ports::WrapperFromCombo<zqv::CNtripCasterAuthWrapper>(m_comboAuth,
                                                                                            zqv::NtripCasterAuth::NONE));
  for (const auto& [caster, config] : m_Casters) {
    const auto read = m_CastersRead.find(caster);
    if (read != m_CastersRead.end() && read->second == config) continue;
    StreamPort(caster, 1);  // the caster's number is checked before anything of it is written
    mate.SetCasterPort(caster, config.port);
    for (const auto& [stream, record] : config.streams) {
      const zqv::EDev port = StreamPort(caster, stream);
      mate.SetCasterStreamName(caster, stream, record.name);
      mate.SetCasterStreamMessageSet(caster, stream, record.msgset);
      mate.SetPortMessages(port, record.messages);
    }
  }
  // The loop reaches the highest number of either list: a user deleted above 25 is deleted too.
  const unsigned highest = std::max(m_Users.empty() ? 0u : m_Users.rbegin()->first,
                                    m_UsersRead.empty() ? 0u : m_UsersRead.rbegin()->first);
  const unsigned upper = std::max(kUserSlots, highest);
  for (unsigned i = 1; i <= upper; ++i) {
    const auto edited = m_Users.find(static_cast<std::uint8_t>(i));
    const auto read = m_UsersRead.find(static_cast<std::uint8_t>(i));
    if (edited == m_Users.end()) {
      if (read != m_UsersRead.end()) mate.SetCasterUserName(i, L"");
      continue;
    }
    if (read != m_UsersRead.end() && read->second == edited->second) continue;
    const corvel::NTRIP_CASTER_USER& user = edited->second;
    mate.SetCasterUserName(i, user.name);
    mate.SetCasterUserPassword(i, user.password);
    mate.SetCasterUserGroup(i, user.group);
    mate.SetCasterUserStartAt(i, user.start);
    mate.SetCasterUserExpireAt(i, user.expiry);
  }
}

void CNtrip_CastersPP::OnOK() {
  if (m_bLoaded && m_bReadComplete) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      Write();
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kNtripCastersPPSource, kNtripCastersPPWriteLine);
      m_bWriteFailed = true;
      EndWindow(qwl::IDCANCEL);
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}

qwl::BOOL CNtrip_CastersPP::OnApply() {
  m_bWriteFailed = false;
  CTessanPropertyPage::OnApply();
  return m_bWriteFailed ? qwl::FALSE : qwl::TRUE;
}
