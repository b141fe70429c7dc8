#pragma once

#include "platform/core/event.h"
#include "platform/core/node.h"

namespace vornic {

class BaseUIExtension;

/// The base of every panel: shows and hides a root node, directly or through an extension on its own node.
class UIBase : public Component {
 public:
  /// Its own node unless set.
  Handle<Node> root;
  bool hideOnCreate = false;
  // Raised on every call, also when the panel already was that way.
  Event<> eventShow;
  Event<> eventHide;

  static void Describe(Schema<UIBase>& schema);
  /// Shows or hides the panel, unless code has already done either.
  void OnCreate() override;

  virtual void Show();
  virtual void Hide();
  /// Shows or hides only if that changes something.
  virtual void SetVisible(bool isVisible);
  /// The root's own flag, whatever its parents' are.
  virtual bool IsVisible();
  void ValidateRoot();

  /// Reaches every text and image on an active node at or below the panel.
  void SetEnableGraphics(bool isEnable);
  /// Reaches every text and image at or below the panel, also on nodes switched off, so that one switched on later
  /// does not keep an earlier opacity.
  void SetGraphicsAlpha(float alpha);

 protected:
  bool isCreated = false;
  Handle<BaseUIExtension> uiExtension;

 private:
  FoundComponent<BaseUIExtension> extensionOnNode;
};

/// Takes over the showing and hiding of the panel on its node.
class BaseUIExtension : public Component {
 public:
  Handle<UIBase> ui;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
};

}  // namespace vornic
