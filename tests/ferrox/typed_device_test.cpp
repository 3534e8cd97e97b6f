// From the program, by keys and taps given to the top-level window as the window system gives
// them: a serial device that no list finds (a pty) is typed into the connect dialog's Port Name
// and reached. A simulated SATELLINE-3AS listens at 9600 baud only, so the radio is found only
// when the port runs at that rate, and the rate found is what the device keeps for next time.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <string>

#include "corvelui/ConnectDlg.h"
#include "corvelui/CorvelUIResources.h"
#include "corvelui/PortRegistry.h"
#include "corvel/IPort.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "modem_shell_rig.h"
#include "sendrel/modem/modem.h"
#include "simulator/lib/modems/peertable.h"

namespace ferrox::testing {
namespace {

// A tap at the centre of the control, given to its top-level window.
void TapThroughWindow(qwl::Window& control) {
  QWidget* widget = control.GetWidget();
  QWindow* window = widget->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPointF at = widget->mapTo(widget->window(), widget->rect().center());
  const QPointF global = widget->mapToGlobal(widget->rect().center());
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
  }
}

// A key press and release given to the window that holds the control.
void KeyThroughWindow(qwl::Window& control, int key, const QString& text = {}) {
  QWindow* window = control.GetWidget()->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &event);
  }
}

// Clears the control's text and types text into it, by taps and keys given to its window.
void TypeThroughWindow(qwl::Window& field, const std::string& text) {
  TapThroughWindow(field);
  KeyThroughWindow(field, Qt::Key_End);
  for (int i = field.GetWindowTextLength(); i > 0; --i) KeyThroughWindow(field, Qt::Key_Backspace);
  for (const QChar c : QString::fromStdString(text)) KeyThroughWindow(field, 0, QString(c));
}

class TypedDeviceTest : public ModemShellRig {
 protected:
  void SetUp() override {
    std::string error;
    ferrox::sim::ModemSetup setup;
    setup.rate = 9600;  // the radio's own: it understands no other speed
    radio = ferrox::sim::StartModem(*ferrox::sim::FindPeer("SATELLINE-3AS"), setup, error);
    ASSERT_TRUE(radio) << error;
    ModemShellRig::SetUp();
  }
  void TearDown() override {
    ModemShellRig::TearDown();
    radio.reset();
  }

  // The modem context's device and the baud rate kept for it.
  static std::shared_ptr<const corvel::IPortAddr> Kept() {
    std::shared_ptr<const corvel::IPortAddr> kept;
    g_PortRegistries.at(ModeOf(Settings::ModemManaging).connectContext).RegGetPortAddr(kept);
    return kept;
  }
  static pellard::ustring KeptDevice() {
    const auto kept = Kept();
    return kept ? kept->GetPhysicalName() : pellard::ustring();
  }
  static unsigned KeptRate() {
    const auto kept = Kept();
    const auto port = kept ? corvel::IPort::CreateInstance(kept) : nullptr;
    std::shared_ptr<corvel::IPropertySet> settings = port ? port->GetSettings() : nullptr;
    if (!settings) return 0;
    g_PortRegistries.at(ModeOf(Settings::ModemManaging).connectContext).RegGetSerialPortSettings(kept, settings);
    pellard::Variant rate;
    return settings->GetValueById(L"BaudRate", &rate) ? rate.ulVal() : 0;
  }
  // The connect dialog with the radio's pty typed in, detection finding it.
  bool ConnectTyped() {
    return ConnectModem([&](qwl::Window& w) {
      TypeThroughWindow(*w.GetDlgItem(IDC_ADDRESS), radio->Wire().SlavePath());
      TapThroughWindow(*w.GetDlgItem(IDC_CONNECT));
    });
  }

  std::unique_ptr<ferrox::sim::CHostedModem> radio;
};

TEST_F(TypedDeviceTest, APtyTypedIntoPortNameIsConnectedAtTheRateItAnswersAndKeptForIt) {
  const std::string path = radio->Wire().SlavePath();
  const bool connected = ConnectModem([&](qwl::Window& w) {
    qwl::Window* field = w.GetDlgItem(IDC_ADDRESS);
    qwl::Window* connect = w.GetDlgItem(IDC_CONNECT);
    ASSERT_TRUE(field && connect);
    TypeThroughWindow(*field, path);
    EXPECT_EQ(field->GetWindowText(), pellard::ustring::fromUtf8(path));
    EXPECT_TRUE(connect->IsWindowEnabled());
    if (const char* dir = std::getenv("QWL_SCREENSHOT_DIR"))
      qwl::testing::SaveScreenshot(w.GetWidget(), QString("%1/connect_typed_pty.png").arg(dir));
    TapThroughWindow(*connect);
  });
  ASSERT_TRUE(connected);
  ASSERT_NE(Connection().Modem(), nullptr);
  EXPECT_EQ(std::wstring(Connection().Modem()->GetId()), L"Satel|SATELLINE-3AS");
  for (const auto& box : env.boxes().Boxes()) ADD_FAILURE() << "a box: " << std::wstring(box.text);

  // The device typed is the context's device now, and the rate it answered at is kept for it.
  EXPECT_EQ(KeptDevice(), pellard::ustring::fromUtf8(path));
  EXPECT_EQ(KeptRate(), 9600u);
  Disconnect();
}

// A rate the modem was moved to in the session is the one its device is tried at first next time,
// though closing the modem gives the port its earlier settings back.
TEST_F(TypedDeviceTest, ARateChangedInTheSessionIsKeptForTheNextConnection) {
  ASSERT_TRUE(ConnectTyped());
  ASSERT_NE(Connection().Modem(), nullptr);
  EXPECT_EQ(KeptRate(), 9600u);
  // As the modem's settings move it to another rate: the driver moves the port along.
  const auto driver = std::dynamic_pointer_cast<corvel::CModem>(Connection().Modem());
  ASSERT_NE(driver, nullptr);
  autoClock->Idle([&] { EXPECT_TRUE(driver->ChangePortSettings(19200, false, false)); });
  Disconnect();
  EXPECT_EQ(KeptRate(), 19200u);
  for (const auto& box : env.boxes().Boxes()) ADD_FAILURE() << "a box: " << std::wstring(box.text);
}

// A path that names no device is said in the platform's words, the dialog stays for another try,
// and the person's own Cancel afterwards is no error.
TEST_F(TypedDeviceTest, AWrongPathIsSaidInThePlatformsWordsAndTheCancelAfterIsNoError) {
  qwl::testing::ModalScript script(env.boxes());
  std::size_t boxesWhileOpen = 0;
  script.OnDialog("CConnectToModemDlg").Do([&](qwl::Window& w) {
    qwl::Window* field = w.GetDlgItem(IDC_ADDRESS);
    qwl::Window* connect = w.GetDlgItem(IDC_CONNECT);
    ASSERT_TRUE(field && connect);
    TypeThroughWindow(*field, "/dev/ferrox-no-such-device");
    TapThroughWindow(*connect);
    boxesWhileOpen = env.boxes().Boxes().size();
    EXPECT_TRUE(w.IsWindowVisible());
    w.SendMessage(qwl::WM_COMMAND, qwl::IDCANCEL, 0);
  });
  script.OnMessageBox(qwl::IDOK, L"No such file or directory.");
  bool connected = true;
  autoClock->Idle([&] { connected = Connection().Connect(false); });
  EXPECT_FALSE(connected);
  EXPECT_EQ(script.Remaining(), 0u);
  ASSERT_EQ(boxesWhileOpen, 1u);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u) << "the Cancel added a box";
  const std::wstring text = env.boxes().Boxes()[0].text;
  EXPECT_NE(text.find(L"No such file or directory."), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"could not be created"), std::wstring::npos) << text;
}

}  // namespace
}  // namespace ferrox::testing
