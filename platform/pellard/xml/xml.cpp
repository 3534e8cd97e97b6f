/*
 * Wraps a pugixml tree for callers that work in wide strings, and reads and writes it as bytes or
 * files. The load calls all lead to parse, which settles the encoding, checks UTF-8 input, builds
 * the tree, refuses document types and ill-formed content, and only then installs the result.
 * Nodes share ownership of their tree, so they stay usable after the Document has gone or has
 * loaded something else. Edits that add names or text check them first, so a refused one leaves
 * the tree unchanged. A failed load is reported in a LoadResult, while misuse and a failed save
 * throw ComError.
 */
#include "pellard/xml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <pugixml.hpp>

#include "pellard/sha1.h"

namespace pellard::xml {

namespace {

// A data file this large is not one of ours; refusing it keeps a bad file from eating memory.
constexpr std::size_t kMaxDocument = 64u << 20;

// Comments, processing instructions and the declaration are nodes; the document type
// declaration is parsed only so that a file carrying one can be refused. Fragment mode keeps
// text outside the document element, which pugixml would otherwise drop, so that such a file
// can be refused as not well-formed.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                 pugi::parse_declaration | pugi::parse_doctype | pugi::parse_fragment;

// Never returns, which is why a function such as attrAt can end in a call to it without a return
// value.
[[noreturn]] void Fail(HRESULT hr, const wchar_t* what) {
  throw ComError(PELLARD_HERE, hr, what);
}

std::string Utf8(std::wstring_view s) {
  return ustring(s).toUtf8();
}
// A null pointer becomes an empty string.
ustring Wide(const char* s) {
  return ustring::fromUtf8(s ? s : "");
}

// pugixml hands over its output in pieces, so write appends. Whatever out already holds stays in
// front, which toBytes uses for the declaration.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Of the characters below 0x20 only tab, line feed and carriage return pass. The surrogates 0xD800
// to 0xDFFF, 0xFFFE and 0xFFFF are refused too.
bool IsXmlChar(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The gaps are deliberate parts of the rule: 0xD7 and 0xF7, for example, are the multiplication
// and division signs, which no name may contain.
bool IsNameStart(std::uint32_t c) {
  return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(std::uint32_t c) {
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The first character has the stricter test: "a1" passes, but "1a" fails although a digit is fine
// later on. The colon counts as a name character, so a prefixed name is accepted as it stands and
// its prefix is not looked up.
void CheckName(std::wstring_view name) {
  if (name.empty() || !IsNameStart(static_cast<std::uint32_t>(name[0])))
    Fail(E_INVALIDARG, L"not an XML name");
  for (wchar_t c : name)
    if (!IsNameChar(static_cast<std::uint32_t>(c))) Fail(E_INVALIDARG, L"not an XML name");
}

// Each wchar_t is tested as a whole character, so half of a surrogate pair is refused. NUL is
// refused as well, which lets the setters pass c_str() on without losing the end of the text.
void CheckText(std::wstring_view text) {
  for (wchar_t c : text)
    if (!IsXmlChar(static_cast<std::uint32_t>(c))) Fail(E_INVALIDARG, L"character not allowed in XML");
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds only A to Z, so the result does not depend on the process locale; bytes above 0x7F must
// match exactly.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The encoding a byte stream is in, from its byte-order mark, its first characters or its
// declaration; false for a declared encoding we do not read.
bool DetectEncoding(std::string_view b, pugi::xml_encoding& enc, bool& checkUtf8) {
  checkUtf8 = false;
  // A stream shorter than p gives a shorter substr, which compares unequal, so short and empty
  // input needs no separate test.
  auto starts = [&](std::string_view p) { return b.substr(0, p.size()) == p; };
  using namespace std::string_view_literals;
  if (starts("\xEF\xBB\xBF"sv)) {
    enc = pugi::encoding_utf8;
    checkUtf8 = true;
    return true;
  }
  // The patterns need the sv suffix because they contain NUL bytes: as a plain C string "<\0"
  // would end after "<" and match every ordinary file. checkUtf8 stays false here, since these
  // bytes are not UTF-8.
  if (starts("\xFF\xFE\x00\x00"sv) || starts("\x00\x00\xFE\xFF"sv) || starts("\xFF\xFE"sv) ||
      starts("\xFE\xFF"sv) || starts("<\0"sv) || starts("\0<"sv) || starts("\0\0\0<"sv)) {
    enc = pugi::encoding_auto;  // UTF-16 / UTF-32, by mark or by the shape of "<"
    return true;
  }
  // Without a mark or a wide "<" the stream is taken as UTF-8, and a missing or unreadable
  // encoding declaration leaves it so.
  enc = pugi::encoding_utf8;
  checkUtf8 = true;
  if (!starts("<?xml")) return true;
  const std::size_t end = b.find("?>");
  if (end == std::string_view::npos) return true;  // the parser reports the broken declaration
  const std::string_view decl = b.substr(0, end);
  const std::size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return true;
  // Steps over the 8 letters of "encoding", then over blanks, "=" and blanks again to the opening
  // quote. In encoding = 'latin1' the quote is ', the search for its partner ends the name, and
  // name becomes latin1.
  std::size_t i = at + 8;
  while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n')) ++i;
  if (i >= decl.size() || decl[i] != '=') return true;
  ++i;
  while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n')) ++i;
  if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return true;
  const char q = decl[i++];
  const std::size_t close = decl.find(q, i);
  if (close == std::string_view::npos) return true;
  const std::string_view name = decl.substr(i, close - i);
  // ASCII is a subset of UTF-8, so it keeps the UTF-8 check; a file that declares ASCII but holds
  // valid UTF-8 still loads.
  for (std::string_view u : {"UTF-8"sv, "US-ASCII"sv, "ASCII"sv})
    if (EqualsAsciiNoCase(name, u)) return true;
  for (std::string_view l : {"ISO-8859-1"sv, "ISO_8859-1"sv, "ISO8859-1"sv, "LATIN1"sv, "LATIN-1"sv, "L1"sv})
    if (EqualsAsciiNoCase(name, l)) {
      // Any byte is a Latin-1 character, so there is nothing to check, and the UTF-8 check would
      // refuse a lone 0xE9.
      enc = pugi::encoding_latin1;
      checkUtf8 = false;
      return true;
    }
  // Any other name ends here, including "UTF-16" declared in a stream whose bytes are plainly
  // 8-bit.
  return false;
}

// Well-formedness checks pugixml leaves to the caller: one document element, no text outside
// it, no attribute twice on an element.
// Blank text is not a node; the parser drops it when it is written out, but not when it came
// from references ("&#9;"), and such a node would vanish at the next load after a save.
void DropBlankText(pugi::xml_document& doc) {
  // Collected first and removed after the walk, because removing n on the way would destroy the
  // node from which the walk has to go on.
  std::vector<pugi::xml_node> blank;
  pugi::xml_node n = doc.document_element();
  while (n) {
    if (n.type() == pugi::node_pcdata &&
        std::string_view(n.value()).find_first_not_of(" \t\r\n") == std::string_view::npos)
      blank.push_back(n);
    // Goes down first, then sideways, then up to the nearest ancestor with a next sibling. The
    // climb from the last node passes the document node, which has neither sibling nor parent, so
    // n becomes null and the loop ends.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) n = n.parent();
    if (n) n = n.next_sibling();
  }
  for (pugi::xml_node b : blank) b.parent().remove_child(b);
}

// Fills why only when it returns false. The first loop looks at the top level alone, the second at
// everything from the document element on.
bool Wellformed(const pugi::xml_document& doc, ustring& why) {
  int elements = 0;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    switch (n.type()) {
      case pugi::node_element:
        ++elements;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        why = L"text outside the document element";
        return false;
      default:
        break;
    }
  }
  if (elements != 1) {
    why = elements ? L"more than one document element" : L"no document element";
    return false;
  }
  // Depth-first over every element without recursion (a deep file must not exhaust the stack).
  std::vector<std::string_view> names;
  pugi::xml_node n = doc.document_element();
  // The raw bytes were checked, but a character reference (&#...;) beyond U+10FFFF or to a
  // surrogate expands to bytes that are not UTF-8, which no save could read back.
  constexpr const wchar_t* kBadReference = L"a character reference that is not an XML character";
  while (n) {
    // An empty text node is what a "&#0;" (a character XML does not allow) at its start leaves;
    // it would be saved as nothing and the document would not read back the same.
    const bool emptyText = n.type() == pugi::node_pcdata && !*n.value();
    if (emptyText || !IsValidUtf8(n.value())) {
      why = kBadReference;
      return false;
    }
    if (n.type() == pugi::node_element) {
      // Sorted, so an element with very many attributes costs n log n, not n squared.
      names.clear();
      for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        if (!IsValidUtf8(a.value())) {
          why = kBadReference;
          return false;
        }
        // The views point into the tree's own strings, which stay put because nothing is changed
        // during the walk.
        names.emplace_back(a.name());
      }
      std::sort(names.begin(), names.end());
      // Sorting puts equal names side by side: b, a, b becomes a, b, b, and the neighbouring pair
      // is the duplicate. Names are compared by their bytes, so "id" and "ID" are two attributes.
      const auto dup = std::adjacent_find(names.begin(), names.end());
      if (dup != names.end()) {
        why = L"attribute given twice: " + ustring::fromUtf8(*dup);
        return false;
      }
    }
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) n = n.parent();
    if (n) n = n.next_sibling();
  }
  return true;
}

}  // namespace

// --- Node ------------------------------------------------------------------------------------

NodeType Node::type() const noexcept {
  // A null node has a type, so this is the one query here that can be asked of it without an
  // exception.
  if (!m_node) return NodeType::Null;
  switch (pugi::xml_node(m_node).type()) {
    case pugi::node_element:
      return NodeType::Element;
    case pugi::node_pcdata:
      return NodeType::Text;
    case pugi::node_cdata:
      return NodeType::CData;
    case pugi::node_pi:
    // The declaration counts as a processing instruction; name() and value() present it in the
    // same way, with the name "xml" and its attributes as the value.
    case pugi::node_declaration:
      return NodeType::ProcessingInstruction;
    case pugi::node_comment:
      return NodeType::Comment;
    case pugi::node_document:
      return NodeType::Document;
    default:
      return NodeType::Null;
  }
}

ustring Node::name() const {
  if (!m_node) Fail(E_POINTER, L"null node");
  const pugi::xml_node n(m_node);
  switch (n.type()) {
    case pugi::node_pcdata:
      return L"#text";
    case pugi::node_cdata:
      return L"#cdata-section";
    case pugi::node_comment:
      return L"#comment";
    case pugi::node_document:
      return L"#document";
    case pugi::node_declaration:
      return L"xml";
    default:
      return Wide(n.name());
  }
}

// Compares the result of name(), so a text node matches "#text" and a null node throws.
bool Node::nameIs(std::wstring_view name, CaseMode mode) const {
  const ustring own = this->name();
  return mode == CaseMode::Exact ? own == name : CompareNoCase(own, name) == 0;
}

Node Node::firstChild() const {
  if (!m_node) Fail(E_POINTER, L"null node");
  // The new Node takes m_doc along and so keeps the tree alive by itself. With no child the inner
  // pointer is null and the result is a null Node, which ends loops like the one in childNodes.
  return Node(m_doc, pugi::xml_node(m_node).first_child().internal_object());
}

Node Node::nextSibling() const {
  if (!m_node) Fail(E_POINTER, L"null node");
  return Node(m_doc, pugi::xml_node(m_node).next_sibling().internal_object());
}

Node Node::parent() const {
  if (!m_node) Fail(E_POINTER, L"null node");
  // The document element's parent is the document node, and the parent of that is a null Node.
  return Node(m_doc, pugi::xml_node(m_node).parent().internal_object());
}

std::vector<Node> Node::childNodes() const {
  std::vector<Node> out;
  for (Node c = firstChild(); c; c = c.nextSibling()) out.push_back(c);
  return out;
}

// Looks at direct children only and returns the first match in document order, or a null Node.
// With a mode that ignores case, an earlier "ITEM" wins over a later exact "item".
Node Node::child(std::wstring_view name, CaseMode mode) const {
  for (Node c = firstChild(); c; c = c.nextSibling())
    if (c.type() == NodeType::Element && c.nameIs(name, mode)) return c;
  return {};
}

// Elements and the document give an empty string; their character data comes from text().
ustring Node::value() const {
  if (!m_node) Fail(E_POINTER, L"null node");
  const pugi::xml_node n(m_node);
  switch (n.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
      return Wide(n.value());
    case pugi::node_declaration: {
      ustring v;
      // Rebuilds the declaration's content from its attributes, for example version="1.0"
      // encoding="UTF-8", with one space between them whatever the source had.
      for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        if (!v.empty()) v += L' ';
        v += Wide(a.name()) + L"=\"" + Wide(a.value()) + L"\"";
      }
      return v;
    }
    default:
      return {};
  }
}

// Joins all text and CDATA below the node in document order and skips comments and processing
// instructions: <a>x<b>y</b><!--z-->w</a> gives "xyw". The walk uses no recursion, so depth costs
// no stack.
ustring Node::text() const {
  if (!m_node) Fail(E_POINTER, L"null node");
  const pugi::xml_node root(m_node);
  if (root.type() != pugi::node_element && root.type() != pugi::node_document) return value();
  std::string out;
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    // Only an element with children is entered. An empty one falls through to the climb below like
    // a leaf.
    if (n.type() == pugi::node_element && n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    // Stops on coming back to root. Without this test the walk would go on into root's own
    // siblings and add their text.
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return ustring::fromUtf8(out);
}

// The result holds a string whatever the text looks like; typedValueAs does the conversion.
Variant Node::typedValue() const {
  return Variant(std::wstring(text()));
}

Variant Node::typedValueAs(VARTYPE vt) const {
  Variant v = typedValue();
  // Converts v in place under a fixed locale rather than the user's, so that a file gives the same
  // number on each machine.
  VariantChangeType(LCID_EN_US, vt, v, 0, true);
  return v;
}

// A null node and a node of another type fail with the same code, E_POINTER.
void Node::requireElement() const {
  if (!m_node || pugi::xml_node(m_node).type() != pugi::node_element) Fail(E_POINTER, L"not an element");
}

// nullopt means that the attribute is absent; one that is present but empty gives an empty string.
// The name must match exactly, case included.
std::optional<ustring> Node::attr(std::wstring_view name) const {
  requireElement();
  const std::string n = Utf8(name);
  for (pugi::xml_attribute a = pugi::xml_node(m_node).first_attribute(); a; a = a.next_attribute())
    if (n == a.name()) return Wide(a.value());
  return std::nullopt;
}

// The default stands in for a missing attribute only, not for an empty one.
ustring Node::attrOr(std::wstring_view name, std::wstring_view def) const {
  auto v = attr(name);
  return v ? *v : ustring(def);
}

std::size_t Node::attrCount() const {
  requireElement();
  std::size_t k = 0;
  for (pugi::xml_attribute a = pugi::xml_node(m_node).first_attribute(); a; a = a.next_attribute()) ++k;
  return k;
}

// Counts from the first attribute at each call, so a loop over all indexes takes quadratic time;
// attributes() collects them in one pass. An index equal to attrCount() is already out of range.
Attribute Node::attrAt(std::size_t index) const {
  requireElement();
  std::size_t k = 0;
  for (pugi::xml_attribute a = pugi::xml_node(m_node).first_attribute(); a; a = a.next_attribute(), ++k)
    if (k == index) return {Wide(a.name()), Wide(a.value())};
  Fail(E_INVALIDARG, L"attribute index out of range");
}

std::vector<Attribute> Node::attributes() const {
  requireElement();
  std::vector<Attribute> out;
  for (pugi::xml_attribute a = pugi::xml_node(m_node).first_attribute(); a; a = a.next_attribute())
    out.push_back({Wide(a.name()), Wide(a.value())});
  return out;
}

Variant Node::attrValue(std::wstring_view name) const {
  auto v = attr(name);
  return v ? Variant(std::wstring(*v)) : Variant();
}

// A missing attribute enters the conversion as an empty Variant, not as an empty string.
Variant Node::attrAs(std::wstring_view name, VARTYPE vt) const {
  Variant v = attrValue(name);
  VariantChangeType(LCID_EN_US, vt, v, 0, true);
  return v;
}

Node Node::appendElement(std::wstring_view name) {
  requireElement();
  // Comes before append_child, so a bad name leaves no half-made element behind.
  CheckName(name);
  pugi::xml_node c = pugi::xml_node(m_node).append_child(pugi::node_element);
  if (!c || !c.set_name(Utf8(name).c_str())) Fail(E_OUTOFMEMORY, L"cannot create the element");
  return Node(m_doc, c.internal_object());
}

void Node::setAttr(std::wstring_view name, std::wstring_view text) {
  requireElement();
  CheckName(name);
  CheckText(text);
  pugi::xml_node n(m_node);
  const std::string nm = Utf8(name);
  // An existing attribute is reused and keeps its place. Appending without this look-up could give
  // an element the same name twice, which Wellformed refuses at the next load.
  pugi::xml_attribute a = n.attribute(nm.c_str());
  if (!a) a = n.append_attribute(nm.c_str());
  if (!a || !a.set_value(Utf8(text).c_str())) Fail(E_OUTOFMEMORY, L"cannot set the attribute");
}

void Node::setAttrValue(std::wstring_view name, const Variant& value) {
  // The conversion works in place, so it is done on a copy and the caller's value keeps its type.
  Variant v = value;
  VariantChangeType(LCID_EN_US, VT_BSTR, v, 0, true);
  setAttr(name, std::wstring_view(v.bstrVal()));
}

// Returns false if there was no such attribute.
bool Node::removeAttr(std::wstring_view name) {
  requireElement();
  return pugi::xml_node(m_node).remove_attribute(Utf8(name).c_str());
}

// Replaces the whole content, child elements included. A Node that still refers to a removed child
// must not be used afterwards, because sharing the tree does not keep a removed node.
void Node::setText(std::wstring_view text) {
  requireElement();
  CheckText(text);
  pugi::xml_node n(m_node);
  while (n.first_child()) n.remove_child(n.first_child());
  // An empty string leaves the element without children; an empty text node would be written out
  // as nothing anyway.
  if (text.empty()) return;
  pugi::xml_node t = n.append_child(pugi::node_pcdata);
  if (!t || !t.set_value(Utf8(text).c_str())) Fail(E_OUTOFMEMORY, L"cannot set the text");
}

void Node::setTypedValue(const Variant& value) {
  Variant v = value;
  VariantChangeType(LCID_EN_US, VT_BSTR, v, 0, true);
  setText(v.bstrVal());
}

// Raw format adds no indentation or line breaks, so the markup holds only the white space that is
// in the tree.
ustring Node::xml() const {
  if (!m_node) Fail(E_POINTER, L"null node");
  StringWriter w;
  pugi::xml_node(m_node).print(w, "", pugi::format_raw, pugi::encoding_utf8);
  return ustring::fromUtf8(w.out);
}

// --- Document --------------------------------------------------------------------------------

Document::Document() : m_doc(std::make_shared<pugi::xml_document>()) {}
Document::~Document() = default;
// A moved-from Document has a null m_doc. That is why the accessors, setDocumentElement and
// toBytes test it; a load simply makes a new tree.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

// Any refusal leaves the document empty, never with its former content or half a tree: m_doc is
// replaced first, and the new tree is built in a local that is moved in only on success.
LoadResult Document::parse(const void* data, std::size_t size, bool fromText) {
  // A fresh tree: nodes handed out before keep the old one alive.
  m_doc = std::make_shared<pugi::xml_document>();
  LoadResult r;
  // Exactly 67,108,864 bytes (64 MiB) still pass; one more is refused.
  if (size > kMaxDocument) {
    r.status = LoadStatus::TooLarge;
    return r;
  }
  pugi::xml_encoding enc = pugi::encoding_utf8;
  bool checkUtf8 = true;
  const std::string_view bytes(static_cast<const char*>(data), size);
  // Text from loadXml has already been turned into UTF-8, so its declaration is not consulted: a
  // string that declares UTF-16 still loads with the defaults set above.
  if (!fromText && !DetectEncoding(bytes, enc, checkUtf8)) {
    r.status = LoadStatus::UnsupportedEncoding;
    r.detail = L"declared encoding not supported";
    return r;
  }
  if (checkUtf8 && !IsValidUtf8(bytes)) {
    r.status = LoadStatus::Malformed;
    r.detail = L"not valid UTF-8";
    return r;
  }
  auto doc = std::make_shared<pugi::xml_document>();
  // load_buffer works on its own copy, so the caller may release data as soon as parse returns.
  const pugi::xml_parse_result pr = doc->load_buffer(data, size, kParseFlags, enc);
  ustring why;
  if (!pr) {
    r.status = LoadStatus::Malformed;
    r.detail =
        ustring::format(L"%ls at byte %lld", Wide(pr.description()), static_cast<long long>(pr.offset));
  } else if ([&] {
               for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling())
                 if (n.type() == pugi::node_doctype) return true;
               return false;
             }()) {
    r.status = LoadStatus::DoctypeRefused;
    r.detail = L"document type declarations are not accepted";
  } else if (!Wellformed(*doc, why)) {
    r.status = LoadStatus::Malformed;
    r.detail = why;
  } else {
    // Has to follow Wellformed. Run earlier, it would remove the empty node that "&#0;" leaves, or
    // a "&#32;" behind the document element, and a file that must be refused would pass.
    DropBlankText(*doc);
    m_doc = std::move(doc);
  }
  return r;
}

LoadResult Document::load(std::wstring_view path) {
  m_doc = std::make_shared<pugi::xml_document>();
  LoadResult r;
  const std::string p = Utf8(path);
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    // Saved at once, because close may overwrite errno.
    const int err = errno;
    if (fd >= 0) ::close(fd);
    // ENOENT and ENOTDIR mean that the path leads to no file, and a folder counts as not found
    // too. Another failure of open, such as EACCES, is a ReadError.
    r.status = (fd < 0 && err != ENOENT && err != ENOTDIR) ? LoadStatus::ReadError : LoadStatus::NotFound;
    r.detail = ustring::fromUtf8(fd < 0 ? std::strerror(err) : "is a folder");
    return r;
  }
  // Turns a big file away before any of it is read. The test in the loop is still needed, since a
  // file can grow meanwhile and a pipe reports no useful size.
  if (static_cast<std::uint64_t>(st.st_size) > kMaxDocument) {
    ::close(fd);
    r.status = LoadStatus::TooLarge;
    return r;
  }
  std::string data;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the call before anything was read, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      r.status = LoadStatus::ReadError;
      r.detail = ustring::fromUtf8(std::strerror(err));
      return r;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    // Tested after each piece, so data never exceeds the limit by more than one buffer of 65,536
    // bytes.
    if (data.size() > kMaxDocument) {
      ::close(fd);
      r.status = LoadStatus::TooLarge;
      return r;
    }
  }
  ::close(fd);
  return parse(data.data(), data.size(), false);
}

LoadResult Document::loadBytes(std::span<const std::uint8_t> bytes) {
  return parse(bytes.data(), bytes.size(), false);
}

LoadResult Document::loadBytes(std::string_view bytes) {
  return parse(bytes.data(), bytes.size(), false);
}

LoadResult Document::loadXml(std::wstring_view text) {
  const std::string u = Utf8(text);
  return parse(u.data(), u.size(), true);
}

Node Document::documentElement() const {
  if (!m_doc) return {};
  return Node(m_doc, m_doc->document_element().internal_object());
}

Node Document::firstChild() const {
  if (!m_doc) return {};
  return Node(m_doc, m_doc->first_child().internal_object());
}

// Replaces the document element with an empty one and discards the old one with all its content,
// so Nodes that refer into it must not be used any more.
Node Document::setDocumentElement(std::wstring_view name) {
  CheckName(name);
  if (!m_doc) m_doc = std::make_shared<pugi::xml_document>();
  pugi::xml_node old = m_doc->document_element();
  pugi::xml_node e =
      old ? m_doc->insert_child_before(pugi::node_element, old) : m_doc->append_child(pugi::node_element);
  if (!e || !e.set_name(Utf8(name).c_str())) Fail(E_OUTOFMEMORY, L"cannot create the element");
  if (old) m_doc->remove_child(old);
  return Node(m_doc, e.internal_object());
}

std::string Document::toBytes() const {
  StringWriter w;
  // The output is UTF-8 whatever was loaded, so this declaration replaces the document's own; a
  // kept "ISO-8859-1" would make the next load misread the bytes.
  w.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  if (m_doc)
    for (pugi::xml_node n = m_doc->first_child(); n; n = n.next_sibling())
      if (n.type() != pugi::node_declaration) n.print(w, "", pugi::format_raw, pugi::encoding_utf8);
  // The printer leaves a carriage return in text as it stands, and every reader turns it into a
  // line feed; as a reference it reads back. (Loaded documents have one only from a "&#13;" in
  // their text: their own line ends were made line feeds on loading.)
  if (w.out.find('\r') != std::string::npos) {
    std::string escaped;
    // Each reference is 4 bytes longer than the character it replaces, so 16 spare bytes cover
    // four of them before the string has to grow.
    escaped.reserve(w.out.size() + 16);
    for (char c : w.out) {
      if (c == '\r')
        escaped += "&#13;";
      else
        escaped += c;
    }
    w.out = std::move(escaped);
  }
  // The move is written out because out is a member of a local object, and returning it plainly
  // would copy it.
  return std::move(w.out);
}

// Writes a temporary file beside the target and renames it over the target at the end, so a
// failure on the way leaves the former file as it was. The same folder means the same file system,
// which rename requires.
void Document::save(std::wstring_view path) const {
  const std::string bytes = toBytes();
  const std::string target = Utf8(path);
  const std::string tmp = target + ".tmp." + std::to_string(::getpid());
  // Takes the error as an argument because unlink may change errno. It always throws, so nothing
  // after a call to it runs.
  auto fail = [&](int err) {
    ::unlink(tmp.c_str());
    throw ComError(PELLARD_HERE, HRESULT_FROM_WIN32(ErrnoToCode(err)), L"cannot save " + ustring(path));
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fail(errno);
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      fail(err);
    }
    // write may accept only part of the data; the loop goes on with the rest.
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  // Must come before the rename. Otherwise a power failure could leave the target's name on a file
  // whose data never reached the disk.
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    fail(err);
  }
  // close can still report a write error, and the rename must not happen then.
  if (::close(fd) != 0) fail(errno);
  if (::rename(tmp.c_str(), target.c_str()) != 0) fail(errno);
}

// --- MCF check value -------------------------------------------------------------------------

std::uint32_t McfCheckValueOfText(std::wstring_view markup) {
  // The check value is the first four bytes of a SHA-1 over the prefix and the markup, after
  // removing white space from the markup, upper-casing both and encoding them as UTF-16LE. Markup
  // that differs only in layout or letter case therefore gives the same value, and a space inside
  // an attribute value does not count either.
  ustring s(kMcfCheckPrefix);
  s.reserve(s.size() + markup.size());
  for (wchar_t c : markup)
    if (c != L'\r' && c != L'\n' && c != L'\t' && c != L' ') s += c;
  s.strupr();
  const std::vector<std::uint8_t> d = CalculateSHA1HashValue(s.toUtf16LE());
  if (d.size() < 4) Fail(E_UNEXPECTED, L"digest too short");
  // The first byte is the lowest: 12 34 56 78 gives 0x78563412. The casts come before the shifts
  // because a byte of 0x80 or more shifted by 24 would not fit an int.
  return static_cast<std::uint32_t>(d[0]) | (static_cast<std::uint32_t>(d[1]) << 8) |
         (static_cast<std::uint32_t>(d[2]) << 16) | (static_cast<std::uint32_t>(d[3]) << 24);
}

std::uint32_t McfCheckValue(const Node& element) {
  element.requireElement();
  // Serialise a copy without "CRC", so the caller's document is left as it was.
  pugi::xml_document scratch;
  pugi::xml_node copy = scratch.append_copy(pugi::xml_node(element.m_node));
  if (!copy) Fail(E_OUTOFMEMORY, L"cannot copy the element");
  // The value must be the same before and after it is stored in the element, so the attribute is
  // left out. Only the element's own "CRC" goes; those of its descendants are part of the value.
  copy.remove_attribute("CRC");
  StringWriter w;
  copy.print(w, "", pugi::format_raw, pugi::encoding_utf8);
  return McfCheckValueOfText(ustring::fromUtf8(w.out));
}

}  // namespace pellard::xml
