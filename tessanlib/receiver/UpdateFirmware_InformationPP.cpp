#include "tessanlib/receiver/UpdateFirmware_InformationPP.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>
#include <pellard/translator.h>
#include <pellard/winconst.h>

#include "corvel/IOption.h"
#include "quilmet/ListCtrlEx.h"
#include "rcvlib/props/property.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/receiver/FirmwareServices.h"
#include "tessanlib/receiver/ReceiverInfoReader.h"
#include "tessanlib/receiver/ReceiverInfoStrings.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace {

using namespace tessanlib::firmware;
namespace info = tessanlib::info;
namespace P = corvel::mate::P;
using R = CReceiverInfoReader;
using Def = CReceiverInfoItemDefinition;

constexpr wchar_t kUpdateFirmwareInformationPPSource[] = L"UpdateFirmware_InformationPP";
constexpr unsigned kUpdateFirmwareInformationPPMateFactor = 5;
constexpr int kFirstRowId = 10;
constexpr int kRadioRate = 9600;
constexpr wchar_t kRateProperty[] = L"Baud Rate, baud";
constexpr wchar_t kQuessa[] = L"Orvanta|Quessa_SURV";

Def UpdateFirmwareInformationPPHeading(unsigned label, int level = 0) {
  return {0, info::ICON_RECEIVER, level, label};
}

Def UpdateFirmwareInformationPPValue(unsigned label, R::Getter getter, const corvel::mate::PARAM* param = nullptr, int level = 1,
          R::Getter alternate = nullptr) {
  return {0, info::ICON_RECEIVER, level, label, getter, alternate, param};
}

// Ids from 10 in table order.
std::vector<Def> Numbered(std::vector<Def> rows) {
  int id = kFirstRowId;
  for (Def& row : rows) row.id = id++;
  return rows;
}

// The receiver's name, firmware and vendor, then the separator (the head of every receiver table).
std::vector<Def> ReceiverHead() {
  return {UpdateFirmwareInformationPPHeading(info::IDS_RECEIVER), UpdateFirmwareInformationPPValue(info::IDS_NAME, &R::GetModelValue),
          UpdateFirmwareInformationPPValue(info::IDS_FIRMWARE_VERSION, &R::GetText, &P::RcvVerMain),
          UpdateFirmwareInformationPPValue(info::IDS_VENDOR, &R::GetText, &P::RcvVendor), Def{}};
}

const std::vector<Def>& ReceiverTable() {
  static const std::vector<Def> table = [] {
    std::vector<Def> rows = ReceiverHead();
    rows.insert(rows.end(),
                {UpdateFirmwareInformationPPHeading(info::IDS_GNSS_BOARD),
                 UpdateFirmwareInformationPPValue(info::IDS_MODEL, &R::GetBoardIdValue, &P::ModelText, 1, &R::GetText),
                 UpdateFirmwareInformationPPValue(info::IDS_ID, &R::GetText, &P::RcvId),
                 UpdateFirmwareInformationPPValue(info::IDS_SERIAL_NUMBER, &R::GetSerialValue, &P::SerialNumberText, 1, &R::GetText),
                 UpdateFirmwareInformationPPValue(info::IDS_VERSION, &R::GetText, &P::BoardVersion),
                 UpdateFirmwareInformationPPValue(info::IDS_HARDWARE_VERSION, &R::GetSigned, &P::RcvVerHw)});
    return Numbered(rows);
  }();
  return table;
}

const std::vector<Def>& PowerBoardTable() {
  static const std::vector<Def> table = Numbered({UpdateFirmwareInformationPPHeading(info::IDS_POWER_BOARD),
                                                  UpdateFirmwareInformationPPValue(info::IDS_FIRMWARE_VERSION, &R::GetText, &P::RcvVerPowFw),
                                                  UpdateFirmwareInformationPPValue(info::IDS_HARDWARE_VERSION, &R::GetSigned, &P::RcvVerPowHw)});
  return table;
}

const std::vector<Def>& ImuUnitsTable() {
  static const std::vector<Def> table = [] {
    std::vector<Def> rows = ReceiverHead();
    rows.insert(rows.end(), {UpdateFirmwareInformationPPHeading(info::IDS_IMU), UpdateFirmwareInformationPPHeading(info::IDS_FIRMWARE_VERSION, 1),
                             UpdateFirmwareInformationPPValue(info::IDS_BLADE, &R::GetRevision, &P::McDozerBladeImuFwRevision, 2),
                             UpdateFirmwareInformationPPValue(info::IDS_BODY, &R::GetRevision, &P::McDozerBodyImuFwRevision, 2),
                             UpdateFirmwareInformationPPValue(info::IDS_FRAME, &R::GetRevision, &P::McDozerFrameImuFwRevision, 2),
                             UpdateFirmwareInformationPPHeading(info::IDS_PCB_REVISION, 1),
                             UpdateFirmwareInformationPPValue(info::IDS_BLADE, &R::GetRevision, &P::McDozerBladeImuPcbRevision, 2),
                             UpdateFirmwareInformationPPValue(info::IDS_BODY, &R::GetRevision, &P::McDozerBodyImuPcbRevision, 2),
                             UpdateFirmwareInformationPPValue(info::IDS_FRAME, &R::GetRevision, &P::McDozerFrameImuPcbRevision, 2)});
    return Numbered(rows);
  }();
  return table;
}

const std::vector<Def>& ImuSingleTable() {
  static const std::vector<Def> table = [] {
    std::vector<Def> rows = ReceiverHead();
    rows.insert(rows.end(), {UpdateFirmwareInformationPPHeading(info::IDS_IMU),
                             UpdateFirmwareInformationPPValue(info::IDS_FIRMWARE_VERSION, &R::GetRevision, &P::McDozerImuFwRevision),
                             UpdateFirmwareInformationPPValue(info::IDS_PCB_REVISION, &R::GetRevision, &P::McDozerImuPcbRevision)});
    return Numbered(rows);
  }();
  return table;
}

CReceiverInfoItem UpdateFirmwareInformationPPRow(int id, int level, const pellard::ustring& name, const pellard::ustring& value) {
  CReceiverInfoItem item{id, info::ICON_RECEIVER, level, {}, {}};
  info::SetText(item.name, name);
  if (!value.empty()) info::SetText(item.value, value);
  return item;
}

const quilmet::CContextHelpRegistar kUpdateFirmwareInformationPPHelp(typeid(CUpdateFirmware_InformationPP));

}  // namespace

CUpdateFirmware_InformationPP::CUpdateFirmware_InformationPP(tessanlib::UpdateFirmwareWizardData* data)
    : quilmet::CResizablePropertyPage(FirmwareTemplate(IDD_FW_INFORMATION)), m_pData(data) {
  AddControl(IDC_FW_INFO_LIST, 0, 0, 1.0, 1.0);
}

void CUpdateFirmware_InformationPP::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizablePropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_FW_INFO_LIST, m_listInfo);
}

qwl::BOOL CUpdateFirmware_InformationPP::OnInitDialog() {
  quilmet::CResizablePropertyPage::OnInitDialog();
  m_listInfo.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_listInfo.SetImageList(m_IconList.GetImageList(), qwl::LVSIL_SMALL);
  m_listInfo.InsertColumn(0, info::Text(info::IDS_NAME), qwl::LVCFMT_LEFT, 100);
  m_listInfo.InsertColumn(1, info::Text(info::IDS_VALUE), qwl::LVCFMT_LEFT, 100, 1);
  return qwl::TRUE;
}

void CUpdateFirmware_InformationPP::AddItem(const CReceiverInfoItem& item) {
  const std::size_t shown = m_rows.Add(item);
  const auto& rows = m_rows.Shown();
  for (std::size_t i = rows.size() - shown; i < rows.size(); ++i) m_IconList.AppendRow(m_listInfo, rows[i]);
}

qwl::BOOL CUpdateFirmware_InformationPP::OnSetActive() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  if (!d.pLoadingReceiver && !d.pModem) return qwl::FALSE;
  int result = qwl::IDOK;
  m_listInfo.DeleteAllItems();
  m_rows.Clear();
  const std::vector<Def>* table = nullptr;
  try {
    const auto target = [&](qwl::UINT text) {
      AddItem(UpdateFirmwareInformationPPRow(0, 0, FirmwareText(IDS_FW_TARGET_DEVICE), FirmwareText(text)));
      AddItem(CReceiverInfoItem{1, info::ICON_NONE, 0, {}, {}});
    };
    switch (d.eTarget) {
      case Receiver:
        if (d.pLoadingReceiver) {
          target(IDS_FW_TARGET_RECEIVER);
          table = &ReceiverTable();
        }
        break;
      case Periphery:
        target(IDS_FW_PERIPHERAL);
        if (d.pModem) result = ListModem();
        break;
      case PowerBoard:
        if (d.pLoadingReceiver) {
          target(IDS_FW_TARGET_POWER_BOARD);
          table = &PowerBoardTable();
        }
        break;
      case MC_CB:
        target(IDS_FW_TARGET_MC_CB);
        break;
      case MC_IMU:
        if (d.pLoadingReceiver) {
          target(info::IDS_IMU);
          corvel::CZqvReceiverMate mate(d.pLoadingReceiver, 0, kUpdateFirmwareInformationPPMateFactor);
          table = info::ProbeImuUnits(mate).Any() ? &ImuUnitsTable() : &ImuSingleTable();
        }
        break;
      default:
        break;
    }
    if (d.pLoadingReceiver && table) ReadRows(*table);
    quilmet::CListCtrlEx::AutosizeColumns(m_listInfo, false);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareInformationPPSource, __LINE__);
  }
  if (result != qwl::IDOK) {
    EndDialog(result);
    return quilmet::CResizablePropertyPage::OnSetActive();
  }
  GetParentSheet()->SetWizardButtons(qwl::PSWIZB_BACK | qwl::PSWIZB_NEXT);
  return quilmet::CResizablePropertyPage::OnSetActive();
}

int CUpdateFirmware_InformationPP::ListModem() {
  corvel::IModem& modem = *m_pData->pModem;
  if (!modem.VerifyCommandMode()) modem.Open();
  const auto description = modem.GetDeviceDescription();
  const auto identification = description ? description->GetDeviceInfo() : nullptr;
  const int result = ExchangeModemSettings(this, m_pData->pModem, m_pModemParameters, false);
  if (result != qwl::IDOK) return result;
  AddItem(UpdateFirmwareInformationPPRow(kFirstRowId, 0, FirmwareText(IDS_FW_MODEM), {}));
  AddItem(UpdateFirmwareInformationPPRow(kFirstRowId + 1, 1, FirmwareText(IDS_FW_MANUFACTURER), XlateEx(modem.GetManufacturer())));
  int id = kFirstRowId + 2;
  for (const wchar_t* name : {L"Model", L"Hardware Version", L"Firmware Version"}) {
    std::shared_ptr<corvel::IProperty> property = m_pModemParameters ? m_pModemParameters->GetItemById(name) : nullptr;
    if (!property && identification) property = identification->GetItemById(name);
    if (!property) continue;
    AddItem(UpdateFirmwareInformationPPRow(id++, 1, XlateEx(name), XlateEx(property->GetValueString(pellard::LCID_EN_US))));
  }
  return result;
}

void CUpdateFirmware_InformationPP::ReadRows(const std::vector<Def>& table) {
  CReceiverInfoReader reader(m_pData->pLoadingReceiver);
  const pellard::ustring coreState = L"run";
  for (const Def& row : table) {
    CReceiverInfoItem item{row.id, row.icon, row.level, {}, {}};
    try {
      if (!row.IsSeparator()) {
        reader.FillLabel(row, item.name);
        if (row.getter) (reader.*row.getter)(row, coreState, item.name, item.value);
      }
      AddItem(item);
      if (row.alternate) {
        const info::Cell shown = item.value;
        (reader.*row.alternate)(row, coreState, item.name, item.value);
        if (item.value != shown) {
          info::SetText(item.name, info::Text(info::IDS_ORIGINAL_VALUE));
          AddItem(CReceiverInfoItem{info::OriginalValueId(row.id), row.icon, row.level + 1, item.name, item.value});
        }
      }
    } catch (const pellard::CCommException&) {
      // The receiver lacks the reading: the row is left out.
    }
  }
}

qwl::LRESULT CUpdateFirmware_InformationPP::OnWizardNext() {
  tessanlib::UpdateFirmwareWizardData& d = *m_pData;
  try {
    if (d.eTarget == Periphery && d.pModem && d.pModem->GetId() == kQuessa && m_pModemParameters) {
      const std::shared_ptr<corvel::IProperty> rate = m_pModemParameters->GetItemById(kRateProperty);
      pellard::Variant value;
      if (rate && m_pModemParameters->GetValueById(kRateProperty, &value) &&
          pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, value, 0) && value.lVal() != kRadioRate &&
          m_pModemParameters->SetValueById(kRateProperty, pellard::Variant::Int(kRadioRate)) &&
          ExchangeModemSettings(this, d.pModem, m_pModemParameters, true) != qwl::IDOK) {
        return -1;
      }
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUpdateFirmwareInformationPPSource, __LINE__);
    return -1;
  }
  return quilmet::CResizablePropertyPage::OnWizardNext();
}
