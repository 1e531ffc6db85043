// One table per handle kind: entries found by a small key that doubles as the handle value.
//
// Each table is made once and never destroyed: a module still loaded when the process exits
// runs its unload routine after every static object is gone, and must still find its tables.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

// Keys run from 1 to 0xFFFF so that a handle fits the 16-bit parameters of window messages. A
// released key comes back only after the counter has gone round all the others, so a stale
// handle is not mistaken for a new object soon after.
template <class Entry>
class HandleTable {
 public:
  std::mutex& mutex() { return mutex_; }

  // The new entry's key, or 0 when every key is in use. The caller holds the mutex.
  uint16_t add(Entry entry) {
    for (uint32_t tries = 0; tries < 0xFFFF; ++tries) {
      uint16_t key = next_;
      next_ = next_ == 0xFFFF ? 1 : static_cast<uint16_t>(next_ + 1);
      if (entries_.count(key) == 0) {
        entries_.emplace(key, std::move(entry));
        return key;
      }
    }
    return 0;
  }

  Entry* find(uintptr_t key) {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
  }

  bool remove(uintptr_t key) { return entries_.erase(key) != 0; }

  size_t size() const { return entries_.size(); }

 private:
  std::mutex mutex_;
  std::map<uintptr_t, Entry> entries_;
  uint16_t next_ = 1;
};

template <class Handle>
uintptr_t keyOf(Handle handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

template <class Handle>
Handle handleOf(uintptr_t key) {
  return reinterpret_cast<Handle>(key);
}
