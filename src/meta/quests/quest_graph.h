#pragma once
// A day's quests as designers author them: a node graph whose nodes are quests, each
// with its ordered tasks, and whose edges run from one quest's "exit" to another's
// "enter" (the first must be passed before the second opens).
//
//   {"nodes": [
//     {"id": "q1", "type": "QuestNode", "ports": {"exit": ["q2.enter"]},
//      "data": {"Id": 1, "Number": 1, "Task": [{"Price": 1, "Description": "CLEAN_HALL",
//               "AtlasedSprite": {"AtlasName": "meta", "SpriteName": "quests/broom"},
//               "Scene": "meta/cutscenes/quests/clean_hall"}]}},
//     {"id": "q2", "type": "QuestNode", "data": {...}}]}

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/load_result.h"

namespace meta {

// A task's description on the last task of a quest that ends the day.
inline constexpr const char* kEndDayTaskDescription = "END_DAY";

// One task of a quest, as the player pays it.
struct Task {
  std::int32_t Price = 0;
  // The title key under "Quests/".
  std::string Description;
  contracts::AssetReferenceAtlasedSprite AtlasedSprite;
  // References of the cutscene graphs: shown once while the quest is open, and played
  // when the task is paid. Empty for none.
  std::string StartScene;
  std::string Scene;

  // The cutscenes of those graphs once the day is loaded; none for a missing graph.
  const contracts::CutsceneDataPtr& StartSceneData() const { return _startSceneData; }
  const contracts::CutsceneDataPtr& SceneData() const { return _sceneData; }
  void SetStartSceneData(contracts::CutsceneDataPtr cutscene) { _startSceneData = std::move(cutscene); }
  void SetSceneData(contracts::CutsceneDataPtr cutscene) { _sceneData = std::move(cutscene); }

 private:
  contracts::CutsceneDataPtr _startSceneData;
  contracts::CutsceneDataPtr _sceneData;
};

using TaskList = std::vector<Task>;

// A node of a quest graph that bears a quest id (the story's days and the room's quests
// both use QuestNode).
class IQuestNode {
 public:
  virtual ~IQuestNode() = default;
  virtual std::int32_t IdQuest() const = 0;
  virtual void SetIdQuest(std::int32_t id) = 0;
};

// One node of a quest graph.
struct QuestNode : IQuestNode {
  static constexpr const char* EnterFieldName = "enter";
  static constexpr const char* ExitFieldName = "exit";

  std::int32_t Id = 0;
  std::int32_t Number = 0;
  // Where a room's quest bubble stands (an anchor of the room's template); empty in the
  // story's days.
  std::string AnchorPointId;
  // Shared with the run-time quest made from the node (no copy).
  std::shared_ptr<TaskList> Task = std::make_shared<TaskList>();
  // Indices into the graph's nodes: the quests before this one (connections of its
  // "enter", in the order the graph lists them) and after it ("exit", as authored).
  std::vector<std::size_t> Enter;
  std::vector<std::size_t> Exit;

  std::int32_t IdQuest() const override { return Id; }
  void SetIdQuest(std::int32_t id) override { Id = id; }
};

class IQuestGraph {
 public:
  virtual ~IQuestGraph() = default;
  // In graph order.
  virtual const std::vector<QuestNode>& Nodes() const = 0;
};

class QuestGraphAssets : public IQuestGraph {
 public:
  QuestGraphAssets(std::string name, std::vector<QuestNode> nodes) : _name(std::move(name)), _nodes(std::move(nodes)) {}
  const std::string& Name() const { return _name; }
  const std::vector<QuestNode>& Nodes() const override { return _nodes; }
  std::vector<QuestNode>& MutableNodes() { return _nodes; }

 private:
  std::string _name;
  std::vector<QuestNode> _nodes;
};

// A graph asset's text: every node a "QuestNode" whose "exit" leads only to other
// quests' "enter". A node of another type, a record that does not read or an edge to
// another port fails, naming the node. Repeated ids are the builder's to refuse.
engine::Result<std::shared_ptr<QuestGraphAssets>> ReadQuestGraph(const std::string& text, const std::string& name);

}  // namespace meta
