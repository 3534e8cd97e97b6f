// Reading one Variable's value from the receiver.
#include <vector>

#include "pellard/ustring.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/ReceiverAccessor.h"
#include "tessanlib/settingsfile/Variable.h"

namespace MIVO2JSON {

namespace {

bool VariableReadAltIs(const std::string& alt, const wchar_t* name) {
  return pellard::CompareNoCase(pellard::ustring::fromUtf8(alt), name) == 0;
}

}  // namespace

void Variable::AddPrintPaths(ReceiverAccessor& accessor, std::vector<std::string>& out) const {
  if (VariableReadAltIs(m_alt, L"OMode") || VariableReadAltIs(m_alt, L"DefMsgSet")) return;
  std::vector<const MivoCommand*> forms;
  if (!MatchingForms(accessor, forms)) return;
  for (const MivoCommand* command : forms) out.push_back(command->Parameter);
}

bool Variable::ReadFromReceiver(ReceiverAccessor& accessor) {
  m_value.Clear();
  m_errorText.clear();
  m_readForm.reset();
  m_readDefault = false;
  MivoCommand command;
  if (!FindCommand(accessor, command)) {
    // A receiver that did not answer said nothing of whether it has the parameter.
    m_errorText = Unanswered(accessor) ? kNotRead : kDoesNotApply;
    return false;
  }
  m_readForm = command;
  const std::string path = VariableReadAltIs(m_alt, L"OMode")       ? "out/" + command.Parameter + ":on"
                           : VariableReadAltIs(m_alt, L"DefMsgSet") ? command.Parameter + ":on"
                                                        : command.Parameter;
  std::string text;
  if (!accessor.Print(path, text, m_errorText)) {
    if (command.Test.empty() || !accessor.List(command.Test)) {
      if (m_errorText.empty() && (accessor.IsSilent(path) || accessor.IsUnanswered())) m_errorText = kNotRead;
      return false;
    }
    text = command.Default;
    m_readDefault = true;
  }
  int index = command.Index;
  if (GetType() == MessageArray) {
    // "a={...}": the port's or the set's name goes.
    const std::size_t brace = text.find('{');
    if (brace == std::string::npos) return false;
    text.erase(0, brace);
    index = -1;
  }
  bool ok = false;
  if (index < 0) {
    ok = m_value.FromReply(text, command.Radix, command.True, command.False);
  } else {
    std::string inside;
    std::vector<std::string> items;
    ok = StripEnclosing(text, '{', '}', inside) && SplitBraceList(inside, items) &&
         static_cast<std::size_t>(index) < items.size() &&
         m_value.FromReply(items[static_cast<std::size_t>(index)], command.Radix, command.True, command.False);
  }
  if (!ok) {
    m_value.Clear();
    m_errorText = kCannotParse;
  }
  return ok;
}

}  // namespace MIVO2JSON
