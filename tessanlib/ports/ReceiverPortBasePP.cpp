#include "tessanlib/ports/ReceiverPortBasePP.h"

#include <qwl/waitcursor.h>

#include <pellard/translator.h>
#include <pellard/winconst.h>

#include "tessanlib/TessanLibApp.h"

#include "tessanlib/ports/PortCombos.h"
#include "tessanlib/ports/PortsResources.h"

CReceiverPortBasePP::CReceiverPortBasePP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly,
                                         qwl::UINT templateId, qwl::UINT wideTemplateId)
    : CTessanPropertyPage((tessanlib::ports::EnsurePortsResources(), std::move(receiver)), templateId, wideTemplateId),
      m_port(port),
      m_readOnly(readOnly) {}

CReceiverPortBasePP::CReceiverPortBasePP(ReceiverPtr receiver, corvel::zqv::EDev port, bool readOnly,
                                         qwl::UINT templateId)
    : CTessanPropertyPage((tessanlib::ports::EnsurePortsResources(), std::move(receiver)), templateId),
      m_port(port),
      m_readOnly(readOnly) {}

void CReceiverPortBasePP::EnableControls(std::initializer_list<qwl::UINT> ids, bool on) {
  for (const qwl::UINT id : ids) {
    if (qwl::Window* c = GetDlgItem(int(id))) c->EnableWindow(on ? qwl::TRUE : qwl::FALSE);
  }
}

bool CReceiverPortBasePP::OnNewMate(const ReceiverPtr& receiver, qwl::HWND owner, const wchar_t* source, int line,
                                    const std::function<void(corvel::CZqvReceiverMate&)>& work) {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(receiver, kMateFlags, kMateFactor);
    work(mate);
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(owner, pellard::MB_ICONERROR, source, line);
    return false;
  }
}

bool CReceiverPortBasePP::ReadWith(const wchar_t* source, int line,
                                   const std::function<void(corvel::CZqvReceiverMate&)>& reads) {
  if (OnNewMate(m_pReceiver, m_hWnd, source, line, reads)) return true;
  EndWindow(qwl::IDCANCEL);
  return false;
}

void CReceiverPortBasePP::WriteOnOK(const wchar_t* source, int line,
                                    const std::function<void(corvel::CZqvReceiverMate&)>& writes) {
  if (m_readOnly) {
    CTessanPropertyPage::OnOK();
    return;
  }
  if (!UpdateData(qwl::TRUE)) {
    KeepOpen();
    return;
  }
  if (OnNewMate(m_pReceiver, m_hWnd, source, line, writes)) CTessanPropertyPage::OnOK();
}

qwl::BOOL CReceiverPortBasePP::OnApply() {
  m_keepOpen = false;
  OnOK();
  return m_keepOpen ? qwl::FALSE : qwl::TRUE;
}

bool CReceiverPortBasePP::MatchMessageSet(const std::vector<corvel::zqv::MSG>& current,
                                          const std::vector<corvel::zqv::MSG>& set, double& period) {
  period = 0.0;
  if (current.size() != set.size() || current.empty()) return false;
  for (std::size_t i = 0; i < current.size(); ++i) {
    const corvel::zqv::MSG& have = current[i];
    const corvel::zqv::MSG& want = set[i];
    if (have.name != want.name || have.schedule.phase != want.schedule.phase ||
        have.schedule.count != want.schedule.count || have.schedule.flags != want.schedule.flags) {
      return false;
    }
    if (want.schedule.period != 0) {
      if (have.schedule.period != want.schedule.period) return false;
    } else if (period == 0.0) {
      period = have.schedule.period;
    } else if (static_cast<double>(have.schedule.period) != period) {
      return false;
    }
  }
  return true;
}

void CReceiverPortBasePP::FillMessageSetCombo(qwl::ComboBox& combo, const std::vector<corvel::zqv::MSG>& current,
                                              double& period, const CPredefinedMessageSets& catalog) {
  tessanlib::ports::EnsurePortsResources();
  std::vector<std::pair<pellard::ustring, bool>> names;
  catalog.GetSetNames(names);
  period = 1.0;
  combo.ResetContent();
  int selected = -1;
  const int none = combo.AddString(g_TessanLibApp.XLoadString(tessanlib::ports::IDS_NONE));
  combo.SetItemData(none, kItemNone);
  if (current.empty()) selected = none;
  const int user = combo.AddString(g_TessanLibApp.XLoadString(tessanlib::ports::IDS_USER_DEFINED));
  combo.SetItemData(user, kItemUser);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::vector<corvel::zqv::MSG> messages;
    if (!catalog.FindSetMessages(names[i].first.c_str(), messages)) continue;
    double matched = 0.0;
    const bool match = MatchMessageSet(current, messages, matched);
    if (match) period = matched;
    if (!match && names[i].second) continue;
    const int item = combo.AddString(pellard::CTranslatorInstance::Ref().Xlate(names[i].first));
    combo.SetItemData(item, (static_cast<std::uint32_t>(i) << 16) | kItemSet);
    if (match) selected = item;
  }
  if (selected < 0) {
    period = current.front().schedule.period;
    for (const corvel::zqv::MSG& m : current) {
      if (static_cast<double>(m.schedule.period) != period) period = 1.0;
    }
    combo.SetCurSel(user);
  } else {
    combo.DeleteString(user);
    combo.SetCurSel(selected > user ? selected - 1 : selected);
  }
}

void CReceiverPortBasePP::FillBaudRateCombo(qwl::ComboBox& combo, corvel::zqv::EBaudRate current) {
  tessanlib::ports::FillWrapperCombo<corvel::zqv::CBaudRateWrapper>(combo, current);
}
