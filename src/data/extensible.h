#pragma once

namespace vornic {

/// The base of classes whose objects can be extended through `DevExtUtils`.
class Extensible {
 public:
  virtual ~Extensible() = default;
};

}  // namespace vornic
