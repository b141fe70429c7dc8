/*
 * Gives engine tests a fixture that writes a scene to a temporary folder, starts the engine on it
 * and runs frames of fixed length. Its probe components record their calls in one static journal,
 * while the fixture collects log lines. A test may call Start or just create nodes directly, then
 * run frames and compare both records.
 */
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/core/scene_tree.h"
#include "platform/engine.h"
#include "support/temp_folder.h"

namespace vornic {

struct ProbePair {
  std::string id;
  Handle<Node> node;

  static void Describe(Schema<ProbePair>& schema) {
    schema.Field("id", &ProbePair::id);
    schema.Field("node", &ProbePair::node);
  }
};

/// Notes each call it gets in a shared journal, and has a field of every kind.
class Probe : public Component {
 public:
  // Shared by all probes, so it shows the order of calls across components as well as within one.
  static inline std::vector<std::string> journal;

  std::string label;
  int number = 0;
  Picture picture;
  Handle<Probe> other;
  Template<Probe> row;
  std::vector<ProbePair> pairs;
  Event<int> eventFired;
  std::function<void()> whenFramed;

  // The names given here are those under which content can refer to the fields and operations.
  static void Describe(Schema<Probe>& schema) {
    schema.Base<Component>();
    schema.Field("label", &Probe::label);
    schema.Field("number", &Probe::number);
    schema.Field("picture", &Probe::picture);
    schema.Field("other", &Probe::other);
    schema.Field("row", &Probe::row);
    schema.Field("pairs", &Probe::pairs);
    schema.Field("eventFired", &Probe::eventFired);
    schema.Operation("Ping", &Probe::Ping);
    schema.Operation("Add", &Probe::Add);
    schema.Operation("Follow", &Probe::Follow);
  }

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override {
    // Calling an empty std::function throws, so probes without an action must be skipped.
    if (whenFramed) whenFramed();
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  void Ping() { Note("ping"); }
  void Add(int amount) { number += amount; }
  void Follow(Probe* probe) { other = probe; }
  void Note(const std::string& what) const { journal.push_back(Name() + ' ' + what); }
};

// Differs from Probe only in its order, so tests can tell execution order from order in the tree.
class EarlyProbe : public Probe {
 public:
  static constexpr int kExecutionOrder = -5;
};

/// Runs the engine on content that the test writes.
class EngineTest : public testing::Test {
 protected:
  EngineTest() {
    RegisterType<Probe>("Probe");
    RegisterType<EarlyProbe>("EarlyProbe");
    // The journal is static and would otherwise still hold the notes of the previous test.
    Probe::journal.clear();
    // The callback captures this fixture, so the destructor has to take it back before the object
    // goes.
    Log::Redirect([this](LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  ~EngineTest() override {
    // The engine stops first, while the log callback, the log and the content folder still exist.
    Engine::Stop();
    Log::Redirect(nullptr);
  }

  // Wraps the nodes in a scene named first and starts the engine there. Further files must be
  // written before they are needed.
  void Start(const std::string& nodes) {
    content.Write("scenes/first.xml", "<Scene>\n" + nodes + "\n</Scene>");
    Engine::Start(content.Path(), "first");
  }
  static void RunFrames(int count = 1) {
    // 0.125 is exact in binary, so eight frames make exactly 1 s and tests can compare times
    // without drift.
    for (int i = 0; i < count; ++i) Engine::RunFrame(0.125F);
  }
  static Probe& NewProbe(const std::string& name, Node* parent = nullptr) {
    return Node::Create(name, parent).AddComponent<Probe>();
  }
  // Going through handles makes use of their check, which throws MissingReference for an object
  // that is gone.
  static Probe& ProbeAt(std::string_view path) { return *Handle(Handle(SceneTree::Find(path))->GetComponent<Probe>()); }
  static std::vector<std::string> TakeJournal() { return std::exchange(Probe::journal, {}); }

  TempFolder content;
  std::vector<std::string> log;
};

}  // namespace vornic
