/*
 * Keeps each transform's pose as local position, rotation and scale, and composes world values on
 * demand up the parent chain. Local setters go through Touch, which raises the version and drops
 * world values cached here and below; world setters convert their input into the parent's space
 * and then call the local setters. Bits mark what is cached, with a link bit on the ancestors, so
 * a drop can skip branches that hold nothing. Reparenting also keeps the children lists, root
 * lists and scene ownership in step.
 */
#include "runtime/scene/Transform.h"

#include <algorithm>

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/scene/Scene.h"

namespace ragshot::rt {

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
}

// The inverse is stored beside the rotation because FromParent reads it instead of working it out.
// The two must change together, so a new write to localRotation_ belongs here.
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = Quaternion::Normalize(q);
  inverseLocalRotation_ = Quaternion::Inverse(localRotation_);
  Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  unitScale_ = IsOne(s);
  Touch();
}

// Marks the way up and stops at the first ancestor already linked, since that one's own ancestors
// were marked earlier. DropWorldCache depends on this: an unmarked transform above a cached value
// would leave that value stale.
void Transform::Cached(uint8_t bit) const {
  cached_ |= bit | kLinked;
  for (const Transform* t = parent_; t && !(t->cached_ & kLinked); t = t->parent_)
    t->cached_ |= kLinked;
}

void Transform::DropWorldCache() {
  // A transform without the link bit has nothing cached below it either.
  if (!(cached_ & kLinked)) return;
  // Clearing the link bit is right only because the loop drops everything cached below. Ancestors
  // keep theirs, which costs at most a needless look later.
  cached_ = 0;
  for (Transform* c : children_) c->DropWorldCache();
}

Matrix4 Transform::localToWorldMatrix() const {
  if (!(cached_ & kMatrix)) {
    Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    Cached(kMatrix);
  }
  return localToWorld_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  if (!(cached_ & kPosition)) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    Cached(kPosition);
  }
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (!(cached_ & kRotation)) {
    worldRotation_ = parent_->rotation() * localRotation_;
    Cached(kRotation);
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Physics writes every moving body this way each frame: one walk up the parents serves
  // both, with the same arithmetic, in the same order, as SetPosition then SetRotation.
  // Measured faster than reading the parents' cached rotation here: the parents stay uncached.
  constexpr int kMaxDepth = 32;
  // chain[0] is the parent and the last entry the root, so the loop below runs backwards, from
  // world space inwards. Exactly 32 parents still fit; a 33rd takes the two-step way.
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (depth == kMaxDepth) {
      SetPosition(p);
      SetRotation(q);
      return;
    }
    chain[depth++] = t;
  }
  if (depth == 0) {
    SetLocalPosition(p);
    SetLocalRotation(q);
    return;
  }
  Vector3 local = p;
  Quaternion parentRotation = chain[depth - 1]->localRotation_;
  for (int i = depth - 1; i >= 0; --i) {
    local = chain[i]->FromParent(local);
    // The root's rotation is the starting value, hence the skip on the first round. With a root A
    // and its child B above this transform, the product is A * B, the order rotation() uses.
    if (i < depth - 1) parentRotation = parentRotation * chain[i]->localRotation_;
  }
  SetLocalPosition(local);
  SetLocalRotation(Quaternion::Inverse(parentRotation) * q);
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (!(cached_ & kScale)) {
    lossyScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
    Cached(kScale);
  }
  return lossyScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 local =
      localRotation_ * (unitScale_ ? p : Vector3::Scale(localScale_, p)) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return FromParent(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Undoes TransformPoint's steps in reverse. With position 1, no rotation and scale 2 on an axis, 3
// goes out as 7 and comes back as 3. An axis scaled to zero can't be undone and yields 0 instead
// of infinity or NaN.
Vector3 Transform::FromParent(const Vector3& inParent) const {
  Vector3 v = inverseLocalRotation_ * (inParent - localPosition_);
  if (unitScale_) return v;
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 local = localRotation_ * (unitScale_ ? v : Vector3::Scale(localScale_, v));
  return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
  Quaternion r = Quaternion::Euler(eulerDeg);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw ArgumentOutOfRangeException("Transform child out of bounds");
  return children_[index];
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // Each round matches one path part among the children of the last match: "a/b" finds a, then b
  // below it. The first live child of that name is taken; a later one of the same name is not
  // tried if the rest fails.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part && !c->gameObject()->destroying()) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

std::vector<Transform*>* Transform::siblingList() {
  if (parent_) return &parent_->children_;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
    auto it = std::find(list->begin(), list->end(), this);
    return static_cast<int>(it - list->begin());
  }
  const auto& roots = gameObject()->scene()->roots();
  auto it = std::find(roots.begin(), roots.end(), gameObject());
  return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal, so index is the final place: moving A to 1 in A, B, C gives B, A,
    // C. SetAsLastSibling's huge index depends on this.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
  } else {
    Scene* s = gameObject()->scene();
    s->RemoveRoot(gameObject());
    index = std::clamp(index, 0, static_cast<int>(s->roots().size()));
    s->AddRoot(gameObject(), index);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself, which is how SetParent also refuses itself as the new
// parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: " + gameObject()->name() + " cannot become a child of its own child");
    return;
  }
  // Read while the old parent is still linked; afterwards these would be composed from the new
  // one.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  GameObject* go = gameObject();
  Scene* oldScene = go->scene();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (oldScene) {
    oldScene->RemoveRoot(go);
  }
  parent_ = newParent;
  Scene* newScene = newParent ? newParent->gameObject()->scene() : oldScene;
  if (newParent) {
    newParent->children_.push_back(this);
  } else if (newScene) {
    newScene->AddRoot(go);
  }
  if (newScene != oldScene && oldScene && newScene) {
    // Move ownership of the whole subtree.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      subtree.push_back(t->gameObject());
      for (Transform* c : t->children_) stack.push_back(c);
    }
    for (GameObject* g : subtree) newScene->Adopt(oldScene->Release(g));
    go->SetScene(newScene);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    if (newParent) {
      Vector3 ps = newParent->lossyScale();
      auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
      // Divides because lossyScale multiplies: world scale 2 under a parent of 4 becomes 0.5. An
      // axis where the parent's scale is zero gets 0.
      SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    } else {
      SetLocalScale(ws);
    }
  } else {
    // The local values stay, but world ones cached under the old parent, here and below, no longer
    // hold.
    Touch();
  }
  go->RefreshActiveInHierarchy();
  // Indexed, with the size read again each round, because a callback may add components and move
  // the list's storage.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    Runtime::Guard(c, "OnTransformParentChanged", [&] { c->OnTransformParentChanged(); });
  }
}

}  // namespace ragshot::rt
