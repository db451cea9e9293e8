// The broker's tables: which number is which object or class, with the class's gate, name, base
// class and instances in registration order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "hubx.h"
#include "id_allocator.h"

namespace hubx {

struct Entry {
  void* object = nullptr;
  GATEPROC gate = nullptr;  // the class's gate, kept per object so it outlives the class entry
  DWORD classId = 0;        // objects: their class; classes: 0
  uint32_t generation = 0;  // rises with every registration of the number
  uint64_t order = 0;       // registration order across all numbers
  bool live = false;
};

class Registry {
 public:
  Registry();

  // The entry of a registered id; null for anything else (0, -1, other nodes, free numbers).
  const Entry* Find(DWORD id) const;
  const Entry& Slot(DWORD number) const { return entries_[number]; }

  DWORD AddClass(const std::string& name, DWORD baseId, void* object, GATEPROC gate);  // 0: refused
  // number 0 takes the next free number; 0 answered when refused.
  DWORD AddObject(DWORD classId, void* object, DWORD number);
  bool Remove(DWORD id);

  DWORD FindClass(const std::string& name) const;
  bool IsClass(DWORD id) const { return classes_.count(id) != 0; }
  std::vector<DWORD> Instances(DWORD classId) const;
  std::vector<DWORD> DerivedClasses(DWORD classId) const;  // every class below it, by registration
  DWORD Reserve(DWORD wanted);
  void Unreserve(DWORD id);
  size_t ObjectCount() const;
  size_t ClassCount() const { return classes_.size(); }
  void Clear();

 private:
  struct ClassInfo {
    std::string name;
    DWORD baseId = 0;
    std::map<uint64_t, DWORD> instances;  // registration order -> id
  };
  DWORD Occupy(DWORD number, void* object, GATEPROC gate, DWORD classId);

  std::vector<Entry> entries_;
  std::unordered_map<DWORD, ClassInfo> classes_;
  std::unordered_map<std::string, DWORD> byName_;
  std::vector<uint8_t> reserved_;  // per object number
  IdAllocator objectIds_{2, HUBX_LAST_OBJECT_ID};
  IdAllocator classIds_{HUBX_FIRST_CLASS_ID, HUBX_LAST_CLASS_ID};
  uint64_t order_ = 0;
};

}  // namespace hubx
