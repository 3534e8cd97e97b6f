#include "tavrin/transfer/pyreloexception.h"

#include "pellard/stringtable.h"

namespace corvel {
namespace {

constexpr const char* kModule = "Tavrin";
constexpr unsigned kCategoryId = 200;

const pellard::StringRow kPyreloexceptionRows[] = {
    {200, L"Pyrelo"},
    {201, L"No error."},
    {202, L"Unknown error."},
    {203, L"The Loader file is not compatible with the hardware."},
    {204, L"The Image file is not compatible with the hardware."},
    {205, L"The specified device requires a newer version of the loader."},
    {206, L"The Loader file checksum is incorrect."},
    {207, L"No response from the device."},
    {208, L"Unable to capture the device."},
};
const pellard::StringTableRegistrar kPyreloexceptionRegistrar(kModule, kPyreloexceptionRows);

// Code -> string id; codes 6 and 7 have their texts in the opposite order of their ids.
constexpr unsigned kIds[] = {201, 202, 203, 204, 205, 206, 208, 207};

}  // namespace

pellard::ustring CPyreloException::MessageOf(std::uint32_t code) {
  if (code >= std::size(kIds)) return {};
  return pellard::ustring::xload(kModule, kIds[code]);
}

CPyreloException::CPyreloException(const char* file, int line, const char* function, std::uint32_t code)
    : pellard::CStdException(file, line, function, L"FirmwareLoader", MessageOf(code)), m_code(code) {}

pellard::ustring CPyreloException::GetCodeText() const {
  return pellard::ustring::format(L"%u", m_code);
}

pellard::ustring CPyreloException::GetCategoryText() const {
  return pellard::ustring::xload(kModule, kCategoryId);
}

pellard::ustring CPyreloException::GetCodeMessage() const {
  return MessageOf(m_code);
}

}  // namespace corvel
