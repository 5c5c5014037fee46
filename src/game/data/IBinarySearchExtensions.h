#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

namespace ragshot::datad {

// Binary search and sorted insert over random-access lists (std::vector, std::deque, ...).
// A comparison returns a negative number, zero or a positive number, as a < b, a == b, a > b.
class IBinarySearchExtensions {
 public:
  // On a list ascending by `comparison`, compares comparison(list[mid], value). True with
  // `index` at a matching item; false with `index` where `value` keeps the list sorted.
  template <class List, class T, class Comparison>
  static bool TryToFindItem(const List& list, const T& value, Comparison comparison, int& index) {
    std::size_t lo = 0, hi = std::size(list);
    while (lo < hi) {
      std::size_t mid = lo + (hi - lo) / 2;
      auto c = comparison(list[mid], value);
      if (c == 0) {
        index = static_cast<int>(mid);
        return true;
      }
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    index = static_cast<int>(lo);
    return false;
  }

  // The same with the items' own ordering (operator<).
  template <class List, class T>
  static bool TryToFindItem(const List& list, const T& value, int& index) {
    return TryToFindItem(list, value, NaturalOrder{}, index);
  }

  // Inserts `value` where it keeps the list sorted, unless an equal item is already there.
  template <class List, class T, class Comparison>
  static void InsertSortedList(List& list, T&& value, Comparison comparison) {
    int index;
    if (TryToFindItem(list, value, comparison, index)) return;
    list.insert(std::begin(list) + index, std::forward<T>(value));
  }

  template <class List, class T>
  static void InsertSortedList(List& list, T&& value) {
    InsertSortedList(list, std::forward<T>(value), NaturalOrder{});
  }

 private:
  struct NaturalOrder {
    template <class A, class B>
    int operator()(const A& a, const B& b) const {
      if (a < b) return -1;
      if (b < a) return 1;
      return 0;
    }
  };
};

}  // namespace ragshot::datad
