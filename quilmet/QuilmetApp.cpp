/*
 * Registers the library's strings and builds its module with three drawn check-box icons. Both
 * happen during static initialisation: the string registrar is defined first, then kApp calls
 * GetQuilmetApp, whose constructor asks QuilmetModule for the module.
 */
#include "quilmet/QuilmetApp.h"

#include <pellard/stringtable.h>

#include <QPainter>

namespace quilmet {

namespace {
// The property sheet loads its button texts by these numbers, so an id changed here must change in
// its table too.
const pellard::StringRow kQuilmetAppStrings[] = {
    {4001, L"OK"},      {4002, L"Cancel"}, {4003, L"< &Back"}, {4004, L"&Next >"},
    {4005, L"&Finish"}, {4006, L"Apply"},  {4011, L"Help"},
    {IDS_HELP_NOT_SHOWN, L"The help page %ls cannot be shown: no program to show it was found."},
};
const pellard::StringTableRegistrar kRegistrar(kModuleName, kQuilmetAppStrings);

// The check boxes of lists and trees: empty, checked, and the grey "partly checked" box.
enum class Box { Empty, Checked, Partly };

qwl::IconResource CheckBoxIcon(Box kind) {
  qwl::IconResource r;
  r.sizes = {16, 24, 32, 48, 64, 96, 128};
  // The kind is captured by value because the renderer can run after this function has returned.
  r.render = [kind](int side) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are laid out on a 16-unit grid and scaled: side 32 gives a factor of 2, so the box
    // starts at 4 and is 24 wide.
    const double s = side / 16.0;
    const QColor ink = kind == Box::Partly ? QColor(0x80, 0x80, 0x80) : QColor(0, 0, 0);
    p.setPen(QPen(ink, std::max(1.0, s)));
    p.setBrush(kind == Box::Partly ? QColor(0xD8, 0xD8, 0xD8) : QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(QRectF(2 * s, 2 * s, 12 * s, 12 * s));
    if (kind != Box::Empty) {
      p.setPen(QPen(ink, 2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(4.5 * s, 8 * s), QPointF(7 * s, 10.5 * s), QPointF(11.5 * s, 5 * s)}));
    }
    return img;
  };
  return r;
}
}  // namespace

qwl::HINSTANCE QuilmetModule() {
  // Built on the first call and not deleted, so the pointer stays valid while other static objects
  // are destroyed.
  static const qwl::ResourceModule* module = [] {
    auto* m = new qwl::ResourceModule(std::string(kModuleName));
    m->AddIcon(kIconChecked, CheckBoxIcon(Box::Checked));
    m->AddIcon(kIconPartlyChecked, CheckBoxIcon(Box::Partly));
    m->AddIcon(kIconUnchecked, CheckBoxIcon(Box::Empty));
    return m;
  }();
  return module;
}

CQuilmetApp::CQuilmetApp() : m_hInstance(QuilmetModule()) {}

CQuilmetApp& GetQuilmetApp() {
  // A local static is constructed on first use, so code that runs earlier in static initialisation
  // still gets a complete object.
  static CQuilmetApp app;
  return app;
}

namespace {
// The application object is built when the library loads.
const CQuilmetApp& kApp = GetQuilmetApp();
}  // namespace

}  // namespace quilmet
