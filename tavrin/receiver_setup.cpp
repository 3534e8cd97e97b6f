// The commands the receiver object sends to the receiver itself through a receiver mate: its
// initialisation parameters, and the pass-through to a device behind one of its ports.
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/tables.h"
#include "tavrin/receiver.h"

namespace corvel {

namespace {

// The text that ends a pass-through on the receiver that links the two ports.
constexpr const wchar_t* kEndOfPassThrough = L"#EOFF#";
// The terminal port's end-of-file marker while it talks commands again.
constexpr const wchar_t* kTerminalEndOfFile = L"#OFF#";

const wchar_t* OnOff(bool on) {
  return on ? L"on" : L"off";
}

}  // namespace

// The mates live only for the call, so they get a pointer that does not own this object: the
// object may be in its destructor (Close), where no owning pointer to it exists any more.
std::shared_ptr<IReceiver> CZqvReceiver::Self() {
  return std::shared_ptr<IReceiver>(std::shared_ptr<IReceiver>(), this);
}

void CZqvReceiver::ApplyInitParameters(const INIT_PARAMETERS& parameters) {
  CZqvReceiverMate mate(Self(), m_stopEvent, 0, CZqvReceiverMate::kDefaultFactor);
  if (parameters.ResetOnException) {
    mate.Execute(pellard::ustring::format(L"set,%ls,%ls", L"except", OnOff(*parameters.ResetOnException)),
                 ISession::CACHE_IF_ENABLED, 0, ISession::FLAG_CHECKSUM);
  }
  const zqv::EDev terminal = mate.GetTerminalPort();
  if (parameters.TCPNoDelayMode && terminal >= zqv::DEV_TCP_A && terminal <= zqv::DEV_TCP_Z) {
    mate.Execute(
        pellard::ustring::format(L"set,%ls,%ls", L"net/tcp/nodelay", OnOff(*parameters.TCPNoDelayMode)),
        ISession::CACHE_IF_ENABLED, 0, ISession::FLAG_CHECKSUM);
  }
  if (parameters.ParserOutputTimeout) {
    try {
      mate.Execute(
          pellard::ustring::format(L"set,%ls,%u", L"parser/timeout", *parameters.ParserOutputTimeout),
          ISession::CACHE_IF_ENABLED, 0, ISession::FLAG_CHECKSUM);
    } catch (const pellard::CStdException&) {
      // Older firmware does not know the parameter; the receiver works without it.
    }
  }
  CZqvReceiverMate::RATE_CHANGE rate;
  CZqvReceiverMate::FLOW_CHANGE flow;
  mate.AdjustHostPort(parameters.UseMaxBaudRate, parameters.UseRtsCts, false, rate, flow);
}

void CZqvReceiver::ConnectDevicePort() {
  const auto description = GetDeviceDescription();
  const auto settings = description ? description->GetDevicePortSettings() : nullptr;
  CZqvReceiverMate mate(Self(), m_stopEvent, 0, CZqvReceiverMate::kDefaultFactor);
  const auto port = settings ? settings->GetItemById(L"port") : nullptr;
  if (!port) return;
  mate.ApplyPortProperties(zqv::DEV_NULL, settings);
  const zqv::EDev device = zqv::MakeDevFromPath(port->GetValueString(1033));
  mate.QuietPort(device);
  mate.ConnectPorts(zqv::CUR_TERM, device, kEndOfPassThrough, nullptr);
  InvalidateCache(L"");
}

void CZqvReceiver::EndPassThrough() {
  CZqvReceiverMate mate(Self(), m_stopEvent, 0, CZqvReceiverMate::kDefaultFactor);
  if (IsSuspended()) return;
  mate.SendRaw(kEndOfPassThrough);
  mate.SetPortInputMode(zqv::CUR_TERM, zqv::IMode::cmd);
  mate.SetPortEchoOff(zqv::CUR_TERM, kTerminalEndOfFile);
}

}  // namespace corvel
