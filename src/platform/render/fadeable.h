#pragma once

namespace vornic {

/// A component that fades its node and all below it; the alpha tracks of clips drive it.
class Fadeable {
 public:
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

 protected:
  ~Fadeable() = default;
};

}  // namespace vornic
