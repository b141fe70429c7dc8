/*
 * Ties the type names used in content to their C++ classes, one registration for each, and has no
 * other effect.
 */
#include "platform/render/components.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/content/schema.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"

namespace vornic {

void RegisterWorldTypes() {
  // The string is the name that content uses, so it has to stay as it is even when the class is
  // renamed.
  RegisterType<Camera>("Camera");
  RegisterType<Sprite>("Sprite");
  RegisterType<Backdrop>("Backdrop");
  RegisterType<Rig>("Rig");
  RegisterType<Tint>("Tint");
  RegisterType<ParticleSystem>("ParticleSystem");
  RegisterType<AnimationClip>("AnimationClip");
  RegisterType<AnimatorController>("AnimatorController");
  RegisterType<Animator>("Animator");
  RegisterType<ClipPlayer>("ClipPlayer");
  RegisterType<BoxCollider>("BoxCollider");
  RegisterType<SphereCollider>("SphereCollider");
}

}  // namespace vornic
