/*
 * Objects and classes share one table of 0x10000 entries, while their numbers come from two
 * separate allocators. Adding takes a number first and then fills its slot through Occupy; Remove
 * marks the slot dead but leaves its generation in place until Clear. Instances are keyed by
 * registration order inside their class, so their lists need no sorting. byName_ and classes_ have
 * to change together, since name lookups go through the first and everything else about a class
 * through the second.
 */
#include "registry.h"

#include <algorithm>

namespace hubx {

Registry::Registry() : entries_(0x10000), reserved_(0x8000) { Clear(); }

void Registry::Clear() {
  entries_.assign(0x10000, Entry{});
  classes_.clear();
  byName_.clear();
  reserved_.assign(reserved_.size(), 0);
  objectIds_.Clear();
  classIds_.Clear();
  order_ = 0;
  // Object 1, the registry itself, is always there and has no gate.
  entries_[HUBX_REGISTRY_ID].live = true;
}

const Entry* Registry::Find(DWORD id) const {
  if (id >> 16) return nullptr;  // node bits: this host is node 0 and knows no other
  const Entry& e = entries_[id];
  return id && e.live ? &e : nullptr;
}

// The number must already be taken from its allocator. Because the generation survives Remove,
// whoever remembered the old value can tell that the number has a new holder.
DWORD Registry::Occupy(DWORD number, void* object, GATEPROC gate, DWORD classId) {
  Entry& e = entries_[number];
  e.object = object;
  e.gate = gate;
  e.classId = classId;
  e.generation++;
  e.order = ++order_;
  e.live = true;
  return number;
}

DWORD Registry::AddClass(const std::string& name, DWORD baseId, void* object, GATEPROC gate) {
  if (name.empty() || byName_.count(name)) return 0;
  DWORD id = classIds_.Take();
  if (!id) return 0;
  Occupy(id, object, gate, 0);
  // An unknown base is stored as 0, so the class becomes a root and is not refused.
  classes_[id] = ClassInfo{name, IsClass(baseId) ? baseId : 0, {}};
  byName_[name] = id;
  return id;
}

DWORD Registry::AddObject(DWORD classId, void* object, DWORD number) {
  auto cls = classes_.find(classId);
  if (cls == classes_.end()) return 0;
  // A reserved number is already taken in the allocator, so TakeNumber would refuse it; claiming
  // it just drops the mark.
  if (number && number < reserved_.size() && reserved_[number])
    reserved_[number] = 0;
  else if (number ? !objectIds_.TakeNumber(number) : !(number = objectIds_.Take()))
    return 0;
  Occupy(number, object, entries_[classId].gate, classId);
  cls->second.instances[entries_[number].order] = number;
  return number;
}

bool Registry::Remove(DWORD id) {
  const Entry* found = Find(id);
  if (!found || id == HUBX_REGISTRY_ID) return false;
  Entry& e = entries_[id];
  if (auto cls = classes_.find(id); cls != classes_.end()) {
    byName_.erase(cls->second.name);
    classes_.erase(cls);
    classIds_.Release(id);
  } else {
    // The class may have been removed before its instances. Orders are unique, so if its number
    // was reused the erase finds nothing in the new class.
    if (auto owner = classes_.find(e.classId); owner != classes_.end()) owner->second.instances.erase(e.order);
    objectIds_.Release(id);
  }
  e.live = false;
  e.object = nullptr;
  e.gate = nullptr;
  return true;
}

DWORD Registry::Reserve(DWORD wanted) {
  DWORD n = objectIds_.TakeNumber(wanted) ? wanted : objectIds_.Take();
  if (n) reserved_[n] = 1;
  return n;
}

void Registry::Unreserve(DWORD id) {
  if (id >= reserved_.size() || !reserved_[id]) return;
  reserved_[id] = 0;
  objectIds_.Release(id);
}

DWORD Registry::FindClass(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second;
}

std::vector<DWORD> Registry::Instances(DWORD classId) const {
  std::vector<DWORD> ids;
  auto cls = classes_.find(classId);
  if (cls == classes_.end()) return ids;
  for (const auto& [order, id] : cls->second.instances) ids.push_back(id);
  return ids;
}

std::vector<DWORD> Registry::DerivedClasses(DWORD classId) const {
  std::vector<DWORD> ids;
  for (const auto& [id, info] : classes_) {
    // Walk up the bases; a chain longer than the number of classes would be a cycle.
    DWORD base = info.baseId;
    // Such a cycle can arise when a removed class's number is reused by a class derived from its
    // former child.
    for (size_t steps = 0; base && steps < classes_.size(); ++steps) {
      if (base == classId) {
        ids.push_back(id);
        break;
      }
      auto up = classes_.find(base);
      base = up == classes_.end() ? 0 : up->second.baseId;
    }
  }
  std::sort(ids.begin(), ids.end(), [&](DWORD a, DWORD b) { return entries_[a].order < entries_[b].order; });
  return ids;
}

size_t Registry::ObjectCount() const {
  size_t n = 0;
  for (DWORD id = 2; id <= HUBX_LAST_OBJECT_ID; ++id) n += entries_[id].live;
  return n;
}

}  // namespace hubx
