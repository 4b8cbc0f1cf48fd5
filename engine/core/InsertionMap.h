/*
 * Keeps entries in a linked list for order, and a hash index from key to list node for lookup.
 * Insertion goes through try_emplace, which the other inserting calls and the copies use, so a new
 * key is added to both structures together. Iterators belong to the list, so they survive inserts
 * and the erasing of other entries.
 */
#pragma once
// Map that iterates in insertion order (the game scans "in order of creation"); O(1) find, insert and erase.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class InsertionMap {
 public:
  using value_type = std::pair<const K, V>;
  using List = std::list<value_type>;
  using iterator = typename List::iterator;
  using const_iterator = typename List::const_iterator;

  InsertionMap() = default;
  // Rebuilt entry by entry, since a copied index would hold iterators into the other map's list.
  InsertionMap(const InsertionMap& o) { for (auto& kv : o) emplace(kv.first, kv.second); }
  InsertionMap& operator=(const InsertionMap& o) {
    // On self-assignment, clear() would empty the source before it is read.
    if (this != &o) {
      clear();
      for (auto& kv : o) emplace(kv.first, kv.second);
    }
    return *this;
  }
  // Moving the list keeps its nodes where they are, so the iterators in the moved index still fit.
  InsertionMap(InsertionMap&&) noexcept = default;
  InsertionMap& operator=(InsertionMap&&) noexcept = default;

  size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  void clear() {
    index_.clear();
    list_.clear();
  }

  iterator begin() { return list_.begin(); }
  iterator end() { return list_.end(); }
  const_iterator begin() const { return list_.begin(); }
  const_iterator end() const { return list_.end(); }

  bool contains(const K& k) const { return index_.count(k) != 0; }
  size_t count(const K& k) const { return index_.count(k); }
  iterator find(const K& k) {
    auto it = index_.find(k);
    return it == index_.end() ? list_.end() : it->second;
  }
  const_iterator find(const K& k) const {
    auto it = index_.find(k);
    return it == index_.end() ? list_.end() : const_iterator(it->second);
  }
  // Throws std::out_of_range when the key is absent, unlike operator[], which adds it.
  V& at(const K& k) { return index_.at(k)->second; }
  const V& at(const K& k) const { return index_.at(k)->second; }
  // A new key goes to the end; an existing one keeps its place.
  V& operator[](const K& k) { return try_emplace(k).first->second; }

  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& k, A&&... args) {
    auto it = index_.find(k);
    if (it != index_.end()) return {it->second, false};
    // Builds key and value in place, so V needs no copy or move. With no args the value is
    // value-initialized: an int starts at 0.
    list_.emplace_back(std::piecewise_construct, std::forward_as_tuple(k), std::forward_as_tuple(std::forward<A>(args)...));
    auto last = std::prev(list_.end());
    index_.emplace(k, last);
    return {last, true};
  }
  template <class VV>
  std::pair<iterator, bool> emplace(const K& k, VV&& v) { return try_emplace(k, std::forward<VV>(v)); }
  std::pair<iterator, bool> insert(const value_type& kv) { return try_emplace(kv.first, kv.second); }
  template <class VV>
  std::pair<iterator, bool> insert_or_assign(const K& k, VV&& v) {
    // A new key first gets a default value, so V must be default constructible. The returned bool
    // tells whether the key was new.
    auto r = try_emplace(k);
    r.first->second = std::forward<VV>(v);
    return r;
  }

  size_t erase(const K& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return 0;
    // The list node goes first because its position is read from the index entry. k may refer to
    // the key in that node, so it is not used after this.
    list_.erase(it->second);
    index_.erase(it);
    return 1;
  }
  iterator erase(iterator pos) {
    // The index goes first here: pos->first lives in the node that the list erase frees.
    index_.erase(pos->first);
    return list_.erase(pos);
  }

  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(list_.size());
    for (auto& kv : list_) out.push_back(kv.first);
    return out;
  }

 private:
  List list_;
  std::unordered_map<K, iterator, Hash> index_;
};

}  // namespace engine
