#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/FieldKey.h"
#include "runtime/core/Exceptions.h"

namespace ragshot::data {

// A numbered family of saved fields in one file, kept ascending by element number; element n
// lives under the key prefix followed by n in decimal ("Missions" + 10 -> "Missions10").
// Copies share one element list.
template <class T>
class FieldArray {
 public:
  class Element {
   public:
    Element(int id, std::shared_ptr<FieldKey<T>> field) : m_Key(id), m_Field(std::move(field)) {}
    int id() const { return m_Key; }
    FieldKey<T>& field() const { return *m_Field; }
    // Elements are ordered and equal by number alone.
    bool operator==(const Element& o) const { return m_Key == o.m_Key; }
    auto operator<=>(const Element& o) const { return m_Key <=> o.m_Key; }

   private:
    int m_Key;
    // Held by pointer so fields handed out stay put while the list grows.
    std::shared_ptr<FieldKey<T>> m_Field;
  };

  // Writes through arr[i] = v and reads through T v = arr[i].
  class Proxy {
   public:
    operator T() const { return array_->FindElement(index_).value(); }
    Proxy& operator=(T v) {
      array_->InsertSortedElement(index_, std::move(v));
      return *this;
    }
    Proxy& operator=(const Proxy& o) { return *this = static_cast<T>(o); }

   private:
    friend class FieldArray;
    Proxy(FieldArray* array, int index) : array_(array), index_(index) {}
    FieldArray* array_;
    int index_;
  };

  FieldArray() : m_Elements(std::make_shared<std::vector<Element>>()) {}
  // Elements 0 .. capacity-1 with the zero value as default. Throws
  // rt::ArgumentOutOfRangeException for a negative capacity.
  FieldArray(std::string key, std::string fileName, int capacity, bool autoSave)
      : m_AutoSave(autoSave),
        m_Key(std::move(key)),
        m_FileName(std::move(fileName)),
        m_Elements(std::make_shared<std::vector<Element>>()) {
    if (capacity < 0) throw rt::ArgumentOutOfRangeException("capacity");
    m_Elements->reserve(static_cast<size_t>(capacity));
    for (int i = 0; i < capacity; ++i) m_Elements->emplace_back(i, NewField(i, T{}));
  }

  Proxy operator[](int index) { return Proxy(this, index); }
  T operator[](int index) const { return FindElement(index).value(); }

  // The field of element `index`, created (default: the zero value) when missing.
  FieldKey<T>& GetFieldKey(int index) const { return FindElement(index); }

  // The valid range of every element, present and future (see FieldKey::SetRange).
  void SetRange(int lo, int hi) {
    m_Range = {lo, hi};
    for (Element& e : *m_Elements) e.field().SetRange(lo, hi);
  }

  void Save() const {
    for (const Element& e : *m_Elements) e.field().Save();
  }

  const std::string& Key() const { return m_Key; }
  const std::string& FileName() const { return m_FileName; }
  bool autoSave() const { return m_AutoSave; }
  const std::vector<Element>& elements() const { return *m_Elements; }

  // Found: the element's field. Missing: a new field with the zero value as default, inserted
  // in order; its first read still finds a value saved earlier under its key.
  FieldKey<T>& FindElement(int index) const {
    size_t pos;
    if (Search(index, pos)) return (*m_Elements)[pos].field();
    auto it = m_Elements->emplace(m_Elements->begin() + static_cast<std::ptrdiff_t>(pos), index,
                                  NewField(index, T{}));
    return it->field();
  }

  // Found: writes `v` to the element (saved when auto-saving and changed). Missing: inserts a
  // new field whose default is `v`, without writing it; its first read gives the file's value
  // when the file has one.
  void InsertSortedElement(int index, T v) {
    size_t pos;
    if (Search(index, pos)) {
      (*m_Elements)[pos].field().SetValue(std::move(v));
      return;
    }
    m_Elements->emplace(m_Elements->begin() + static_cast<std::ptrdiff_t>(pos), index,
                        NewField(index, std::move(v)));
  }

 private:
  // Binary search by element number: true with the element's position, or false with the
  // position that keeps the list ascending.
  bool Search(int index, size_t& pos) const {
    size_t lo = 0, hi = m_Elements->size();
    while (lo < hi) {
      size_t mid = lo + (hi - lo) / 2;
      int id = (*m_Elements)[mid].id();
      if (id == index) {
        pos = mid;
        return true;
      }
      if (id < index)
        lo = mid + 1;
      else
        hi = mid;
    }
    pos = lo;
    return false;
  }

  std::shared_ptr<FieldKey<T>> NewField(int index, T defaultValue) const {
    auto field = std::make_shared<FieldKey<T>>(m_Key + std::to_string(index), m_FileName,
                                               std::move(defaultValue), m_AutoSave);
    if constexpr (std::is_same_v<T, int>) {
      if (m_Range) field->SetRange(m_Range->first, m_Range->second);
    }
    return field;
  }

  bool m_AutoSave = false;
  std::string m_Key;
  std::string m_FileName;
  std::shared_ptr<std::vector<Element>> m_Elements;
  std::optional<std::pair<int, int>> m_Range;
};

}  // namespace ragshot::data

namespace ragshot::data {
extern template class FieldArray<int>;
extern template class FieldArray<bool>;
extern template class FieldArray<float>;
}  // namespace ragshot::data
