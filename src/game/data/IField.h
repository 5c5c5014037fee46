#pragma once

#include <string>

namespace ragshot::data {

// A saved value: what a field holds, whether its file has it, and which file that is.
template <class T>
class IField {
 public:
  virtual ~IField() = default;
  virtual T value() const = 0;
  virtual bool hasValue() const = 0;
  virtual std::string fileName() const = 0;
};

}  // namespace ragshot::data
