#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/file_scope.h"

namespace vornic {

/// The XML files of the content, and their expansion into descriptions of nodes.
class SceneFiles {
 public:
  /// `path` is below the content folder: "theme.xml", "scenes/login.xml", "scenes/manage/shop.xml", "templates/x.xml".
  /// The theme is parsed at once, and so is every file when `parseNow`; the others when an expansion needs them.
  void Add(const std::string& path, std::string source, bool parseNow);
  /// Lets the parsed form of every file but the theme go, to be parsed again by the next expansion that needs it.
  void ForgetParsed();
  bool Has(const std::string& path) const { return files.contains(path); }
  /// The template files that no expansion has used so far.
  std::vector<std::string> UnusedTemplates() const;

  /// The scene's top nodes are the children of the result.
  NodeDescription ExpandScene(const std::string& name);
  NodeDescription ExpandTemplate(const std::string& name);

 private:
  /// Threads that expand parts of one scene side by side share these.
  struct File {
    std::unique_ptr<XmlFile> xml;
    std::atomic<bool> used = false;
    /// Found in the parsed file when it is first expanded, and let go with it.
    std::optional<std::vector<pugi::xml_node>> nodesWithIds;
    std::mutex finding;
  };

  /// A new scope of the file, for one use of it.
  FileScope ScopeOf(File& file, const FileScope* includer, std::string prefix, XmlAttributes& given);

  /// Starts counting the nodes of the scene or template file `path` anew.
  void BeginExpansion(const std::string& path);
  /// Counts one more node, one level deeper, and refuses one beyond the bounds.
  void EnterNode(pugi::xml_node element, const FileScope& scope);
  NodeDescription ExpandRoot(pugi::xml_node holder, const FileScope& scope);
  NodeDescription ExpandNode(pugi::xml_node element, const FileScope& scope);
  NodeDescription ExpandInclude(pugi::xml_node element, XmlAttributes& attributes, const std::string& prefix,
                                const FileScope& scope);
  /// Adds the element's components to the node, and gives its child nodes.
  std::vector<NodeDescription> ExpandContents(NodeDescription& node, pugi::xml_node element, const FileScope& scope,
                                              bool mergeComponents);
  /// A child element to expand: a node, or else a component.
  struct Content {
    pugi::xml_node element;
    bool isNode;
  };
  std::vector<NodeDescription> ExpandSideBySide(NodeDescription& node, const std::vector<Content>& contents,
                                                const FileScope& scope, bool mergeComponents);
  void ApplyInnerSettings(NodeDescription& root, pugi::xml_node include, const std::string& prefix,
                          const FileScope& scope);
  bool IsNodeElement(std::string_view kind) const;

  std::map<std::string, File> files;
  Theme theme;
  /// The file being expanded, and how many nodes it has grown to so far. How deep the node being expanded lies is
  /// each thread's own.
  std::string expanding;
  std::unique_ptr<std::atomic<size_t>> expandedNodes = std::make_unique<std::atomic<size_t>>(0);
};

}  // namespace vornic
