// The scroll bar (SCROLLBAR): a plain QScrollBar run by a plain Control; its owner reads and
// moves it through the widget.
#include <QScrollBar>

#include "qwl/windowclass.h"

namespace qwl {

namespace {

QWidget* MakeScrollBar(const ControlTemplate& t, QWidget* parent) {
  return new QScrollBar((t.style & 0x1) ? Qt::Vertical : Qt::Horizontal, parent);
}

const WindowClassRow kScrollbarClasses[] = {
    {L"SCROLLBAR", &MakeScrollBar, nullptr},
};
const WindowClassRegistrar kScrollbarRegistrar(kScrollbarClasses);

}  // namespace

}  // namespace qwl
