/*
 * Computes world poses from local ones along the parent chain, and moves objects between the lists
 * that own them. World values are worked out anew on each call, so they cost a step per ancestor
 * and follow local changes at once. The hierarchy itself lives in the GameObjects: each is owned
 * by a unique_ptr in its parent's child list or, for a root, in its scene's list, and reparenting
 * or reordering moves that pointer. Destroyed objects can remain in these lists for a while, so
 * indices and counts skip them.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) { SetPosition(world, parent()); }

// knownParent must be this transform's actual parent, or the resulting local position is wrong.
void Transform::SetPosition(Vector3 world, const Transform* knownParent) {
  // Parents that are all the identity (the usual board or scene root) map nothing.
  const Transform* p = knownParent;
  while (p && IsIdentity(p)) p = p->parent();
  // p only tells whether some ancestor is not the identity; the mapping still has to start at the
  // direct parent.
  localPosition = p ? knownParent->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  // World rotation is parent * local, so the local one is the parent's inverse times world, in
  // that order.
  localRotation = p ? p->rotation().Inverse() * world : world;
}

// A per-axis product that leaves rotations between levels out of account: a parent's (2, 1, 1) and
// a local (3, 1, 1) give (6, 1, 1).
Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

static bool IsUnit(Vector3 s) { return s.x == 1 && s.y == 1 && s.z == 1; }

Transform::Pose Transform::WorldPose() const {
  // The chain from this up to the root; rotation and scale are then made from the root down and
  // the position from here up, in the order the three calls make them.
  constexpr size_t kInline = 32;
  const Transform* inlineChain[kInline];
  std::vector<const Transform*> deep;
  size_t n = 0;
  for (const Transform* t = this; t; t = t->parent()) {
    if (n < kInline) {
      inlineChain[n] = t;
    } else {
      // The 33rd transform no longer fits on the stack, so the first 32 are copied over and the
      // chain stays one contiguous array.
      if (deep.empty()) deep.assign(inlineChain, inlineChain + kInline);
      deep.push_back(t);
    }
    ++n;
  }
  const Transform* const* chain = deep.empty() ? inlineChain : deep.data();
  Pose pose{localPosition, chain[n - 1]->localRotation, chain[n - 1]->localScale};
  // chain[n - 1] is the root and already in the pose. With n = 3, i takes the values 1 and 0; with
  // n = 1 the loop does not run.
  for (size_t i = n - 1; i-- > 0;) {
    pose.rotation = pose.rotation * chain[i]->localRotation;
    pose.scale = Vector3::Scale(pose.scale, chain[i]->localScale);
  }
  // Starts at 1 because localPosition is already expressed in the parent's space.
  for (size_t i = 1; i < n; ++i) {
    const Transform* p = chain[i];
    pose.position = p->localRotation * (IsUnit(p->localScale) ? pose.position : Vector3::Scale(p->localScale, pose.position)) +
                    p->localPosition;
  }
  return pose;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position (1, 0, 0), the point (3,
  // 0, 0) becomes (7, 0, 0).
  Vector3 v = localRotation * (IsUnit(localScale) ? local : Vector3::Scale(localScale, local)) + localPosition;
  Transform* p = parent();
  return p ? p->TransformPoint(v) : v;
}

// An axis scaled to zero cannot be undone; it gives 0 instead of an infinity or NaN that would
// spread into positions.
static float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }

// Undoes TransformPoint in reverse: ancestors first, then position, rotation and scale. In the
// example there, (7, 0, 0) goes to (6, 0, 0) and back to (3, 0, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = parent();
  Vector3 v = p ? p->InverseTransformPoint(world) : world;
  v = localRotation.Inverse() * (v - localPosition);
  if (IsUnit(localScale)) return v;
  return {SafeDiv(v.x, localScale.x), SafeDiv(v.y, localScale.y), SafeDiv(v.z, localScale.z)};
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

// Destroyed children keep their entries until the end of the frame; these count live ones only.
int Transform::childCount() const { return static_cast<int>(gameObject()->liveChildCount()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject()->children_;
  if (index < 0 || index >= childCount()) return nullptr;
  // With no destroyed entries, list position and live index are the same.
  if (gameObject()->deadChildren_ == 0) return ch[static_cast<size_t>(index)]->transform();
  // index drops only on live entries: for [destroyed, A, B] and index 1, A lowers it to 0 and B is
  // returned.
  for (auto& c : ch)
    if (c->IsAlive() && index-- == 0) return c->transform();
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>>* Transform::OwnerList(GameObject* g) {
  if (g->parent()) return &g->parent()->children_;
  if (Scene* s = g->scene()) return &s->roots_;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  GameObject* g = gameObject();
  const std::vector<std::unique_ptr<GameObject>>* list = OwnerList(g);
  if (!list) return 0;
  int live = 0;
  for (auto& o : *list) {
    if (o.get() == g) return live;
    live += o->IsAlive();
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* g = gameObject();
  if (!g->IsAlive()) return;
  std::vector<std::unique_ptr<GameObject>>* list = OwnerList(g);
  if (!list) return;
  // Indices count live objects: the destroyed ones go first (to be freed at the end of the frame).
  if (GameObject* p = g->parent()) p->DropDeadChildren();
  else g->scene()->DropDeadRoots();
  if (list->empty()) return;
  // With the destroyed entries dropped, this live index is also the position in the list.
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  auto item = std::move((*list)[from]);
  // "to" is the final position, applied after the removal: moving A to 2 in [A, B, C] leaves [B,
  // C], then gives [B, C, A].
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(item));
}

// The large index is clamped to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself, which SetParent relies on to refuse an object as its
// own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

// An empty path returns this transform. Segments are plain names here; "." and "#0" have no
// special meaning.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& ch : t->gameObject()->children_)
      if (ch->IsAlive() && ch->name == head) {
        next = ch->transform();
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* g = gameObject();
  if (!g || !g->IsAlive()) return;
  // A loop in the hierarchy would make every walk up the parents endless.
  if (newParent && (!newParent->gameObject()->IsAlive() || newParent->IsChildOf(this))) {
    Log("SetParent refused: '" + g->name + "' cannot go under its own subtree or a destroyed object");
    return;
  }
  if (newParent == parent()) return;
  // Read before the move, since these values are computed through the current parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Scene* scene = g->scene();

  // Take ownership out of the old list.
  std::unique_ptr<GameObject> owned;
  std::vector<std::unique_ptr<GameObject>>* from = OwnerList(g);
  if (from)
    for (auto it = from->begin(); it != from->end(); ++it)
      if (it->get() == g) {
        owned = std::move(*it);
        from->erase(it);
        break;
      }
  // An object that no list owns is left unchanged.
  if (!owned) return;
  ++hierarchySerial_;

  if (newParent) {
    g->parent_ = newParent->gameObject();
    g->scene_ = nullptr;
    newParent->gameObject()->children_.push_back(std::move(owned));
  } else {
    g->parent_ = nullptr;
    g->scene_ = scene;
    if (scene) scene->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes 3.
    // An axis where the parent is 0 becomes 0.
    localScale = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
  }
  g->RefreshActive(g->parent_ ? g->parent_->activeInHierarchy() : true, true);
  OnParentChanged();
}

}  // namespace engine
