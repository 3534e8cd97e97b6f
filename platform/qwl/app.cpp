/*
 * Hands the scaling ratio to the core and to Qt, which reads the environment while QApplication is
 * built, then finishes the set-up that needs the application object.
 */
#include "qwl/app.h"

#include <pellard/ustring.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "qwl/dialogtemplate.h"
#include "qwl/hooks.h"
#include "qwl/screen.h"

namespace qwl {

void PrepareScaling(double ratio) {
  pellard::g_fAuxScalingRatio = ratio;
  // Otherwise a QT_SCALE_FACTOR already in the environment stays.
  if (ratio > 0) {
    const pellard::ustring v = pellard::fcvt(ratio, 3, true);
    ::setenv("QT_SCALE_FACTOR", v.toUtf8().c_str(), 1);
  }
}

void AfterApplicationCreated() {
  std::setlocale(LC_NUMERIC, "C");
  InstallHooks();
  QApplication::setFont(
      DialogFont(L"Tahoma", static_cast<int>(ScaledPointSize(8, pellard::GetScaleFactor(true)))));
}

}  // namespace qwl
