#include "sendrel/loaders/modempyreloexception.h"

#include "pellard/stringtable.h"

namespace corvel {
namespace {

constexpr const char* kModule = "Sendrel";
constexpr unsigned kCategoryId = 101;

const pellard::StringRow kRows[] = {
    {101, L"Pyrelo"},
    {102, L"No error."},
    {103, L"Unknown error."},
    {104, L"Unsupported hardware."},
    {105, L"No response from the device."},
    {106, L"Invalid response from the device."},
    {107, L"Programming error."},
    {108, L"Invalid firmware image."},
    {117, L"Checksum Error."},
};
const pellard::StringTableRegistrar kRegistrar(kModule, kRows);

// Code -> string id; the checksum text came last and has an id of its own.
constexpr unsigned kIds[] = {102, 103, 104, 105, 106, 107, 108, 117};

}  // namespace

pellard::ustring CModemPyreloException::MessageOf(std::uint32_t code) {
  if (code >= std::size(kIds)) return {};
  return pellard::ustring::xload(kModule, kIds[code]);
}

CModemPyreloException::CModemPyreloException(const char* file, int line, const char* function, std::uint32_t code)
    : pellard::CStdException(file, line, function, L"ModemFirmwareLoader", MessageOf(code)), m_code(code) {}

pellard::ustring CModemPyreloException::GetCodeText() const {
  return pellard::ustring::format(L"%u", m_code);
}

pellard::ustring CModemPyreloException::GetCategoryText() const {
  return pellard::ustring::xload(kModule, kCategoryId);
}

pellard::ustring CModemPyreloException::GetCodeMessage() const {
  return MessageOf(m_code);
}

}  // namespace corvel
