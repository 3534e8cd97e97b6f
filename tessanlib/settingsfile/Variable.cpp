/*
 * Decides which of a Variable's forms applies to the connected receiver. MatchingForms filters
 * them by the receiver's identity, FindCommand takes the first of these that the receiver lists,
 * and WriteForm skips that search when a read has left its form. Unanswered tells a receiver that
 * kept silent from one that lacks the setting.
 */
#include "tessanlib/settingsfile/Variable.h"

#include "pellard/redact.h"
#include "pellard/ustring.h"
#include "tessanlib/settingsfile/ReceiverAccessor.h"

namespace MIVO2JSON {

Variable::Variable(const std::shared_ptr<Object>& parent, std::string name, std::string friendlyName,
                   Attributes attributes, ValueType type, std::string alt, std::vector<MivoCommand> commands)
    : Element(parent, std::move(name), std::move(friendlyName), attributes),
      m_value(type),
      m_alt(std::move(alt)),
      m_commands(std::move(commands)) {}

Variable::~Variable() = default;

// The form kept by a read is not copied either, so a write of the copy searches afresh.
std::shared_ptr<Element> Variable::Clone(const std::shared_ptr<Object>& parent) const {
  return std::make_shared<Variable>(parent, GetName(), GetDisplayName(), GetAttributes(), GetType(), m_alt,
                                    m_commands);
}

bool Variable::MatchingForms(ReceiverAccessor& accessor, std::vector<const MivoCommand*>& out) const {
  corvel::zqv::FW_VERSION version;
  std::string model;
  std::string board;
  // All three are asked, as the identity is read once for all of them.
  const bool hasVersion = accessor.GetFirmwareVersion(version);
  const bool hasModel = accessor.GetModel(model);
  const bool hasBoard = accessor.GetBoard(board);
  if (!hasVersion || !hasModel || !hasBoard) return false;
  for (const MivoCommand& command : m_commands) {
    if (!command.Matches(version, model, board)) continue;
    if (pellard::IsSecretPath(pellard::ustring::fromUtf8(command.Parameter))) continue;
    // The pointers lead into m_commands, so they are valid no longer than this Variable.
    out.push_back(&command);
  }
  return true;
}

bool Variable::Unanswered(const ReceiverAccessor& accessor) const {
  if (accessor.IsUnanswered()) return true;
  for (const char* identity : {"rcv/ver/main", "rcv/model", "rcv/ver/board"})
    if (accessor.IsSilent(identity)) return true;
  for (const MivoCommand& command : m_commands) {
    // A Parameter may have been asked for bare or under "out/", so silence on either path counts.
    if (accessor.IsSilent(command.Parameter) || accessor.IsSilent("out/" + command.Parameter) ||
        (!command.Test.empty() && accessor.IsSilent(command.Test)))
      return true;
  }
  return false;
}

bool Variable::WriteForm(ReceiverAccessor& accessor, MivoCommand& out) const {
  if (m_readForm) {
    out = *m_readForm;
    return true;
  }
  return FindCommand(accessor, out);
}

bool Variable::FindCommand(ReceiverAccessor& accessor, MivoCommand& out) const {
  std::vector<const MivoCommand*> forms;
  if (!MatchingForms(accessor, forms)) return false;
  // File order comes first: if the first form has just its Test path listed and the second its
  // Parameter, the first is taken.
  for (const MivoCommand* command : forms) {
    if (accessor.List(command->Parameter) || (!command->Test.empty() && accessor.List(command->Test))) {
      out = *command;
      return true;
    }
  }
  return false;
}

}  // namespace MIVO2JSON
