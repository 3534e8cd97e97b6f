/*
 * Shows a receiver's serial ports and their communication slots as a tree and runs the modem scan
 * over those slots. DoModal checks the firmware and the slot list before a window exists;
 * OnInitDialog then fills the tree and starts a one-shot timer, whose handler scans when no slot
 * has a port assigned. A scan picks the slots to probe, passes them one by one to ScanSlot and
 * rebuilds the tree at the end. Each tree item's data holds its slot number or kNoSlot, and
 * SelectedSlot turns that back into the slot a command works on.
 */
#include "tessanlib/modems/ModemsDlg.h"

#include <qwl/ddx.h>
#include <qwl/menu.h>
#include <qwl/msgbox.h>
#include <qwl/tipdlg.h>
#include <qwl/waitcursor.h>

#include <set>

#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/fwversion.h"
#include "rcvlib/zqv/tables.h"
#include "pellard/translator.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/periphery.h"
#include "tessanlib/ports/ComPortModemDetection.h"
#include "tessanlib/ports/ComPortPS.h"
#include "tessanlib/ports/ComPortResources.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/ComUpdateDriverWizard.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"

namespace corvel::test {
// The header declares this instantiation extern, so one source file has to define it; without this
// line, code that uses the template could fail to link.
template class ScopedFactory<tessanlib::modems::ModemsSlotSheet>;
}

using namespace tessanlib::comport;

namespace {

constexpr wchar_t kModemsDlgSource[] = L"ModemsDlg";
constexpr int kModemsDlgLineFill = 97, kLineScan = 324, kLineSlot = 461;
constexpr unsigned kModemsDlgMateFlags = 0, kModemsDlgMateFactor = 5;
constexpr std::uintptr_t kStartTimer = 100;
constexpr qwl::UINT kStartDelayMs = 100;
// Marks tree items that stand for no slot. Zero cannot do this, because SelectedSlot accepts 0 as
// a slot number.
constexpr std::uintptr_t kNoSlot = static_cast<std::uintptr_t>(-1);
constexpr int kModemsDlgReconnect = 4;
// The oldest firmware with communication slotSet. Compared number by number, so 3.10 is newer.
constexpr corvel::zqv::FW_VERSION kSlotFirmware{3, 5, 0, 0};

const quilmet::CContextHelpRegistar kModemsDlgHelp(typeid(CModemsDlg));

// Shared, because CComModemId is built from a shared mate. DoModal builds no ids and makes do with
// a mate on the stack.
std::shared_ptr<corvel::CZqvReceiverMate> NewMate(const std::shared_ptr<corvel::IReceiver>& receiver) {
  return std::make_shared<corvel::CZqvReceiverMate>(receiver, kModemsDlgMateFlags, kModemsDlgMateFactor);
}

// An installed override with a run function takes the place of the real sheet. Either way the
// sheet's result comes back unchanged, as OnProperties compares it with kModemsDlgReconnect.
int RunSlotSheet(const std::shared_ptr<corvel::IReceiver>& receiver, qwl::Window* parent, int slot) {
  if (const auto seam = corvel::detail::FactoryOverride<tessanlib::modems::ModemsSlotSheet>(); seam && seam->run) {
    return seam->run(receiver, parent, slot);
  }
  CComPortPS sheet(receiver, parent, 0, slot);
  return static_cast<int>(sheet.DoModal());
}

// Whether the driver was installed for the modems the slot names now (its id, split).
bool DriverFits(std::wstring_view driverId, const corvel::CComModemId& now) {
  corvel::zqv::EDev port = corvel::zqv::DEV_NULL;
  pellard::ustring model1, model2;
  std::uint32_t rate1 = 0, rate2 = 0;
  corvel::CComModemId::Parse(driverId, port, model1, rate1, model2, rate2);
  // All five parts must agree. With the same port and models but a second rate of 9600 in the
  // driver's id and 115200 in the slot, the driver does not fit and ScanSlot asks about an update.
  return port == now.GetPort() && model1 == now.GetModel1() && model2 == now.GetModel2() && rate1 == now.GetRate1() &&
         rate2 == now.GetRate2();
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CModemsDlg, CTessanDialog)
m.Command(ID_MODEMS_SCAN, &CModemsDlg::OnScanForHardwareChanges);
m.Command(ID_MODEMS_PROPERTIES, &CModemsDlg::OnProperties);
m.Command(ID_MODEMS_UPDATE_DRIVER, &CModemsDlg::OnUpdateDriver);
m.UpdateCommand(ID_MODEMS_PROPERTIES, &CModemsDlg::OnUpdateSlotCommand);
m.UpdateCommand(ID_MODEMS_UPDATE_DRIVER, &CModemsDlg::OnUpdateSlotCommand);
m.Notify(qwl::NM_DBLCLK, IDC_MODEMS_TREE, &CModemsDlg::OnDoubleTap);
m.OnTimer(&CModemsDlg::OnTimer);
m.Message(qwl::WM_DESTROY, &CModemsDlg::OnDestroy);
QWL_END_MESSAGE_MAP()

CModemsDlg::CModemsDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog(std::move(receiver), ComPortTemplate(IDD_MODEMS), parent, IDI_CP_MODEM) {
  AddControl(IDC_MODEMS_TREE, 0, 0, 1, 1);
}

qwl::INT_PTR CModemsDlg::DoModal() {
  try {
    corvel::CZqvReceiverMate mate(m_pReceiver, kModemsDlgMateFlags, kModemsDlgMateFactor);
    if (corvel::zqv::FW_VERSION::Parse(mate.PrintRcvVerMain()) < kSlotFirmware) {
      qwl::AfxMessageBox(ComPortText(IDS_CP_OLD_FIRMWARE), pellard::MB_ICONERROR);
      return qwl::IDCANCEL;
    }
    if (mate.GetComSlots().empty()) {
      qwl::AfxMessageBox(ComPortText(IDS_CP_NOT_SUPPORTED), pellard::MB_ICONERROR);
      return qwl::IDCANCEL;
    }
  } catch (const pellard::CStdException&) {
    // A failure while reading the version or the slots is shown as "not supported" too, and the
    // dialog does not open.
    qwl::AfxMessageBox(ComPortText(IDS_CP_NOT_SUPPORTED), pellard::MB_ICONERROR);
    return qwl::IDCANCEL;
  }
  return CTessanDialog::DoModal();
}

void CModemsDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MODEMS_TREE, m_tree);
}

qwl::BOOL CModemsDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_bReceiverClosed = false;
  // The image list is a member and outlives the window, so a second run of the same object reuses
  // it. The three indexes follow the order of the ids in the list below; change both together.
  if (!m_imageList.IsCreated()) {
    tessanlib::driver::LoadDriverImages(m_imageList, {IDI_CP_MODEM, IDI_CP_PORT, IDI_CP_NONE});
    m_modemImage = 0;
    m_portImage = 1;
    m_noneImage = 2;
  }
  m_tree.SetImageList(&m_imageList, qwl::TVSIL_NORMAL);
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_MODEMS_MENU));
  FillTree();
  // The check for a first scan waits for the timer, so this handler can return before the check
  // blocks on receiver reads or opens further dialogs.
  m_nTimer = SetTimer(kStartTimer, kStartDelayMs);
  return qwl::TRUE;
}

void CModemsDlg::FillTree() {
  qwl::CWaitCursor wait;
  // Cleared ahead of the reads: if one of them fails, the tree stays empty or holds just the ports
  // added so far, not stale entries.
  m_tree.DeleteAllItems();
  try {
    auto mate = NewMate(m_pReceiver);
    std::set<corvel::zqv::EDev> ports;
    mate->GetSerialPorts(ports);
    const std::set<int> slotSet = mate->GetComSlots();
    for (const corvel::zqv::EDev port : ports) {
      const qwl::HTREEITEM root = m_tree.InsertItem(corvel::zqv::DevToName(port), m_portImage, m_portImage);
      m_tree.SetItemData(root, kNoSlot);
      bool served = false;
      // The slots are walked again for each port, and an id is built each time: 3 ports and 4
      // slots make 12. A slot whose port is not in the set gets no item.
      for (const int slot : slotSet) {
        const corvel::CComModemId id(mate, static_cast<unsigned>(slot));
        if (id.GetPort() != port) continue;
        // A slot that names no modem yet still opens; it reads "None" rather than a blank entry.
        pellard::ustring text = FormatComPortModemsText(id);
        if (text.empty()) text = ComPortText(IDS_CP_NONE);
        const qwl::HTREEITEM item = m_tree.InsertItem(text, m_modemImage, m_modemImage, root);
        m_tree.SetItemData(item, static_cast<std::uintptr_t>(slot));
        served = true;
      }
      // A port without slots gets one placeholder child. Its kNoSlot data keeps Properties and
      // Update Driver disabled for it.
      if (!served) {
        const qwl::HTREEITEM none = m_tree.InsertItem(ComPortText(IDS_CP_NONE), m_noneImage, m_noneImage, root);
        m_tree.SetItemData(none, kNoSlot);
      }
      m_tree.Expand(root, qwl::TVE_EXPAND);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kModemsDlgSource, kModemsDlgLineFill);
  }
}

void CModemsDlg::OnTimer(std::uintptr_t id) {
  if (id != m_nTimer || m_nTimer == 0) return;
  // Stopped before any work, so the timer fires once; the scan below may show dialogs for longer
  // than the timer's period.
  KillTimer(m_nTimer);
  m_nTimer = 0;
  bool assigned = false;
  try {
    auto mate = NewMate(m_pReceiver);
    for (const int slot : mate->GetComSlots()) {
      // One slot with a port assigned is enough to skip the automatic scan.
      if (corvel::CComModemId(mate, static_cast<unsigned>(slot)).GetPort() != corvel::zqv::DEV_NULL) assigned = true;
    }
  } catch (const pellard::CStdException&) {
    // A failed read here means no automatic scan and no message; the menu command can still start
    // one.
    return;
  }
  if (!assigned) OnScanForHardwareChanges();
}

pellard::ustring CModemsDlg::ScanningText() {
  return pellard::CTranslatorInstance::Ref().Xlate(L"Scanning for hardware changes...");
}

void CModemsDlg::OnScanForHardwareChanges() {
  try {
    std::set<int> probe;
    {
      qwl::CWaitCursor wait;
      // The slots' reads take their time on a slow link: the wait says what it is for.
      pellard::CTipDlg tip(this, ScanningText());
      auto mate = NewMate(m_pReceiver);
      const std::set<int> slotSet = mate->GetComSlots();
      CPeripheryRegistry::Receiver entry;
      // For a model in the registry the probe starts from the listed ports, kept only where the
      // receiver has that slot; an unknown model has all its slots probed. Listed ports with
      // indexes 0 and 2 and slots {0, 1} give {0}.
      if (CPeripheryRegistry::Instance()->MatchReceiver(mate->GetModel().c_str(), entry)) {
        for (const corvel::zqv::EDev port : entry.ports) {
          const int slot = static_cast<int>(corvel::zqv::DevToComIndex(port));
          if (slotSet.contains(slot)) probe.insert(slot);
        }
      } else {
        probe = slotSet;
      }
      // Slots with a port assigned are probed even if the registry does not list them, so a change
      // there is noticed. In the example above, an assigned slot 1 makes the set {0, 1}.
      for (const int slot : slotSet) {
        if (corvel::CComModemId(mate, static_cast<unsigned>(slot)).GetPort() != corvel::zqv::DEV_NULL) probe.insert(slot);
      }
    }
    // The tip and the wait cursor ended with the block above, before detection and its questions
    // appear.
    for (auto it = probe.begin(); it != probe.end(); ++it) {
      const int result = ScanSlot(*it);
      if (result == SCAN_CANCELLED) break;
      // The question comes after a finished slot that is not the last. A failed slot passes on to
      // the next one without asking.
      if (result == SCAN_DONE && std::next(it) != probe.end() &&
          MessageBox(ComPortText(IDS_CP_CONTINUE_SEARCH), {}, pellard::MB_YESNO | pellard::MB_ICONQUESTION) ==
              pellard::IDNO) {
        break;
      }
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kModemsDlgSource, kLineScan);
  }
  // Runs after a cancelled or failed scan as well, since slots handled before that may have
  // changed.
  FillTree();
}

int CModemsDlg::ScanSlot(int slot) {
  auto mate = NewMate(m_pReceiver);
  // Built ahead of the detection, because the question below depends on whether the slot had a
  // second model then. An exception up to the end of the detection leaves this method and ends the
  // whole scan; later ones are reported here.
  const corvel::CComModemId before(mate, static_cast<unsigned>(slot));
  const int detected = DetectComPortModem(this, m_pReceiver, slot);
  if (detected == SCAN_CANCELLED || detected == SCAN_FAILED) return detected;
  try {
    const corvel::CComModemId after(mate, static_cast<unsigned>(slot));
    pellard::ustring name, version, description, driverId;
    {
      qwl::CWaitCursor wait;
      pellard::CTipDlg tip(this, ScanningText());
      tessanlib::ReadInstalledDriverInfo(tessanlib::CTPLUploadTarget(m_pReceiver, &m_evStop), slot, name, version,
                                         description, driverId);
    }
    // A second model (a cellular module, or the module behind a radio) that the installed driver
    // was not made for: new when the slot had none before, changed otherwise. A slot that lost its
    // second model keeps its driver without a question.
    const bool hadSecond = !before.GetModel2().empty();
    const bool hasSecond = !after.GetModel2().empty();
    qwl::UINT question = 0;
    // With no second model before, one now and a driver that does not fit, the text is
    // IDS_CP_NEW_MODEM; had there been a second model already, it is IDS_CP_MODEM_CHANGED.
    if (hasSecond && !DriverFits(driverId, after)) question = hadSecond ? IDS_CP_MODEM_CHANGED : IDS_CP_NEW_MODEM;
    if (question) {
      const int answer = MessageBox(ComPortText(question), {}, pellard::MB_YESNOCANCEL | pellard::MB_ICONQUESTION);
      // Cancel stops the remaining slots too, while No skips just this update.
      if (answer == pellard::IDCANCEL) return SCAN_CANCELLED;
      if (answer == pellard::IDYES) RunUpdateDriverWizard(slot);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kModemsDlgSource, kLineSlot);
  }
  // A failure reported above also ends here, so the caller still offers to go on with the next
  // slot.
  return SCAN_DONE;
}

void CModemsDlg::RunUpdateDriverWizard(int slot) {
  CComUpdateDriverWizard wizard(m_pReceiver, this, slot);
  wizard.DoModal();
}

int CModemsDlg::SelectedSlot() const {
  const qwl::HTREEITEM item = m_tree.GetSelectedItem();
  if (!item) return -1;
  const std::uintptr_t data = m_tree.GetItemData(item);
  return data == kNoSlot ? -1 : static_cast<int>(data);
}

void CModemsDlg::OnProperties() {
  const int slot = SelectedSlot();
  if (slot < 0) return;
  if (RunSlotSheet(m_pReceiver, this, slot) == kModemsDlgReconnect) {
    EndDialog(kModemsDlgReconnect);
    return;
  }
  // The receiver may close while the sheet is open; rebuilding the tree would then send requests
  // to a closed receiver.
  if (!m_bReceiverClosed) FillTree();
}

void CModemsDlg::OnUpdateDriver() {
  if (const int slot = SelectedSlot(); slot >= 0) RunUpdateDriverWizard(slot);
}

void CModemsDlg::OnUpdateSlotCommand(qwl::CCmdUI* ui) {
  ui->Enable(SelectedSlot() >= 0 ? qwl::TRUE : qwl::FALSE);
}

// A double tap first selects the item under the finger, so the selection is the item tapped.
void CModemsDlg::OnDoubleTap(qwl::NMHDR*, qwl::LRESULT* result) {
  if (SelectedSlot() >= 0) OnProperties();
  if (result) *result = 0;
}

void CModemsDlg::OnDestroy() {
  // The window can close before the start timer has fired.
  if (m_nTimer) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  CTessanDialog::OnDestroy();
}

void CModemsDlg::OnReceiverClosed(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  // Set before the base class handles the event, so code that resumes afterwards, such as
  // OnProperties, already sees it.
  m_bReceiverClosed = true;
  CTessanDialog::OnReceiverClosed(wParam, lParam);
}

void CModemsDlg::OnReceiverError(const pellard::CStdException& e) {
  m_bReceiverClosed = true;
  CTessanDialog::OnReceiverError(e);
}
