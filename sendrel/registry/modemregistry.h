// CModemRegistry: the registry of modem models behind corvel::IModemRegistry, built from a table
// of (id, factory) rows: one prototype per row, made by its factory, or a placeholder with the
// row's id where the factory is empty (a driver not in the library yet). Ids compare exactly, for
// look-ups and for the index order alike; a second row with an id already registered is dropped.
//
// Inside the library one process-wide registry of the model table serves the modem factory and
// the detectors (Shared: made on first use, safely from any number of threads at once).
//
// Errors: FindSharedByDescription raises pellard::CWinException 87 for an unusable description;
// a factory's exception ends the construction.
//
// Thread safety: read-only after construction.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "corvel/IModemRegistry.h"
#include "pellard/ustring.h"
#include "sendrel/modem/modem.h"

namespace corvel {

class CModemRegistry : public IModemRegistry {
 public:
  struct ModelRow {
    const wchar_t* id;
    CModem* (*make)();  // the model's driver
  };

  // Every model of the library, in registration order.
  static std::span<const ModelRow> ModelTable();

  CModemRegistry();
  explicit CModemRegistry(std::span<const ModelRow> rows);

  unsigned GetCount() const override { return static_cast<unsigned>(m_models.size()); }
  const IModem* FindByDescription(const std::shared_ptr<const IDeviceDescription>& description) const override {
    return FindSharedByDescription(description).get();
  }
  const IModem* FindById(const wchar_t* id) const override { return FindSharedById(id).get(); }
  const IModem* GetAt(unsigned index) const override { return GetSharedAt(index).get(); }
  std::shared_ptr<IPropertySet> CreatePortSettings(int receiverPort) const override;

  std::shared_ptr<const CModem> FindSharedByDescription(
      const std::shared_ptr<const IDeviceDescription>& description) const;
  std::shared_ptr<const CModem> FindSharedById(const wchar_t* id) const;
  std::shared_ptr<const CModem> GetSharedAt(unsigned index) const;

  // The process-wide registry of the model table.
  static const std::shared_ptr<const CModemRegistry>& Shared();

 private:
  // Ordered by the ids' code units.
  std::map<std::wstring, std::shared_ptr<const CModem>> m_models;
};

}  // namespace corvel
