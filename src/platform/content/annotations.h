#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace vornic {

/// A hint on how an authoring tool should show a field. The running game never reads one.
class FieldAnnotation {
 public:
  virtual ~FieldAnnotation() = default;

  int order = 0;
};

/// Titles each element of a list with one of its members, coloured by whether that member is empty.
class ArrayElementTitleAttribute : public FieldAnnotation {
 public:
  using Channels = std::vector<float>;

  explicit ArrayElementTitleAttribute(std::string variable) : variableName(std::move(variable)) {}
  ArrayElementTitleAttribute(std::string variable, const Channels& null, const Channels& notNull)
      : ArrayElementTitleAttribute(std::move(variable), null, notNull, null, notNull) {}
  ArrayElementTitleAttribute(std::string variable, Channels null, Channels notNull, Channels proNull,
                             Channels proNotNull)
      : variableName(std::move(variable)),
        nullColorValue(std::move(null)),
        notNullColorValue(std::move(notNull)),
        proNullColorValue(std::move(proNull)),
        proNotNullColorValue(std::move(proNotNull)) {}

  /// Three channels are opaque, and fewer are black.
  static Color GetColor(const Channels& channels) {
    if (channels.size() < 3) return kBlack;
    return {channels[0], channels[1], channels[2], channels.size() > 3 ? channels[3] : 1};
  }

  // Only an authoring tool knows its skin, so in the game these two are black.
  Color nullColor() const { return kBlack; }
  Color notNullColor() const { return kBlack; }

  std::string variableName;
  Channels nullColorValue{1, 0, 0, 1};
  Channels notNullColorValue{0, 0, 1, 1};
  /// The pair for a dark skin.
  Channels proNullColorValue{1, 0, 0, 1};
  Channels proNotNullColorValue{0, 1, 0, 1};

 private:
  static constexpr Color kBlack{0, 0, 0, 1};
};

/// Shows the field only while a sibling field meets a condition.
class BaseShowConditionalAttribute : public FieldAnnotation {
 public:
  std::string conditionFieldName;

 protected:
  explicit BaseShowConditionalAttribute(std::string fieldName) : conditionFieldName(std::move(fieldName)) {}
};

/// Shows the field while the sibling flag has the value.
class BoolShowConditionalAttribute : public BaseShowConditionalAttribute {
 public:
  BoolShowConditionalAttribute(std::string fieldName, bool value)
      : BaseShowConditionalAttribute(std::move(fieldName)), conditionValue(value) {}

  bool conditionValue;
};

/// Shows the field while the sibling has one of the values.
template <class T>
class ValueShowConditionalAttribute : public BaseShowConditionalAttribute {
 public:
  ValueShowConditionalAttribute(std::string fieldName, T value)
      : BaseShowConditionalAttribute(std::move(fieldName)), conditionValues{std::move(value)} {}
  ValueShowConditionalAttribute(std::string fieldName, std::vector<T> values)
      : BaseShowConditionalAttribute(std::move(fieldName)), conditionValues(std::move(values)) {}

  std::vector<T> conditionValues;
};

using IntShowConditionalAttribute = ValueShowConditionalAttribute<int>;
/// An enumeration counts by the name of its value.
using StringShowConditionalAttribute = ValueShowConditionalAttribute<std::string>;

/// Groups the field under a named category that can be folded.
class CategoryAttribute : public FieldAnnotation {
 public:
  explicit CategoryAttribute(std::string name, bool foldout = true)
      : category(std::move(name)), isFoldoutByDefault(foldout) {}
  CategoryAttribute(int drawingOrder, std::string name, bool foldout = true)
      : CategoryAttribute(std::move(name), foldout) {
    order = drawingOrder;
  }

  std::string category;
  bool isFoldoutByDefault;
};

/// Draws the field as a button that calls the named operation.
class InspectorButtonAttribute : public FieldAnnotation {
 public:
  explicit InspectorButtonAttribute(std::string methodName) : MethodName(std::move(methodName)) {}

  std::string MethodName;
};

/// Draws a picture field with a preview of this height in pixels.
class PreviewSpriteAttribute : public FieldAnnotation {
 public:
  explicit PreviewSpriteAttribute(int previewHeight = 100) : height(previewHeight) {}

  int height;
};

/// Shows the field without letting it be edited.
class ReadOnlyFieldAttribute : public FieldAnnotation {};

}  // namespace vornic
