#pragma once
// A count of the changes gravity's checks read: pieces coming, going or changing their rules, drop marks,
// cell kinds, links and tunnels, and the drop chains. A check that found nothing need not run again
// while the count stands still.
#include <cstdint>
#include <utility>

#include "core/Noticed.h"
#include "engine/core/Ref.h"

struct DropState {
  static inline uint64_t value = 1;   // every change
  static inline uint64_t board = 1;   // every change but the local ones: the cells keep answers under it
  static inline uint64_t layout = 1;  // cells' kinds, directions, links and tunnels, and cells made or gone
  static void Changed() {
    ++value;
    ++board;
  }
  static void LayoutChanged() {
    ++layout;
    Changed();
  }
  // A change no cell's kept answer reads (a drop mark, a piece's cell), or one that only the cell it
  // happens in reads (its own pieces: that cell forgets its answers itself).
  static void LocalChanged() { ++value; }
};

// A piece's "marked to fall" flag: setting it to another value counts as a change of the board. The
// live marks that are set are counted, so clearing them all can stop as soon as none is left.
class DropMark {
 public:
  DropMark() = default;
  DropMark(bool v) : v_(v) { set_ += v; }
  DropMark(const DropMark& o) : DropMark(o.v_) {}
  ~DropMark() { set_ -= v_; }
  DropMark& operator=(const DropMark& o) { return *this = o.v_; }
  DropMark& operator=(bool v) {
    if (v != v_) {
      v_ = v;
      v ? ++set_ : --set_;
      DropState::LocalChanged();
    }
    return *this;
  }
  operator bool() const { return v_; }
  // How many live marks are set.
  static int64_t Set() { return set_; }

 private:
  bool v_ = false;
  static inline int64_t set_ = 0;
};

// A piece's cell: pointing it elsewhere counts as a change of the board.
template <class T>
class CellRef : public engine::Ref<T> {
 public:
  CellRef() = default;
  CellRef(const CellRef& o) : engine::Ref<T>(o) {}
  CellRef& operator=(const engine::Ref<T>& r) {
    engine::Ref<T>::operator=(r);
    DropState::LocalChanged();
    return *this;
  }
  CellRef& operator=(const CellRef& r) { return *this = static_cast<const engine::Ref<T>&>(r); }
  void reset() { *this = engine::Ref<T>(); }
};

// The walls on cell edges: putting one up or taking one away counts as a change of the board.
template <class Map>
class WallMap : public Map {
 public:
  using typename Map::key_type;
  typename Map::mapped_type& operator[](const key_type& k) {
    DropState::Changed();
    return Map::operator[](k);
  }
  template <class... A>
  auto emplace(A&&... a) {
    DropState::Changed();
    return Map::emplace(std::forward<A>(a)...);
  }
  template <class... A>
  auto insert(A&&... a) {
    DropState::Changed();
    return Map::insert(std::forward<A>(a)...);
  }
  template <class... A>
  auto insert_or_assign(A&&... a) {
    DropState::Changed();
    return Map::insert_or_assign(std::forward<A>(a)...);
  }
  template <class... A>
  auto try_emplace(A&&... a) {
    DropState::Changed();
    return Map::try_emplace(std::forward<A>(a)...);
  }
  template <class... A>
  auto erase(A&&... a) {
    DropState::Changed();
    return Map::erase(std::forward<A>(a)...);
  }
  void clear() {
    DropState::Changed();
    Map::clear();
  }
};
