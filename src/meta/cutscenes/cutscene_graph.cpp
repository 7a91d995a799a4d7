#include "meta/cutscenes/cutscene_graph.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace meta {

void CutsceneStepKinds::Add(CutsceneStepKind kind) {
  std::string node = kind.nodeClass;
  _byNode.insert_or_assign(std::move(node), std::move(kind));
}

const CutsceneStepKind* CutsceneStepKinds::FindNode(const std::string& nodeClass) const {
  const auto it = _byNode.find(nodeClass);
  return it == _byNode.end() ? nullptr : &it->second;
}

engine::Result<contracts::CutsceneSteps> FlattenCutsceneGraph(const engine::NodeGraph& graph,
                                                              const CutsceneStepKinds& kinds) {
  // Every node's record first, so a bad node off the chain is found too.
  std::vector<contracts::CutsceneStepPtr> records(graph.nodes.size());
  std::optional<std::size_t> start;
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    const engine::GraphNode& node = graph.nodes[i];
    const std::string at = "nodes[" + std::to_string(i) + "] '" + node.id + "'";
    if (node.type == CutsceneStepKinds::kStartNode) {
      if (!start) start = i;
      continue;
    }
    if (node.type == CutsceneStepKinds::kEndNode) continue;
    const CutsceneStepKind* kind = kinds.FindNode(node.type);
    if (!kind) return engine::LoadError::At(at + ".type", "no step kind has the node class '" + node.type + "'");
    auto record = kind->read(node.data);
    if (!record) return std::move(record.Error()).Under(at + ".data");
    if (!*record) return engine::LoadError::At(at + ".data", "the step's reader made no record");
    records[i] = std::move(*record);
  }

  contracts::CutsceneSteps steps;
  if (!start) return steps;
  std::set<std::size_t> passed{*start};
  std::size_t current = *start;
  while (const auto next = graph.FirstConnected(current, "output")) {
    if (!passed.insert(*next).second)
      return engine::LoadError::At("nodes '" + graph.nodes[*next].id + "'", "the chain comes back to this node");
    current = *next;
    if (records[current]) steps.push_back(records[current]);
  }
  return steps;
}

engine::Result<std::shared_ptr<contracts::CutsceneGraph>> ReadCutsceneGraph(const std::string& text,
                                                                            const std::string& name,
                                                                            const CutsceneStepKinds& kinds) {
  auto graph = engine::ReadNodeGraph(text, name);
  if (!graph) return std::move(graph.Error());
  auto steps = FlattenCutsceneGraph(*graph, kinds);
  if (!steps) return std::move(steps.Error());
  auto out = std::make_shared<contracts::CutsceneGraph>();
  out->Name = name;
  out->Data = std::make_shared<contracts::CutsceneData>(name, std::move(*steps));
  return out;
}

}  // namespace meta
