#include "quilmet/ChooserPaths.h"

#include <pellard/path.h>

namespace quilmet::chooser {

pellard::ustring WithoutTrailingSeparator(std::wstring_view path) {
  pellard::ustring p(path);
  while (p.size() > 1 && p.back() == L'/') p.pop_back();
  return p;
}

pellard::ustring FolderOf(std::wstring_view path) {
  pellard::ustring dir;
  pellard::SplitPath(WithoutTrailingSeparator(path), nullptr, &dir, nullptr, nullptr);
  return WithoutTrailingSeparator(dir);
}

pellard::ustring NameOf(std::wstring_view path) {
  pellard::ustring name, ext;
  pellard::SplitPath(path, nullptr, nullptr, &name, &ext);
  return name + ext;
}

pellard::ustring Join(std::wstring_view folder, std::wstring_view name) {
  return pellard::MakePath(L"", folder, name, L"");
}

bool IsBelow(std::wstring_view folder, std::wstring_view path) {
  const pellard::ustring f = WithoutTrailingSeparator(folder);
  const std::wstring_view prefix = f == kRoot ? std::wstring_view() : std::wstring_view(f);
  return path.size() > prefix.size() + 1 && path.substr(0, prefix.size()) == prefix &&
         path[prefix.size()] == L'/';
}

}  // namespace quilmet::chooser
