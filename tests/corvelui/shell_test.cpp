// The library's shell: its resource module holds every icon, both connect templates and the
// strings; the application object and the help key of the connect dialog.
#include <gtest/gtest.h>

#include <qwl/help.h>
#include <qwl/resources.h>

#include <QPainter>
#include <qwl/resources.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/CorvelUIResources.h"

namespace {

// Draws each icon at 16 and 32 pixels to prove it leaves ink, then at 48 to compare it with the
// icons before it. An icon id that is not in the list below goes unchecked, so a new icon needs an
// entry there.
TEST(CorvelUIShell, TheModuleHoldsEveryIconOfTheLibraryDrawnAtEachSize) {
  const qwl::HINSTANCE module = CorvelUIModule();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(qwl::ResourceModule::Find("CorvelUI.dll"), module);
  const unsigned ids[] = {6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009, 6010, 6012,
                          6026, 6027, 6028, 6029, 6030, 6031, 6048, 6049, 6050, 6051, 6061};
  std::vector<QImage> seen;
  for (const unsigned id : ids) {
    SCOPED_TRACE(id);
    const qwl::IconResource* icon = module->FindIcon(id);
    // Fatal, because the renders below go through this pointer.
    ASSERT_NE(icon, nullptr);
    for (const int side : {16, 32}) {
      const QImage image = icon->render(side);
      ASSERT_EQ(image.width(), side);
      int inked = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) inked += qAlpha(image.pixel(x, y)) > 0;
      // The quotient is cut to a whole number: at 16 pixels 256 / 20 gives 12, so 13 inked pixels
      // pass; at 32 it gives 51, so 52 do.
      EXPECT_GT(inked, side * side / 20) << "a picture, not an empty square";
    }
    // The comparison needs one common size, since images of different sizes are unequal whatever
    // they show.
    const QImage picture = icon->render(48);
    for (const auto& other : seen) EXPECT_NE(picture, other) << "each icon is a picture of its own";
    seen.push_back(picture);
  }
  // For people to look at: the library's icons side by side.
  const QString folder = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    // Each cell is 52 pixels wide: 48 for the icon and 2 on either side. The 23 icons make a sheet
    // of 1196 by 52.
    QImage sheet(static_cast<int>(seen.size()) * 52, 52, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (std::size_t i = 0; i < seen.size(); ++i) p.drawImage(static_cast<int>(i) * 52 + 2, 2, seen[i]);
    // Painting has to be finished before the sheet is written out, while the painter is still in
    // scope.
    p.end();
    sheet.save(folder + "/CorvelUIIcons.png");
  }
}

// The two templates differ in id and size but must agree in caption, font and control ids, so that
// one dialog can look up the same controls in either.
TEST(CorvelUIShell, BothConnectTemplatesAndTheStringsAreThere) {
  const qwl::HINSTANCE module = CorvelUIModule();
  struct Case {
    unsigned id;
    int cx, cy;
  } templates[] = {{IDD_CONNECT_PORTRAIT, 155, 180}, {IDD_CONNECT_WIDE, 210, 130}};
  for (const auto& t : templates) {
    SCOPED_TRACE(t.id);
    const qwl::DialogTemplate* found = module->FindTemplate(t.id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->cx, t.cx);
    EXPECT_EQ(found->cy, t.cy);
    EXPECT_EQ(found->caption, L"Connection Parameters");
    EXPECT_EQ(found->fontFace, L"Tahoma");
    EXPECT_EQ(found->pointSize, 8);
    for (const int control : {6022, 6023, 6027, 6028, 6029, 6032, 6033, 6042, 32771}) {
      const qwl::ControlTemplate* c = found->FindControl(control);
      ASSERT_NE(c, nullptr) << control;
      EXPECT_LE(c->x + c->cx, t.cx) << control << " inside the dialog";
      // The lower edge gets 80 units beyond the template's height: a control may reach down to 260
      // in the portrait template and 210 in the wide one. The right edge gets no such allowance.
      EXPECT_LE(c->y + c->cy, t.cy + 80) << control;
    }
  }
  const std::pair<unsigned, const wchar_t*> strings[] = {
      {139, L"None"},        {140, L"Port Name"},     {141, L"Device Name"},   {158, L"Serial Port"},
      {159, L"Bluetooth"},   {210, L"Bluetooth LE"},  {220, L"Network (TCP)"}, {221, L"Network (UDP)"},
  };
  for (const auto& [id, text] : strings) EXPECT_EQ(module->LoadString(id), text) << id;
}

// The application object and the free function must name the same module handle.
TEST(CorvelUIShell, TheApplicationObjectAndTheConnectDialogsHelpKey) {
  EXPECT_EQ(GetCorvelUIApp().GetRegistryKey(), L"ZQV");
  EXPECT_EQ(GetCorvelUIApp().m_hInstance, CorvelUIModule());
  EXPECT_TRUE(pellard::CContextHelpInstance::Ref().IsRegistered(L"class CConnectDlg"));
  EXPECT_EQ(g_Mossbank.GetHandle(), qwl::ResourceModule::Find("Mossbank"));
}

// The keys are registered with the word "class" and a blank in front, so a key without that prefix
// is a different one.
TEST(CorvelUIShell, EveryDialogAndPageThatAnswersHelpHasItsKey) {
  for (const wchar_t* key :
       {L"class CPropertiesDlg", L"class CImportPropertiesDlg", L"class CDeviceInfoDlg", L"class CEscapeDlg",
        L"class CTerminalDlg", L"class CBluetoothConnectionDlg", L"class CConnectDlg", L"class CConnectPyreloDlg",
        L"class CConnectToModemDlg", L"class CConnectToReceiverDlg", L"class CNetworkConnectionDlg",
        L"class CSelectBluetoothDeviceDlg", L"class CSelectNetworkDeviceDlg", L"class CConnectToModem_ModemModelPP",
        L"class CConnectToModem_PortSettingsPP"}) {
    EXPECT_TRUE(pellard::CContextHelpInstance::Ref().IsRegistered(key)) << pellard::ustring(key).toUtf8();
  }
}

}  // namespace
