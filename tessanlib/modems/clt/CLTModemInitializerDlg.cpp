#include "tessanlib/modems/clt/CLTModemInitializerDlg.h"

#include <pellard/exception.h>

#include <vector>

#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/ComPortModemDetection.h"
#include "tessanlib/ports/driver/TPLFile.h"

namespace corvel::test {
template class ScopedFactory<tessanlib::clt::ComPortModemDetection>;
}

namespace {

using namespace tessanlib::clt;

constexpr unsigned kCLTModemInitializerDlgMateFactor = 5;
constexpr int kDetectFailed = 3;
constexpr int kDetectCancelled = 2;

int DetectModem(qwl::Window* parent, const std::shared_ptr<corvel::IReceiver>& receiver, unsigned slot) {
  const auto detection = corvel::detail::FactoryOverride<ComPortModemDetection>();
  if (!detection || !detection->detect) return DetectComPortModem(parent, receiver, static_cast<int>(slot));
  return detection->detect(parent, receiver, slot);
}

}  // namespace

CCLTModemInitializerDlg::CCLTModemInitializerDlg(qwl::Window* parent, int& exitCode, const Arguments& arguments)
    : m_frame(parent, exitCode, arguments) {
  m_frame.ExitCode() = EXIT_SUCCESS_CODE;
}

qwl::INT_PTR CCLTModemInitializerDlg::DoModal() {
  return m_frame.Run([this] { Initialize(); });
}

void CCLTModemInitializerDlg::Initialize() {
  m_frame.OpenPort();
  const pellard::ustring path = m_frame.Argument(L"d").value_or(L"dev/ser/c");
  m_frame.Connect();
  const unsigned slot = corvel::zqv::DevToComIndex(corvel::zqv::MakeDevFromPath(path));
  const int detected = DetectModem(this, m_frame.Receiver(), slot);
  if (detected == kDetectCancelled) m_frame.Fail(EXIT_CANCELLED);
  if (detected == kDetectFailed) m_frame.Fail(EXIT_MODEM_NOT_DETECTED);

  auto mate = std::make_shared<corvel::CZqvReceiverMate>(m_frame.Receiver(), 0u, kCLTModemInitializerDlgMateFactor);
  const corvel::CComModemId id(mate, slot);
  if (id.GetModel2().empty()) return;

  tessanlib::CTPLFile file(static_cast<int>(slot));
  const pellard::ustring templates =
      m_frame.Argument(L"f").value_or(CTessanLibApp::GetDataPath(L"Modems", L"tpl"));
  if (!file.Load(templates)) m_frame.Fail(EXIT_TEMPLATES_NOT_LOADED);
  const pellard::ustring key = pellard::ustring::format(L"%ls;%ls", id.GetModel1().c_str(), id.GetModel2().c_str());
  std::vector<tessanlib::CTPLFile::TEMPLATE_INFO> all;
  file.GetTemplates(all);
  std::vector<const tessanlib::CTPLFile::TEMPLATE_INFO*> matches;
  for (const auto& t : all) {
    if (t.name == key) matches.push_back(&t);
  }
  if (matches.empty()) m_frame.Fail(EXIT_NO_MATCHING_TEMPLATE);
  if (matches.size() > 1) m_frame.Fail(EXIT_SEVERAL_TEMPLATES);
  file.SelectTemplate(matches.front()->node, static_cast<int>(id.GetPort()), static_cast<int>(id.GetRate1()),
                      static_cast<int>(id.GetRate2()));
  const int installed = run_CLTInstallDriverDlg(m_frame.Receiver(), file, this, m_frame.ExitCode());
  if (installed == 2) m_frame.Fail(EXIT_CANCELLED);
  if (installed != 1) m_frame.Fail(EXIT_FAILED);
}
