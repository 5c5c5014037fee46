#pragma once

namespace ragshot {

// Something a level runs once: a prop that drops, swings or rises, an explosive that blows up.
class IExecution {
 public:
  virtual ~IExecution() = default;
  virtual bool isExecuted() const = 0;
  virtual void Execute() = 0;
};

}  // namespace ragshot
