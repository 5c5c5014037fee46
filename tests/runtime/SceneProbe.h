/*
 * Supplies the scene tests with a component that counts frame hooks and notes the other hooks in a
 * list owned by the test.
 */
#pragma once

#include <string>
#include <vector>

#include "runtime/scene/GameObject.h"

namespace ragshot::test {

// Records its lifecycle calls as "<label>.<hook>" into a shared list.
struct Probe : rt::Component {
  explicit Probe(std::vector<std::string>* out = nullptr, std::string label = "p")
      : out_(out), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    // The count goes up regardless; the note is optional, as frame hooks would otherwise crowd the
    // list.
    if (recordFrames) Note("Update");
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (recordFrames) Note("FixedUpdate");
  }
  void LateUpdate() override {
    ++lateUpdates;
    if (recordFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const char* hook) {
    if (out_) out_->push_back(label_ + "." + hook);
  }

  int updates = 0, fixedUpdates = 0, lateUpdates = 0;
  bool recordFrames = false;

 private:
  // Not owned; null means count only, and otherwise it must outlive the probe.
  std::vector<std::string>* out_;
  std::string label_;
};

}  // namespace ragshot::test
