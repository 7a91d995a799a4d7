/*
 * Turns a graph's text into a cutscene by walking the node chain from the start node and letting
 * the registered reader of each node class make the step record. Nodes whose class has no reader
 * are passed over. The first error ends the work and is returned in place of the steps read so
 * far.
 */
#include "meta/cutscenes/cutscene_graph.h"

#include <optional>
#include <set>
#include <utility>

namespace meta {

void CutsceneStepKinds::Add(CutsceneStepKind kind) {
  // Copied out first, because the kind that holds the name is itself moved into the map.
  std::string node = kind.nodeClass;
  _byNode.insert_or_assign(std::move(node), std::move(kind));
}

const CutsceneStepKind* CutsceneStepKinds::FindNode(const std::string& nodeClass) const {
  const auto it = _byNode.find(nodeClass);
  return it == _byNode.end() ? nullptr : &it->second;
}

engine::Result<contracts::CutsceneSteps> GetSteps(const engine::NodeGraph& graph, const CutsceneStepKinds& kinds) {
  std::optional<std::size_t> start;
  for (std::size_t i = 0; i < graph.nodes.size() && !start; ++i)
    if (graph.nodes[i].type == CutsceneStepKinds::kStartNode) start = i;

  contracts::CutsceneSteps steps;
  if (!start) return steps;
  // Holds the start as well, so a link back to it is caught. For a chain 0, 1, 2, 1 the second
  // visit to 1 fails; without the set the walk would not end.
  std::set<std::size_t> passed{*start};
  std::size_t current = *start;
  while (const auto next = graph.FirstConnected(current, "output")) {
    const engine::GraphNode& node = graph.nodes[*next];
    if (!passed.insert(*next).second)
      return engine::LoadError::At("nodes '" + node.id + "'", "the chain comes back to this node");
    // Must come before the continue below: otherwise a node without a kind would be found again
    // and reported as a loop.
    current = *next;
    // Start and end nodes, and nodes of a class no step kind registered, add nothing.
    const CutsceneStepKind* kind = kinds.FindNode(node.type);
    if (!kind) continue;
    const std::string at = "nodes[" + std::to_string(current) + "] '" + node.id + "'";
    auto record = kind->read(node.data);
    if (!record) return std::move(record.Error()).Under(at + ".data");
    // A reader can succeed and still give a null pointer; refused here, so the list holds no null
    // steps.
    if (!*record) return engine::LoadError::At(at + ".data", "the step's reader made no record");
    steps.push_back(std::move(*record));
  }
  return steps;
}

// A graph without steps is no failure: it gives a cutscene with an empty list.
engine::Result<std::shared_ptr<contracts::CutsceneGraph>> ReadCutsceneGraph(const std::string& text,
                                                                            const std::string& name,
                                                                            const CutsceneStepKinds& kinds) {
  auto graph = engine::ReadNodeGraph(text, name);
  if (!graph) return std::move(graph.Error());
  auto steps = GetSteps(*graph, kinds);
  if (!steps) return std::move(steps.Error());
  auto out = std::make_shared<contracts::CutsceneGraph>();
  out->Name = name;
  out->Data = std::make_shared<contracts::CutsceneData>(name, std::move(*steps));
  return out;
}

}  // namespace meta
