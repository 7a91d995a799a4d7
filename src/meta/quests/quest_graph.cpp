/*
 * Turns a graph asset's text into quest nodes with links in both directions. ReadQuestGraph lets
 * the engine's reader parse nodes and edges, decodes each node's data through the table from
 * QuestNodeCodec, and fills a vector in the graph's own order, so an index means the same node in
 * both. Outgoing edges are checked and stored in that pass; incoming ones are derived from them
 * afterwards. The first failure ends the read with an error, and no partial graph is returned.
 */
#include "meta/quests/quest_graph.h"

#include <nlohmann/json.hpp>

#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/record_codec.h"
#include "engine/graph/node_graph.h"

namespace meta {

namespace {

constexpr const char* kQuestNodeType = "QuestNode";

// Pairs a reader with a writer for the sprite reference. `out` is assigned only after a successful
// read, so a failed one leaves it as it was.
codec::Custom<contracts::AssetReferenceAtlasedSprite> QuestTaskSpriteKind() {
  return {[](const nlohmann::json& value, contracts::AssetReferenceAtlasedSprite& out,
             const codec::Context&) -> engine::Result<void> {
            auto read = contracts::ReadAssetReferenceAtlasedSprite(value);
            if (!read) return std::move(read.Error());
            out = std::move(*read);
            return {};
          },
          [](const contracts::AssetReferenceAtlasedSprite& sprite) {
            return codec::ordered_json{{"AtlasName", sprite.AtlasName}, {"SpriteName", sprite.SpriteName}};
          }};
}

// Holds a node's decoded data until it is checked. The tasks are a plain member here, which a
// field table can address, while QuestNode keeps them behind a shared pointer.
struct QuestNodeRecord {
  std::int32_t Id = 0;
  std::int32_t Number = 0;
  std::string AnchorPointId;
  TaskList Task;
};

const codec::Record<QuestNodeRecord>& QuestNodeCodec() {
  using codec::Presence;
  using codec::Record;
  // Both tables are built on the first call and never freed, so the returned reference stays valid
  // even while other statics are destroyed at exit. The task table comes first because the node
  // table nests it.
  static const auto& task = *new auto(Record<Task>(codec::Rules::Content)
                                          .Field("Price", &Task::Price, codec::Whole<std::int32_t>{})
                                          .Field("Description", &Task::Description, codec::Text{}, Presence::Required)
                                          .Field("AtlasedSprite", &Task::AtlasedSprite, QuestTaskSpriteKind())
                                          .Field("StartScene", &Task::StartScene)
                                          .Field("Scene", &Task::Scene));
  static const auto& node =
      *new auto(Record<QuestNodeRecord>(codec::Rules::Content)
                    .Field("Id", &QuestNodeRecord::Id, codec::Whole<std::int32_t>{}, Presence::Required)
                    .Field("Number", &QuestNodeRecord::Number, codec::Whole<std::int32_t>{}, Presence::Required)
                    .Field("AnchorPointId", &QuestNodeRecord::AnchorPointId)
                    .Field("Task", &QuestNodeRecord::Task, codec::ListOf<Task>(task)));
  return node;
}

engine::LoadError AtNode(const engine::GraphNode& node, std::string reason) {
  return engine::LoadError::At("nodes." + node.id, std::move(reason));
}

}  // namespace

engine::Result<std::shared_ptr<QuestGraphAssets>> ReadQuestGraph(const std::string& text, const std::string& name) {
  auto graph = engine::ReadNodeGraph(text, name);
  if (!graph) return std::move(graph.Error());
  // Sized up front: an edge may lead to a node that has not been read yet, and its index is
  // already valid here.
  std::vector<QuestNode> nodes(graph->nodes.size());
  for (std::size_t i = 0; i < graph->nodes.size(); ++i) {
    const engine::GraphNode& source = graph->nodes[i];
    if (source.type != kQuestNodeType) return AtNode(source, "is a '" + source.type + "', not a quest node");
    auto record = QuestNodeCodec().ReadText(source.data);
    if (!record) return std::move(record.Error()).Under("nodes." + source.id);
    // A price of 0 passes. With -1 on the second task of node "q1", the error names
    // "nodes.q1.Task[1].Price".
    for (std::size_t t = 0; t < record->Task.size(); ++t)
      if (record->Task[t].Price < 0)
        return engine::LoadError::At("nodes." + source.id + ".Task[" + std::to_string(t) + "].Price",
                                     "must not be negative");
    nodes[i].Id = record->Id;
    nodes[i].Number = record->Number;
    // The record is not read again after these moves. The tasks go into the list the node already
    // owns, so its shared pointer stays the same.
    nodes[i].AnchorPointId = std::move(record->AnchorPointId);
    *nodes[i].Task = std::move(record->Task);
    // A node without ports passes and keeps an empty Exit, which makes it an end of the graph.
    for (const auto& [port, connections] : source.ports) {
      if (port != QuestNode::ExitFieldName)
        return AtNode(source, "has the port '" + port + "'; a quest leads on by 'exit'");
      for (const engine::GraphPortRef& target : connections) {
        if (target.port != QuestNode::EnterFieldName)
          return AtNode(source, "leads to the port '" + target.port + "' of '" + graph->nodes[target.node].id +
                                    "'; quests are entered by 'enter'");
        nodes[i].Exit.push_back(target.node);
      }
    }
  }
  // Each edge at its other end too, in the order the graph lists its sources.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (const std::size_t next : nodes[i].Exit) nodes[next].Enter.push_back(i);
  return std::make_shared<QuestGraphAssets>(name, std::move(nodes));
}

}  // namespace meta
