/*
 * Turns command arguments into absolute tree paths and writes folders out as text. SplitArguments
 * cuts off the first argument, ResolvePath completes it, and FirstParameterPath does both in one
 * step. PrintTree and ListTree recurse through a folder and skip children that are not shown.
 */
#include <string>

#include "pellard/ustring.h"
#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

std::wstring_view RootOf(std::wstring_view word) {
  return word == L"list" ? L"/log/" : L"/par/";
}

ResolvedPath ResolvePath(std::wstring_view text, std::wstring_view root, std::wstring_view port) {
  ResolvedPath resolved;
  pellard::ustring path(text);
  path.trim();
  const std::size_t colon = path.rfind(L':');
  if (colon != std::wstring::npos) {
    resolved.option = path.substr(colon + 1);
    path.erase(colon);
    path.trim();
  }
  // An empty path stays empty instead of becoming the root, so handlers can still refuse it.
  if (!path.empty() && path.front() != L'/') path.insert(0, root);
  // The port a command arrives on answers to "cur/term", also inside a path ("out/cur/term").
  constexpr std::wstring_view alias = L"/cur/term";
  // Starting at 1 leaves a bare "/cur/term" as it is, and HandlePrint answers that one itself. The
  // alias must end at a "/" or the path's end, so "/par/out/cur/terminal" is not touched. With
  // port "dev/ser/a", "/par/out/cur/term" becomes "/par/out/dev/ser/a".
  for (std::size_t at = path.find(alias, 1); at != std::wstring::npos; at = path.find(alias, at + 1)) {
    const std::size_t end = at + alias.size();
    if (path.compare(0, 5, L"/par/") == 0 && (end == path.size() || path[end] == L'/')) {
      path.replace(at + 1, alias.size() - 1, port);
      break;
    }
  }
  resolved.path = std::move(path);
  return resolved;
}

void SplitArguments(std::wstring_view args, std::wstring& first, std::wstring& rest, bool& hasRest) {
  const std::size_t comma = args.find(L',');
  // A trailing comma counts: "x," gives an empty rest with hasRest true, while "x" gives hasRest
  // false.
  hasRest = comma != std::wstring_view::npos;
  first = std::wstring(args.substr(0, comma));
  rest = hasRest ? std::wstring(args.substr(comma + 1)) : std::wstring();
}

std::wstring PrintTree(const CParamNode& node, bool named) {
  std::wstring out = L"{";
  bool firstChild = true;
  for (const CParamNode& child : node.Children()) {
    if (!child.IsShown()) continue;
    if (!firstChild) out += L',';
    firstChild = false;
    if (named) {
      out += child.Name();
      out += L'=';
    }
    out += child.IsLeaf() ? child.Printed() : PrintTree(child, named);
  }
  out += L'}';
  return out;
}

std::wstring FirstParameterPath(std::wstring_view args) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(args, first, rest, hasRest);
  // The port is empty here, so "cur/term" resolves to "/par/" and not to a port's path.
  return ResolvePath(first, L"/par/", L"").path;
}

std::wstring ListTree(const CParamNode& node) {
  std::wstring out = L"{";
  bool firstChild = true;
  for (const CParamNode& child : node.Children()) {
    if (!child.IsShown()) continue;
    if (!firstChild) out += L',';
    firstChild = false;
    out += child.Name();
    if (!child.Children().empty()) out += L'=' + ListTree(child);
  }
  out += L'}';
  return out;
}

}  // namespace ferrox::sim
