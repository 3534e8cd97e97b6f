#include "tessanlib/ports/ReceiverPorts_SerialPP.h"

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/PortsResources.h"

using namespace tessanlib::ports;

namespace {
const quilmet::CContextHelpRegistar kReceiverPortsSerialPPHelp(typeid(CReceiverPorts_SerialPP));
constexpr wchar_t kReceiverPortsSerialPPSource[] = L"ReceiverPorts_SerialPP";
constexpr int kReceiverPortsSerialPPLineActivate = 96;
constexpr int kReceiverPortsSerialPPLineRow = 141;
}  // namespace

CReceiverPorts_SerialPP::CReceiverPorts_SerialPP(ReceiverPtr receiver)
    : CReceiverPorts_BasePP((EnsurePortsResources(), std::move(receiver)), L"dev/ser",
                            g_TessanLibApp.XLoadString(IDS_TAB_SERIAL), IDI_SERIAL) {
  m_source = kReceiverPortsSerialPPSource;
  m_lineActivate = kReceiverPortsSerialPPLineActivate;
}

void CReceiverPorts_SerialPP::AddColumns(corvel::CZqvReceiverMate& mate) {
  CReceiverPorts_BasePP::AddColumns(mate);
  AddColumn(COL_BAUD, IDS_COL_BAUD);
  AddColumn(COL_RTSCTS, IDS_COL_RTSCTS);
}

bool CReceiverPorts_SerialPP::FillPortList(corvel::CZqvReceiverMate& mate, int row) {
  if (!CReceiverPorts_BasePP::FillPortList(mate, row)) return false;
  const auto port = static_cast<corvel::zqv::EDev>(List().GetItemData(row));
  try {
    const corvel::CZqvReceiverMate::PORT_SETTINGS settings = mate.GetPortSettings(port);
    SetCell(row, COL_BAUD, corvel::zqv::CBaudRateWrapper(settings.rate).ToString());
    SetCell(row, COL_RTSCTS, g_TessanLibApp.XLoadString(settings.rtscts ? IDS_ON : IDS_OFF));
  } catch (const pellard::CCommException&) {
    SetCell(row, COL_BAUD, {});
    SetCell(row, COL_RTSCTS, {});
  } catch (const pellard::CStdException& e) {
    Fail(e, kReceiverPortsSerialPPSource, kReceiverPortsSerialPPLineRow);
    return false;
  }
  return true;
}

bool CReceiverPorts_SerialPP::IsReadOnly(corvel::CZqvReceiverMate& mate, corvel::zqv::EDev port) {
  if (port == corvel::zqv::DEV_SER_C) return mate.IsArvexQ4();
  if (port == corvel::zqv::DEV_SER_B) return mate.HasExtBoard();
  return false;
}
