/*
 * Reduces each rigidbody to thirteen floats and either folds them into one running hash or prints
 * them as text. Both go through the same snapshot, so a frame's header hash and its body lines
 * describe the same values. Writing does nothing until a file has been opened successfully, and
 * the destructor closes it.
 */
#include "app/BodyTrace.h"

#include <cerrno>
#include <cstring>

#include "app/Fnv.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"

namespace ragshot::app {

namespace {
struct BodyState {
  float v[13];  // position, rotation, velocity, angular velocity
};

BodyState StateOf(rt::Rigidbody* rb) {
  const rt::Transform* t = rb->transform();
  const rt::Vector3 p = t->position(), v = rb->velocity(), w = rb->angularVelocity();
  const rt::Quaternion q = t->rotation();
  return {{p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z}};
}

// Walks up to the root, prepending each parent's name, as in "Ragdoll/Limb"; siblings with equal
// names give equal paths.
std::string PathOf(rt::Transform* t) {
  std::string path = t->gameObject()->name();
  for (rt::Transform* up = t->parent(); up; up = up->parent())
    path = up->gameObject()->name() + "/" + path;
  return path;
}
}  // namespace

BodyTrace::~BodyTrace() {
  if (file_) std::fclose(file_);
}

uint64_t BodyTrace::Hash() {
  uint64_t h = kFnvBasis;
  if (!rt::Runtime::TryCurrent()) return h;
  for (rt::Rigidbody* rb : rt::FindObjectsOfType<rt::Rigidbody>()) {
    const BodyState s = StateOf(rb);
    // The previous result seeds the next, so the order of the bodies affects the hash as well as
    // their state.
    h = Fnv(s.v, sizeof s.v, h);
  }
  return h;
}

bool BodyTrace::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) error = path + ": " + std::strerror(errno);
  return file_ != nullptr;
}

void BodyTrace::Write(int64_t frame) {
  if (!file_) return;
  auto bodies = rt::FindObjectsOfType<rt::Rigidbody>();
  std::fprintf(file_, "%lld frame %016llx %zu bodies\n", static_cast<long long>(frame),
               static_cast<unsigned long long>(Hash()), bodies.size());
  for (rt::Rigidbody* rb : bodies) {
    const BodyState s = StateOf(rb);
    std::fprintf(file_, "%lld %s", static_cast<long long>(frame), PathOf(rb->transform()).c_str());
    // Nine significant digits are enough to restore any finite float exactly: 0.1f prints as
    // 0.100000001.
    for (float f : s.v) std::fprintf(file_, " %.9g", static_cast<double>(f));
    std::fputc('\n', file_);
  }
}

}  // namespace ragshot::app
