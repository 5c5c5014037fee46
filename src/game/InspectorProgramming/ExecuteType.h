#pragma once

namespace ragshot::InspectorProgramming {

// What an executor runs.
enum class ExecuteType { Components = 0, Events = 1, Both = 2 };

// When an executor runs.
enum class ExecuteMoment {
  OnCalled = 0,
  OnStarted = 1,
  OnEnable = 2,
  OnUpdate = 3,
  AfterTime = 4,
  Trigger = 5,
  Collision = 6
};

// Which phase of a contact counts for a Trigger or Collision executor.
enum class ColliderMoment { Enter = 0, Stay = 1, Exit = 2 };

}  // namespace ragshot::InspectorProgramming
