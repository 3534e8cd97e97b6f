/*
 * Parses file filters and default extensions, and answers file, folder and colour choices with
 * modal Qt dialogs. Each dialog class implements an abstract service and is handed out by that
 * service's CreateDefault. CColorDialog asks whatever service ColorDialogSlot holds, so it has no
 * tie to Qt itself. A cancelled dialog comes back from Run as an empty optional.
 */
#include "qwl/filedlg.h"

#include <QColorDialog>
#include <QFileDialog>

#include "qwl/window.h"

namespace qwl {

std::vector<FileFilter> ParseFileFilter(std::wstring_view filter) {
  std::vector<FileFilter> out;
  std::vector<pellard::ustring> parts;
  pellard::ustring(filter).split(L'|', parts);
  // Descriptions and patterns are read in pairs, and a last description without a pattern is
  // dropped: "Text|*.txt|All" gives the Text filter alone.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
    FileFilter f;
    f.description = parts[i];
    std::vector<pellard::ustring> patterns;
    parts[i + 1].split(L';', patterns);
    for (auto& p : patterns) {
      p.trim();
      if (!p.empty()) f.patterns.push_back(p);
    }
    out.push_back(std::move(f));
  }
  return out;
}

pellard::ustring SaveExtension(std::wstring_view pattern) {
  pellard::ustring p(pattern);
  if (!p.empty() && p[0] == L'*') p.erase(0, 1);
  // A wildcard left after the leading star gives no usable extension: "*.htm*" becomes ".htm*" and
  // so returns empty.
  if (p.empty() || p == L".*" || p.find(L'*') != pellard::ustring::npos) return {};
  return p;
}

pellard::ustring WithDefaultExtension(std::wstring_view name, std::wstring_view ext) {
  pellard::ustring n(name);
  if (ext.empty()) return n;
  const std::size_t slash = n.find_last_of(L'/');
  const std::size_t dot = n.find_last_of(L'.');
  // After a slash, a dot counts only inside the last path part and not as its first character.
  // "dir.d/name" (slash 5, dot 3) and "/home/.profile" (slash 5, dot 6) both still get ext.
  if (dot != pellard::ustring::npos && (slash == pellard::ustring::npos || dot > slash + 1)) return n;
  if (ext[0] != L'.') n += L'.';
  n += ext;
  return n;
}

namespace {
QString QtFilter(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const FileFilter& f : filters) {
    QStringList p;
    for (const auto& pat : f.patterns) p << ToQ(pat);
    // Builds Qt's form, such as "Text (*.txt *.log)"; the filters are then joined by ";;".
    parts << ToQ(f.description) + QStringLiteral(" (") + p.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return parts.join(QStringLiteral(";;"));
}

class QtFileDialogs final : public FileDialogService {
 public:
  std::optional<pellard::ustring> Run(const FileDialogRequest& r) override {
    // The dialog belongs to the top-level window around the parent control; without a widget it
    // has no parent.
    QWidget* parent = r.parent && r.parent->GetWidget() ? r.parent->GetWidget()->window() : nullptr;
    QFileDialog d(parent);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    d.setFileMode(r.open && (r.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the question is turned off unless the flag wants
    // it.
    if (!(r.flags & OFN_OVERWRITEPROMPT)) d.setOption(QFileDialog::DontConfirmOverwrite);
    const auto filters = ParseFileFilter(r.filter);
    if (!filters.empty()) d.setNameFilter(QtFilter(filters));
    if (!r.initialName.empty()) d.selectFile(ToQ(r.initialName));
    if (!r.defaultExt.empty()) d.setDefaultSuffix(ToQ(r.defaultExt));
    // The result is tested first, since selectedFiles() can name an entry even after a cancel.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return FromQ(d.selectedFiles().front());
  }
};

class QtFolderDialogs final : public FolderDialogService {
 public:
  std::optional<pellard::ustring> Run(const FolderDialogRequest& r) override {
    QWidget* parent = r.parent && r.parent->GetWidget() ? r.parent->GetWidget()->window() : nullptr;
    QFileDialog d(parent, ToQ(r.title), ToQ(r.initial));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return FromQ(d.selectedFiles().front());
  }
};
}  // namespace

namespace {
class QtColorDialogs final : public ColorDialogService {
 public:
  std::optional<COLORREF> Run(Window* parent, COLORREF initial) override {
    QWidget* p = parent && parent->GetWidget() ? parent->GetWidget()->window() : nullptr;
    const QColor c =
        QColorDialog::getColor(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)), p,
                               QString(), QColorDialog::DontUseNativeDialog);
    // getColor reports a cancel as an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return RGB(c.red(), c.green(), c.blue());
  }
};
}  // namespace

std::shared_ptr<ColorDialogService> ColorDialogService::CreateDefault() {
  return std::make_shared<QtColorDialogs>();
}

int CColorDialog::DoModal() {
  const std::optional<COLORREF> chosen = ColorDialogSlot::Get()->Run(m_parent, m_color);
  if (!chosen) return IDCANCEL;
  m_color = *chosen;
  return IDOK;
}

std::shared_ptr<FileDialogService> FileDialogService::CreateDefault() {
  return std::make_shared<QtFileDialogs>();
}
std::shared_ptr<FolderDialogService> FolderDialogService::CreateDefault() {
  return std::make_shared<QtFolderDialogs>();
}

}  // namespace qwl
