// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
// Local values are plain fields; world values are computed from the parents on demand.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
 public:
  Vector3 localPosition{};
  Quaternion localRotation{};
  Vector3 localScale{1, 1, 1};

  template <class V>
  void Fields(V& v) {
    v("position", localPosition);
    v("rotation", localRotation);
    v("scale", localScale);
  }

  // World space.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  // The same with parent() already known (see HierarchySerial).
  void SetPosition(Vector3 world, const Transform* knownParent);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;
  // position(), rotation() and lossyScale() in one walk up the parents, the same values.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  Pose WorldPose() const;

  // Euler angles in degrees.
  Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
  void Translate(Vector3 delta) { localPosition += delta; }
  void Rotate(float degreesZ) { localRotation = localRotation * Quaternion::AngleZ(degreesZ); }

  // Hierarchy.
  Transform* parent() const;
  // Keeps the world position, rotation and scale when worldPositionStays is true.
  // A null parent makes the object a root of its scene. Refuses a parent inside its own subtree.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a path of names ("Panel/Button"), active or not.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Called after the hierarchy above this transform changed (RectTransform re-lays out).
  virtual void OnParentChanged() {}

  // At the origin, unrotated and unscaled: mapping a point through it leaves the point as it is.
  static bool IsIdentity(const Transform* t) {
    const Quaternion& r = t->localRotation;
    const Vector3& p = t->localPosition;
    const Vector3& s = t->localScale;
    return p.x == 0 && p.y == 0 && p.z == 0 && r.x == 0 && r.y == 0 && r.z == 0 && s.x == 1 && s.y == 1 && s.z == 1;
  }

  // Changes whenever an existing object moves to another parent or an object's transform is
  // replaced: a parent() read while it stays the same is still the parent.
  static uint64_t HierarchySerial() { return hierarchySerial_; }

 private:
  // The list that owns g: its parent's children or its scene's roots.
  static std::vector<std::unique_ptr<GameObject>>* OwnerList(GameObject* g);
  friend class GameObject;
  static inline uint64_t hierarchySerial_ = 1;
};

}  // namespace engine
