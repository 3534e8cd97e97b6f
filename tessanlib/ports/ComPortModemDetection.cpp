#include "tessanlib/ports/ComPortModemDetection.h"

#include <qwl/tipdlg.h>

#include <pellard/exception.h>
#include <pellard/variant.h>

#include "corvel/AuxConnectionInfo.h"
#include "corvel/IModem.h"
#include "corvel/IModemRegistry.h"
#include "corvelui/Launchers.h"
#include "rcvlib/mate/mate.h"
#include "corvelui/ModemStep.h"
#include "tessanlib/ports/ComPortResources.h"

using namespace tessanlib::comport;

namespace {

constexpr unsigned kComPortModemDetectionMateFlags = 0, kComPortModemDetectionMateFactor = 5;
constexpr int kDetected = 1, kFailed = 3;

// A step of the switch on a worker under its tip, which offers Cancel.
template <class Step>
auto ComPortModemDetectionWithTip(qwl::Window* owner, qwl::UINT text, corvel::IModem& modem, Step&& step) {
  return corvelui::RunModemStep(owner, ComPortText(text), modem, std::forward<Step>(step));
}

// The rate the receiver's port was found at, when the description names one.
bool RateOf(const corvel::IDeviceDescription& description, std::uint32_t& rate) {
  const auto settings = description.GetDevicePortSettings();
  pellard::Variant value;
  if (!settings || !settings->GetValueById(L"rate", &value)) return false;
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, value, 0)) return false;
  rate = value.ulVal();
  return true;
}

std::shared_ptr<corvel::IModem> ModemOf(const std::shared_ptr<corvel::IReceiver>& receiver,
                                        const DeviceDescriptionPtr& description) {
  return description ? corvel::IModem::CreateInstance(receiver, description) : nullptr;
}

}  // namespace

pellard::ustring FormatComPortModemText(const corvel::CComModemId& id, bool first, bool withRate) {
  const pellard::ustring& model = first ? id.GetModel1() : id.GetModel2();
  const std::uint32_t rate = first ? id.GetRate1() : id.GetRate2();
  if (rate == 0) return {};
  pellard::ustring text = model;
  if (const auto registry = corvel::IModemRegistry::CreateInstance()) {
    if (const corvel::IModem* known = registry->FindById(model.c_str())) {
      text =
          pellard::ustring::format(L"%ls %ls", known->GetManufacturer().c_str(), known->GetModel().c_str());
    }
  }
  if (withRate) text += pellard::ustring::format(L" @%u", rate);
  return text;
}

pellard::ustring FormatComPortModemsText(const corvel::CComModemId& id) {
  const pellard::ustring radio = FormatComPortModemText(id, true, false);
  const pellard::ustring cell = FormatComPortModemText(id, false, false);
  if (!radio.empty() && !cell.empty()) return radio + L" & " + cell;
  return radio.empty() ? cell : radio;
}

int DetectComPortModem(qwl::Window* parent, std::shared_ptr<corvel::IReceiver> receiver, int slot) {
  try {
    AuxConnectionInfo info;
    info.bSilent = true;
    const corvel::zqv::EDev port = corvel::zqv::ComIndexToDev(slot);
    auto mate = std::make_shared<corvel::CZqvReceiverMate>(receiver, kComPortModemDetectionMateFlags, kComPortModemDetectionMateFactor);
    corvel::CComModemId id(mate, static_cast<unsigned>(slot));
    id.SetPort(port);

    DeviceDescriptionPtr description;
    const int first = run_DetectingIntModemDlg(parent, info, receiver, port, nullptr, description);
    if (first != kDetected) return first;
    id.SetModel1(L"");
    id.SetRate1(0);
    id.SetModel2(L"");
    id.SetRate2(0);

    if (const auto modem = ModemOf(receiver, description)) {
      std::uint32_t rate = 0;
      if (RateOf(*description, rate)) {
        if (modem->GetType() != 0) {
          id.SetModel2(modem->GetId());
          id.SetRate2(rate);
        } else {
          id.SetModel1(modem->GetId());
          id.SetRate1(rate);
        }
      }
      if (modem->HasSecondaryModem()) {
        ComPortModemDetectionWithTip(parent, IDS_CP_CONNECTING_PRIMARY, *modem, [&] { modem->Open(); });
        const bool switched = ComPortModemDetectionWithTip(parent, IDS_CP_SWITCHING_TO_SECONDARY, *modem,
                                      [&] { return modem->SwitchToSecondary(); });
        ComPortModemDetectionWithTip(parent, IDS_CP_DISCONNECTING_PRIMARY, *modem, [&] { return modem->Close(false); });
        int second = kDetected;
        if (switched) {
          DeviceDescriptionPtr found;
          second = run_DetectingIntModemDlg(parent, info, receiver, port, modem, found);
          if (second == kDetected) {
            const auto secondary = ModemOf(receiver, found);
            std::uint32_t secondRate = 0;
            if (secondary && RateOf(*found, secondRate)) {
              id.SetModel2(secondary->GetId());
              id.SetRate2(secondRate);
            }
          }
        }
        // Back on the primary path also when the second detection was not accepted, so the radio
        // is left as it was found.
        ComPortModemDetectionWithTip(parent, IDS_CP_CONNECTING_PRIMARY, *modem, [&] { modem->Open(); });
        ComPortModemDetectionWithTip(parent, IDS_CP_SWITCHING_TO_PRIMARY, *modem, [&] { return modem->SwitchToPrimary(); });
        ComPortModemDetectionWithTip(parent, IDS_CP_DISCONNECTING_PRIMARY, *modem, [&] { return modem->Close(false); });
        if (second != kDetected) return second;
      }
    }
    id.Write();
    return kDetected;
  } catch (const pellard::CStdException&) {
    return kFailed;
  }
}
